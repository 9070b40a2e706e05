// Internal: the Bessel and Airy functions at a complex z just above or below
// the real axis, each part of the value to the working digits relative to
// itself (BesideAxis.cpp).
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

enum class AxisFunction { kJ, kY, kI, kK, kSphericalJ, kSphericalY, kAi, kAip, kBi, kBip };

// f(z) of a real order (ignored by the Airy functions) at a complex z whose
// imaginary part lies far below its real part, into `out`; false where z is
// not that close to the axis or the order or the branch is not one this
// form takes (the complex kernels then run).
bool BesideRealAxis(AxisFunction f, const Float& order, const Value& z, Value& out);

// I_nu(z) and K_nu(z) of a real order nu >= 0 at z = x + i eps just above or
// below the positive real axis (the same reach), into the outputs that are
// not null; false where z is not that close. The complex kernels take it
// there (J and Y beside the imaginary axis too): Hankel's expansion of I
// there lies on its Stokes line, where a part of the size of e^-x is not
// among the digits it holds.
struct Complex;
bool ModifiedBesideRealAxis(const Float& nu, const Complex& z, Complex* i, Complex* k);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
