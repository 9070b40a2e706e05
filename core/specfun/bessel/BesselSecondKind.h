// Internal to the real Bessel kernels: Y and K of an integer or half-integer
// order at real x > 0 without Steed's continued fractions.
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Y_nu(x) (K_nu(x) when `modified`) for nu >= 0 an integer or half an odd
// integer, x > 0: the two lowest orders by their series or closed forms and
// the upward recurrence. False where this is not the method for (nu, x).
bool SecondKindOfOrder(const Float& nu, const Float& x, bool modified, Float& out);

// Y_nu(x) (K_nu(x) when `modified`) of a real order nu, not an integer,
// |nu| <= 60, at a moderate x > 0 by the reflection formulas
// Y_nu = (cos(nu pi) J_nu - J_-nu) / sin(nu pi), K_nu = (pi/2) (I_-nu - I_nu) / sin(nu pi)
// over the power series of J (I) of orders +-nu. False where a series or
// the difference would lose too many digits.
bool SecondKindByReflection(const Float& nu, const Float& x, bool modified, Float& out);

// J_nu(x), Y_nu(x) (I_nu(x), K_nu(x) when `modified`) for nu = 0 or 1 at a
// large x by Hankel's expansions with tabulated coefficients, into the
// outputs not null; false for other orders or where the expansion's
// smallest term is above the working precision.
bool HankelLowOrder(const Float& nu, const Float& x, bool modified, Float* first, Float* second);

// Spherical y_n(x) for an integer n >= 0 (up to the recurrence's limit) at
// x > 0 by y_0 = -cos x / x, y_1 = y_0 / x - sin x / x and the upward
// recurrence; false for other n and x.
bool SphericalYOfOrder(const Float& n, const Float& x, Float& out);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
