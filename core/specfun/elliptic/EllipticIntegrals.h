// Internal: the complete elliptic integrals K(m) and E(m) of the parameter m.
#pragma once

#include "CoreConfig.h"

#include "Values.h"
#include "specfun/framework/Complex.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Real m < 1 (K) and m <= 1 (E); beyond, CannotBeEvaluatedError.
Float EllipticK(const Float& m);
Float EllipticE(const Float& m);
// Any real or complex m except 1, on the principal branch (the cut is the
// real axis from 1 on; a real m above 1 takes the limit from below the cut,
// K(2) = 1.3110287771460599052 (1 - i)).
Value ComplEllipticK(const Value& m);
Value ComplEllipticE(const Value& m);
// K(m) of a complex m in working form (also what the Jacobi functions use).
Complex ComplexK(const Complex& m);

// Helpers of the complex means (also the Jacobi functions' Landen scale).
// 1 / z by one real division; zero throws CannotBeEvaluatedError.
Complex Reciprocal(const Complex& z);
// The principal square root of a z with Re z >= 0, z != 0.
Complex RightHalfSqrt(const Complex& z);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
