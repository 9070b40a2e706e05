// Internal: the function library's limits of the number type, on top of its
// operations (FloatMath.h).
#pragma once

#include "CoreConfig.h"

#include <cmath>

#include "Errors.h"
#include "FloatMath.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace fmath {

// Decimal exponents of the largest and smallest numbers the type holds.
#if ZEL_CORE_IS_AP
constexpr double kMaxLog10 = static_cast<double>(MAPM::kMaxExponent);
#else
constexpr double kMaxLog10 = 308.25;
#endif

// Largest argument whose exponential the type holds: e^x beyond it overflows.
constexpr double kMaxExpArgument = kMaxLog10 * 2.302585092994046;

// A result past the double's range is an infinity: no value. (MAPM has no
// infinity; its callers test the range before they compute.)
inline const Float& Finite(const Float& r) {
#if !ZEL_CORE_IS_AP
    if (!std::isfinite(r)) throw CannotBeEvaluatedError();
#endif
    return r;
}

// ln(1 + u) to the full relative precision also for a tiny u, u > -1.
inline Float Log1p(const Float& u) {
#if ZEL_CORE_IS_AP
    // 1 + u is exact; below 1e-20 its digits would outgrow the number, and
    // four terms of the series reach the precision.
    if (u.exponent() < -20) {
        const Float u2 = u * u;
        return u - u2 / Float(2) + u2 * u / Float(3) - u2 * u2 / Float(4);
    }
    return Ln(Float(1) + u);
#else
    return std::log1p(u);
#endif
}

// log10 |x| to a few digits, for range estimates; x must not be zero.
double ApproxLog10Abs(const Float& x);

}  // namespace fmath
}  // namespace ZEL_CORE_NS
