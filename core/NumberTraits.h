// Internal: everything that differs between the two core builds, stated once:
// what the build is, the range of its number type, the tolerances its
// numerical methods settle for, and the number type's operations under one
// spelling (MAPM's at its default precision, or <cmath>'s), so that the
// core's sources read the same in both builds. Code that needs a difference
// asks here; `if constexpr (fmath::kArbitraryPrecision)` where both branches
// compile, `#if ZEL_CORE_IS_AP` only where the two number types' interfaces
// differ.
#pragma once

#include "CoreConfig.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "Errors.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace fmath {

// The build: MAPM numbers of kValueDigits digits, or machine doubles.
constexpr bool kArbitraryPrecision = ZEL_CORE_IS_AP;

// Relative tolerance of the integral functional, and the relative width at
// which a root bracket counts as settled (as a power of ten).
constexpr double kIntegralRelativeTolerance = kArbitraryPrecision ? 1e-30 : 1e-12;
constexpr int kRootSettledWidthExponent = kArbitraryPrecision ? -30 : -15;

#if ZEL_CORE_IS_AP
inline int Sign(const Float& x) { return x.sign(); }
inline bool IsZero(const Float& x) { return x.isZero(); }
inline bool IsIntegral(const Float& x) { return x.is_integer(); }
// Exact in the arbitrary-precision build.
inline Float FromInt(std::int64_t n) { return MAPM(static_cast<long long>(n)); }
inline double ToDouble(const Float& x) { return x.toDouble(); }
// An angle beyond the reach of the number's argument reduction: no result,
// rather than MAPM's 0 (the function entry points report their own name).
inline const Float& ReducibleAngle(const Float& x) {
    if (x.exponent() > MAPM::kMaxTrigExponent) throw CannotBeEvaluatedError();
    return x;
}
inline void SinCos(const Float& x, Float& s, Float& c) { ReducibleAngle(x).sincos(s, c); }
// A constant that every thread copies, made once and never replaced: its
// copies leave its reference count alone (MAPM::keepForProcess).
inline Float KeptForProcess(Float x) {
    x.keepForProcess();
    return x;
}
#else
inline const Float& ReducibleAngle(const Float& x) { return x; }
inline int Sign(const Float& x) { return (x > 0) - (x < 0); }
inline bool IsZero(const Float& x) { return x == 0; }
inline bool IsIntegral(const Float& x) { return std::isfinite(x) && std::floor(x) == x; }
inline Float FromInt(std::int64_t n) { return static_cast<double>(n); }
inline double ToDouble(const Float& x) { return x; }
inline void SinCos(const Float& x, Float& s, Float& c) { s = std::sin(x); c = std::cos(x); }
inline Float KeptForProcess(Float x) { return x; }
#endif
// Each number of a table made once and never replaced (see above).
template <class Numbers>
void KeepEachForProcess(Numbers& numbers) {
    for (Float& x : numbers) x = KeptForProcess(std::move(x));
}

// MAPM's free functions (found by argument-dependent lookup) or <cmath>'s.
inline Float Abs(const Float& x) { using std::abs; return abs(x); }
inline Float Sqrt(const Float& x) { using std::sqrt; return sqrt(x); }
inline Float Exp(const Float& x) { using std::exp; return exp(x); }
inline Float Ln(const Float& x) { using std::log; return log(x); }
inline Float Log10(const Float& x) { using std::log10; return log10(x); }
inline Float Pow(const Float& x, const Float& y) { using std::pow; return pow(x, y); }
inline Float Sin(const Float& x) { using std::sin; return sin(ReducibleAngle(x)); }
inline Float Cos(const Float& x) { using std::cos; return cos(ReducibleAngle(x)); }
inline Float Tan(const Float& x) { using std::tan; return tan(ReducibleAngle(x)); }
inline Float ASin(const Float& x) { using std::asin; return asin(x); }
inline Float ACos(const Float& x) { using std::acos; return acos(x); }
inline Float ATan(const Float& x) { using std::atan; return atan(x); }
inline Float SinH(const Float& x) { using std::sinh; return sinh(x); }
inline Float CosH(const Float& x) { using std::cosh; return cosh(x); }
inline Float TanH(const Float& x) { using std::tanh; return tanh(x); }
inline Float ASinH(const Float& x) { using std::asinh; return asinh(x); }
inline Float ACosH(const Float& x) { using std::acosh; return acosh(x); }
inline Float ATanH(const Float& x) { using std::atanh; return atanh(x); }

// The larger operand when it is strictly greater, else the second.
inline const Float& Max(const Float& a, const Float& b) { return a > b ? a : b; }

// The range: decimal exponents of the largest and smallest numbers the type holds.
// kMaxDigits: the most significant digits a number may carry.
#if ZEL_CORE_IS_AP
constexpr double kMaxLog10 = static_cast<double>(MAPM::kMaxExponent);
constexpr int kMaxDigits = MAPM::kMaxDigits;
#else
constexpr double kMaxLog10 = 308.25;
constexpr int kMaxDigits = 17;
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

// ---- operations whose spelling differs between the number types --------------------

#if ZEL_CORE_IS_AP
// x is an even (odd) integer.
inline bool IsEvenIntegral(const Float& x) { return x.is_even(); }
inline bool IsOddIntegral(const Float& x) { return x.is_odd(); }
// x - y trunc(x / y), with the sign of x: exact.
inline Float Rem(const Float& x, const Float& y) { return x.rem(y); }
// What an exact product or sum beyond the number's digit ceiling throws.
using DigitCeilingError = MAPMLengthError;
// What the number throws, inside an ExceptionalResultsThrow scope, where it
// would answer an overflow or a division by zero with 0 and a warning.
using ExceptionalResult = MAPMExceptionalResult;
using ExceptionalResultsThrow = MAPMExceptionalResultsThrow;
#else
// fmod is exact, so these hold for every integral double.
inline bool IsEvenIntegral(const Float& x) { return IsIntegral(x) && std::fmod(x, 2.0) == 0; }
inline bool IsOddIntegral(const Float& x) { return IsIntegral(x) && std::fmod(x, 2.0) != 0; }
inline Float Rem(const Float& x, const Float& y) { return std::fmod(x, y); }
// A double has no digit ceiling: never thrown.
struct DigitCeilingError {};
// A double overflows to infinity, never throws: nothing to scope.
struct ExceptionalResult {};
struct ExceptionalResultsThrow {};
#endif

}  // namespace fmath
}  // namespace ZEL_CORE_NS

// ---- the numerical functionals: long sums and wider working digits ----------------

#if ZEL_CORE_IS_AP
#include "MAPMRunningSum.h"
#endif

namespace ZEL_CORE_NS {
namespace fmath {

#if ZEL_CORE_IS_AP
// A sum of many terms kept exact in a window and rounded once when read.
using RunningSum = MAPMRunningSum;
// The number's default working digits raised to at least `places` while it lives.
using DefaultPrecisionAtLeast = MAPM::DefaultPrecisionAtLeast;
#else
// A double adds term by term: the window takes nothing (add answers false).
struct RunningSum {
    void clear() {}
    bool add(const Float&) { return false; }
    void addQuotient(std::uint64_t, std::uint64_t, std::uint64_t, bool) {}
    Float value(int) { return 0; }
};
// A double's digits are fixed: nothing to raise.
struct DefaultPrecisionAtLeast {
    explicit DefaultPrecisionAtLeast(int) {}
};
#endif

}  // namespace fmath
}  // namespace ZEL_CORE_NS
