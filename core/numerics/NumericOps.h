// Internal: the Float operations of the numerical methods whose spelling
// differs between the two builds, and the quadrature's constants.
#pragma once

#include "CoreConfig.h"

#include <cmath>

#include "Values.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

#if ZEL_CORE_IS_AP
inline Float Abs(const Float& x) { return x.abs(); }
inline bool IsZeroF(const Float& x) { return x.isZero(); }
inline Float Cos(const Float& x) { return x.cos(); }
#else
inline Float Abs(const Float& x) { return std::fabs(x); }
inline bool IsZeroF(const Float& x) { return x == 0; }
inline Float Cos(const Float& x) { return std::cos(x); }
#endif

// The larger operand when it is strictly greater, else the second.
inline const Float& Max(const Float& a, const Float& b) { return a > b ? a : b; }

// Constants of the quadrature and the extrapolation, made from doubles (so
// 15 significant digits in the arbitrary-precision build).
struct QuadratureConstants {
    Float eps;        // the double machine epsilon
    Float big;        // the largest double
    Float half;       // 0.5
    Float hundredth;  // 0.01
    Float hundred;    // 100
};
const QuadratureConstants& Quad();

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
