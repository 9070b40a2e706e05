// Internal: the number type's own elementary functions (MAPM's at its default
// precision, or the standard double functions), under one spelling for both
// builds, and the limits of the exponential.
#pragma once

#include "CoreConfig.h"

#include <cmath>

#include "Errors.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace fmath {

#if ZEL_CORE_IS_AP
inline int Sign(const Float& x) { return x.sign(); }
inline bool IsZero(const Float& x) { return x.isZero(); }
inline Float Abs(const Float& x) { return x.abs(); }
inline double ToDouble(const Float& x) { return x.toDouble(); }
inline bool IsIntegral(const Float& x) { return x.is_integer(); }
inline Float Sqrt(const Float& x) { return x.sqrt(); }
inline Float Exp(const Float& x) { return x.exp(); }
inline Float Ln(const Float& x) { return x.log(); }
inline Float Log10(const Float& x) { return x.log10(); }
inline Float Pow(const Float& x, const Float& y) { return x.pow(y); }
inline Float Sin(const Float& x) { return x.sin(); }
inline Float Cos(const Float& x) { return x.cos(); }
inline Float Tan(const Float& x) { return x.tan(); }
inline void SinCos(const Float& x, Float& s, Float& c) { x.sincos(s, c); }
inline Float ASin(const Float& x) { return x.asin(); }
inline Float ACos(const Float& x) { return x.acos(); }
inline Float ATan(const Float& x) { return x.atan(); }
inline Float SinH(const Float& x) { return x.sinh(); }
inline Float CosH(const Float& x) { return x.cosh(); }
inline Float TanH(const Float& x) { return x.tanh(); }
inline Float ASinH(const Float& x) { return x.asinh(); }
inline Float ACosH(const Float& x) { return x.acosh(); }
inline Float ATanH(const Float& x) { return x.atanh(); }
// Decimal exponents of the largest and smallest numbers the type holds.
constexpr double kMaxLog10 = static_cast<double>(MAPM::kMaxExponent);
#else
inline int Sign(Float x) { return (x > 0) - (x < 0); }
inline bool IsZero(Float x) { return x == 0; }
inline Float Abs(Float x) { return std::fabs(x); }
inline double ToDouble(Float x) { return x; }
inline bool IsIntegral(Float x) { return std::isfinite(x) && std::floor(x) == x; }
inline Float Sqrt(Float x) { return std::sqrt(x); }
inline Float Exp(Float x) { return std::exp(x); }
inline Float Ln(Float x) { return std::log(x); }
inline Float Log10(Float x) { return std::log10(x); }
inline Float Pow(Float x, Float y) { return std::pow(x, y); }
inline Float Sin(Float x) { return std::sin(x); }
inline Float Cos(Float x) { return std::cos(x); }
inline Float Tan(Float x) { return std::tan(x); }
inline void SinCos(Float x, Float& s, Float& c) { s = std::sin(x); c = std::cos(x); }
inline Float ASin(Float x) { return std::asin(x); }
inline Float ACos(Float x) { return std::acos(x); }
inline Float ATan(Float x) { return std::atan(x); }
inline Float SinH(Float x) { return std::sinh(x); }
inline Float CosH(Float x) { return std::cosh(x); }
inline Float TanH(Float x) { return std::tanh(x); }
inline Float ASinH(Float x) { return std::asinh(x); }
inline Float ACosH(Float x) { return std::acosh(x); }
inline Float ATanH(Float x) { return std::atanh(x); }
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

// log10 |x| to a few digits, for range estimates; x must not be zero.
double ApproxLog10Abs(const Float& x);

}  // namespace fmath
}  // namespace ZEL_CORE_NS
