// Internal: everything that differs between the two core builds, stated once:
// what the build is, the range of its number type, the tolerances its
// numerical methods settle for, and the number type's operations under one
// spelling (MAPM's at its default precision, or <cmath>'s), so that the
// core's sources read the same in both builds. Code that needs a difference
// asks here: a method that rests on a property of the number tests that
// property by its name (kExactProducts, kRangeTestedFirst ...) in an
// `if constexpr` whose branches both compile; a value that differs is a
// constant here; `#if ZEL_CORE_IS_AP` only where the two number types'
// interfaces differ: here, in the sources that store and print the number
// (ValuePersistence.cpp, ValueText.cpp), in the headers' per-build guards
// and declarations (Values.h names the number type), and where whole
// functions differ, in a file pair of which the build compiles one
// (ValueDecimal.cpp or ValueBinary.cpp: a Value made from the number, the
// range-checked operations of two reals).
#pragma once

#include "CoreConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#if ZEL_CORE_IS_AP
// From the leading sixteen digits: no double made of the whole number (an
// integrand's x^n asks this on every sample).
inline double ApproxLog10Abs(const Float& x) {
    std::uint32_t words[2] = {0, 0};
    std::int64_t exponent = 0;
    const int count = x.digitWords(words, 2, exponent);
    const double leading = words[0] + (count > 1 ? words[1] * 1e-8 : 0.0);
    return std::log10(leading) + static_cast<double>(exponent);
}
#else
inline double ApproxLog10Abs(const Float& x) { return std::log10(std::fabs(x)); }
#endif

// ---- what the methods rely on, by build ---------------------------------------------

// Products and sums of the decimal number are exact (below its digit
// ceiling); the double's round to 53 bits, which methods of two doubles
// (ExactProductLow) and the library's correctly rounded pow win back.
constexpr bool kExactProducts = kArbitraryPrecision;
// MAPM answers a result past its exponent range, or below it, with 0 and a
// warning, so its callers test the range before they compute; the double
// overflows to an infinity (Finite refuses it) and underflows to 0 by itself.
constexpr bool kRangeTestedFirst = kArbitraryPrecision;
// The decimal number's functions take more places than a Value keeps: a
// result whose small part cancelled is formed again with more. The double's
// cannot, and routines of doubles or of the 113-bit float serve it instead.
constexpr bool kFunctionsTakeMorePlaces = kArbitraryPrecision;
constexpr bool kDoubleRoutines = !kArbitraryPrecision;
// The most places the number's functions take.
#if ZEL_CORE_IS_AP
constexpr int kMaxFunctionPlaces = MAPM::kMaxFunctionPlaces;
#else
constexpr int kMaxFunctionPlaces = 16;
#endif
// Below this size a positive number keeps fewer digits than its type's
// (the double's subnormals); the decimal number has none such.
constexpr double kSmallestNormal = kArbitraryPrecision ? 0.0 : 2.2250738585072014e-308;

// The rounding error of the product x * y, so that x * y = product + error
// exactly: fma's in the double, none in the decimal number.
inline Float ExactProductLow(const Float& x, const Float& y, const Float& product) {
#if ZEL_CORE_IS_AP
    (void)x, (void)y, (void)product;
    return Float(0);
#else
    return std::fma(x, y, -product);
#endif
}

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

// ---- a Value's number --------------------------------------------------------------
// A real as a Value keeps it: rounded to kValueDigits in the decimal build
// (in place where no one else holds the digits); a double keeps its own.
// A moved-from decimal number is empty already; a double keeps its bits,
// which a moved-from Value clears.
#if ZEL_CORE_IS_AP
inline void RoundToValueDigits(Float& x) { x = x.round(kValuePlaces); }
inline Float RoundedToValueDigits(Float&& x) { return std::move(x).round(kValuePlaces); }
constexpr bool kMovedFromIsEmpty = true;
#else
inline void RoundToValueDigits(Float&) {}
inline Float RoundedToValueDigits(Float&& x) { return x; }
constexpr bool kMovedFromIsEmpty = false;
#endif

// ---- the number from decimal text, and the library's constants ------------------------
// ParseNumberText: decimal text read exactly (the decimal) or to the nearest
// double; false for text that is no number. The constants: to all the
// digits the number's library keeps (the decimal's 240, the double's 17).
#if ZEL_CORE_IS_AP
inline bool ParseNumberText(const char* text, Float& out) { return MAPM::parse(text, out); }
inline Float LibraryPi() { return MAPM::pi(); }
inline Float LibraryHalfPi() { return MAPM::halfPi(); }
inline Float LibraryE() { return MAPM::e(); }
inline Float LibraryLn10() { return MAPM::ln10(); }
inline Float LibraryLn2() { return MAPM::ln2(); }
#else
inline bool ParseNumberText(const char* text, Float& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text;
}
inline Float LibraryPi() { return 3.14159265358979323846; }
inline Float LibraryHalfPi() { return 1.57079632679489661923; }
inline Float LibraryE() { return 2.71828182845904523536; }
inline Float LibraryLn10() { return 2.30258509299404568402; }
inline Float LibraryLn2() { return 0.693147180559945309417; }
#endif
// The number of a decimal text the program itself spells (always valid).
inline Float FromText(const char* text) {
    Float x;
    ParseNumberText(text, x);
    return x;
}

// ---- powers of the radix (complex products and quotients beside the range) -----------
// A nonzero x is m * R^e with |m| in [1, R), R the number's radix (10, or
// the double's 2): RadixExponent(x) is e. ScaledByRadix(x, k) is x * R^k,
// exact while it lies in the range, 0 below it; past the top it refuses.
// Inside kRadixBand (an exponent of at most its size) the parts of two
// complex operands and their products and quotients stay far from either
// end of the range. kNegligibleRadixGap: a term that many powers of R
// below another changes no digit their sum keeps.
#if ZEL_CORE_IS_AP
inline std::int64_t RadixExponent(const Float& x) { return x.exponent(); }
inline Float ScaledByRadix(const Float& x, std::int64_t k) {
    const std::int64_t e = x.exponent() + k;
    if (x.isZero() || e < -MAPM::kMaxExponent) return Float(0);
    if (e > MAPM::kMaxExponent) throw CannotBeEvaluatedError();
    if (k == 0) return x;
    // 10^k as one digit word (its exponent a multiple of eight)
    const std::int64_t low = ((k % 8) + 8) % 8;
    static constexpr std::uint32_t kPowers[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    return x * MAPM::fromDigitWords(&kPowers[low], 1, k - low, false, -1);
}
constexpr std::int64_t kRadixBand = MAPM::kMaxExponent / 4;
constexpr std::int64_t kNegligibleRadixGap = 3 * kValueDigits;
#else
inline std::int64_t RadixExponent(const Float& x) { return std::ilogb(x); }
inline Float ScaledByRadix(const Float& x, std::int64_t k) {
    // past 2^±2200 every double is beyond the range either way
    const int clamped = static_cast<int>(k < -2200 ? -2200 : k > 2200 ? 2200 : k);
    const Float r = std::ldexp(x, clamped);
    if (!std::isfinite(r)) throw CannotBeEvaluatedError();
    return r;
}
constexpr std::int64_t kRadixBand = 256;
constexpr std::int64_t kNegligibleRadixGap = 120;
#endif

// ---- bounds of a real function over an interval (the integral's search for its mass) ----
// The endpoints carry kBoundDigits digits; the operations and functions below
// round to about them, and BoundWidening() of a result (relative, and
// absolute for the functions that keep absolute digits) lies past their error.
#if ZEL_CORE_IS_AP
constexpr int kBoundDigits = 20;
inline Float BoundRounded(const Float& x) {
    return x.significant_digits() > kBoundDigits ? x.round(kBoundDigits - 1) : x;
}
inline const Float& BoundWidening() {
    static const Float widening = KeptForProcess(Float("1e-17"));
    return widening;
}
// The smallest magnitude a bound takes for a result the range rounds away.
inline const Float& BoundSmallest() {
    static const Float smallest = KeptForProcess(Float("1e-1999999990"));
    return smallest;
}
inline bool BoundIsFinite(const Float&) { return true; }
inline Float BoundDivide(const Float& a, const Float& b) { return a.divide(b, kBoundDigits); }
inline Float BoundExp(const Float& x) { return x.exp(kBoundDigits); }
inline Float BoundLn(const Float& x) { return x.log(kBoundDigits); }
inline void BoundSinCos(const Float& x, Float& s, Float& c) { x.sincos(s, c, kBoundDigits); }
inline Float BoundTan(const Float& x) { return x.tan(kBoundDigits); }
inline Float BoundAtan(const Float& x) { return x.atan(kBoundDigits); }
inline Float BoundAsin(const Float& x) { return x.asin(kBoundDigits); }
inline Float BoundAcos(const Float& x) { return x.acos(kBoundDigits); }
inline Float BoundSinh(const Float& x) { return x.sinh(kBoundDigits); }
inline Float BoundCosh(const Float& x) { return x.cosh(kBoundDigits); }
inline Float BoundTanh(const Float& x) { return x.tanh(kBoundDigits); }
inline Float BoundAsinh(const Float& x) { return x.asinh(kBoundDigits); }
inline Float Floor(const Float& x) { return x.floor(); }
#else
constexpr int kBoundDigits = 16;
inline Float BoundRounded(const Float& x) { return x; }
inline const Float& BoundWidening() {
    static const Float widening = 1e-14;   // some fifty units of the last place
    return widening;
}
inline const Float& BoundSmallest() {
    static const Float smallest = 4.9406564584124654e-324;   // the least subnormal
    return smallest;
}
inline bool BoundIsFinite(const Float& x) { return std::isfinite(x); }
inline Float BoundDivide(const Float& a, const Float& b) { return a / b; }
inline Float BoundExp(const Float& x) { return std::exp(x); }
inline Float BoundLn(const Float& x) { return std::log(x); }
inline void BoundSinCos(const Float& x, Float& s, Float& c) { s = std::sin(x); c = std::cos(x); }
inline Float BoundTan(const Float& x) { return std::tan(x); }
inline Float BoundAtan(const Float& x) { return std::atan(x); }
inline Float BoundAsin(const Float& x) { return std::asin(x); }
inline Float BoundAcos(const Float& x) { return std::acos(x); }
inline Float BoundSinh(const Float& x) { return std::sinh(x); }
inline Float BoundCosh(const Float& x) { return std::cosh(x); }
inline Float BoundTanh(const Float& x) { return std::tanh(x); }
inline Float BoundAsinh(const Float& x) { return std::asinh(x); }
inline Float Floor(const Float& x) { return std::floor(x); }
#endif

}  // namespace fmath
}  // namespace ZEL_CORE_NS

// ---- the functionals' rules: sums of many terms, digits in a scope ----------------------
#if ZEL_CORE_IS_AP
#include "MAPMRunningSum.h"
#endif

namespace ZEL_CORE_NS {
namespace fmath {

#if ZEL_CORE_IS_AP
// The number's functions at least `places` digits while it lives.
using DefaultDigitsAtLeast = MAPM::DefaultPrecisionAtLeast;
// A sum of many terms kept exact in a window and rounded once when read.
using RunningSum = MAPMRunningSum;

// A sum of many terms: a window of exact limbs (no number made per term),
// terms beyond its exponent range rounded to `digits` in a number beside it.
class TermSum {
public:
    void Add(const Float& term, int digits) {
        if (m_window.add(term)) return;
        m_far.addRounded(term, digits - 1);
    }
    Float Value(int digits) const {
        if (m_window.empty()) return m_far;
        Float sum = m_window.value(digits - 1);
        if (!m_far.isZero()) sum.addRounded(m_far, digits - 1);
        return sum;
    }

private:
    mutable MAPMRunningSum m_window;   // reading it rounds a copy
    Float m_far = 0;
};

// |x| / 10^e as a double, for x of decimal exponent e (in [1, 10)).
inline double LeadingDigits(const Float& x, int e) {
    std::uint32_t words[2] = {0, 0};
    std::int64_t wordExponent = 0;
    const int count = x.digitWords(words, 2, wordExponent);
    const double leading = words[0] + (count > 1 ? words[1] * 1e-8 : 0.0);
    // a word holds 8 digits: the leading word's exponent lies 0 to 7 below e
    static constexpr double kScale[8] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
    const std::int64_t below = e - wordExponent;
    return leading * (below >= 0 && below < 8 ? kScale[below] : std::pow(10.0, static_cast<double>(-below)));
}
#else
// A double's digits are fixed: nothing to raise.
struct DefaultDigitsAtLeast {
    explicit DefaultDigitsAtLeast(int) {}
};
// A double adds term by term: the window takes nothing (add answers false).
struct RunningSum {
    void clear() {}
    bool add(const Float&) { return false; }
    void addQuotient(std::uint64_t, std::uint64_t, std::uint64_t, bool) {}
    Float value(int) { return 0; }
};

class TermSum {
public:
    void Add(const Float& term, int) { m_sum += term; }
    Float Value(int) const { return m_sum; }

private:
    Float m_sum = 0;
};

inline double LeadingDigits(const Float& x, int e) { return std::fabs(x) / std::pow(10.0, e); }
#endif

}  // namespace fmath
}  // namespace ZEL_CORE_NS

// ---- the special-function kernels' working number ----------------------------------
// What the working number's functions (specfun/framework/WorkingNumber.cpp)
// and the wide binary float's conversions (WideConversion.cpp) ask of the
// number beyond the spellings above; the kernels themselves write both
// builds as one.
namespace ZEL_CORE_NS {
namespace fmath {

#if ZEL_CORE_IS_AP
// pi to `places` decimals after the first digit where the number's own
// constant holds them, and the most places its functions carry.
inline bool ConstantHoldsPi(int places) { return places < MAPM::kConstantDigits - 2; }
inline Float ConstantPi(int places) { return MAPM::pi().round(places); }
// arctan 1 to `places` (4 of it is pi beyond the constant).
inline Float ArcTangentOfOne(int places) { return Float(1).atan(places); }
// The decimal number's leading words of eight digits: their count, and the
// decimal exponent of the first word's leading digit (the double has none).
inline int DigitWords(const Float& x, std::uint32_t* words, int count, std::int64_t& exponent) {
    return x.digitWords(words, count, exponent);
}
// The decimal of `count` words of eight digits, the first word's leading
// digit at decimal exponent `exponent`, rounded to `places` + 1 digits.
inline Float FromDigitWords(const std::uint32_t* words, int count, std::int64_t exponent, bool negative, int places) {
    return Float::fromDigitWords(words, count, exponent, negative, places);
}
#else
inline bool ConstantHoldsPi(int) { return true; }
inline Float ConstantPi(int) { return 3.14159265358979323846; }
inline Float ArcTangentOfOne(int) { return std::atan(1.0); }
inline int DigitWords(const Float&, std::uint32_t*, int, std::int64_t& exponent) {
    exponent = 0;
    return 0;
}
inline Float FromDigitWords(const std::uint32_t*, int, std::int64_t, bool, int) { return 0; }
#endif

}  // namespace fmath
}  // namespace ZEL_CORE_NS

// ---- a kernel constant's value in each build (the hypergeometric kernels) -------------
namespace ZEL_CORE_NS {
namespace fmath {

// The one spelling of a per-build choice: `decimal` where the number carries
// the digits a cancellation costs (a rerun raises them), `binary` in the
// double build, which keeps its 17 and takes another method. The values
// stay beside the method they bound, with their reasons.
template <class T>
constexpr T PerBuild(T decimal, T binary) {
    return kArbitraryPrecision ? decimal : binary;
}

}  // namespace fmath
}  // namespace ZEL_CORE_NS

// ---- the Bessel and Airy kernels' loop limits, by build --------------------------------
namespace ZEL_CORE_NS {
namespace fmath {

// The relative change at which the Bessel fractions stop, and what Lentz's
// method puts in place of a zero, follow the working digits of the decimal
// number (a rerun raises them); the double's are fixed constants of its own
// (two units of its last place, and a floor far below it).
constexpr bool kLimitsFollowDigits = kArbitraryPrecision;

}  // namespace fmath
}  // namespace ZEL_CORE_NS

// ---- the gamma, error, elliptic, polynomial and distribution kernels ------------------
namespace ZEL_CORE_NS {
namespace fmath {

// The number holds values far beyond a double's range (a double made of it
// may be infinite while the number is not).
constexpr bool kBeyondDoubleRange = kArbitraryPrecision;
// ln of the least positive number, less a margin: e^y below it is zero (the
// double's least subnormal; the decimal number's least exponent).
constexpr double kLnUnderflow = kArbitraryPrecision ? -kMaxExpArgument : -745.2;

}  // namespace fmath
}  // namespace ZEL_CORE_NS

// ---- derivatives, finite sums and root brackets: their per-build choices -------------
namespace ZEL_CORE_NS {
namespace fmath {

// A derivative short of digits is sought again with samples wider than a
// Value's, where the number carries them (a double's keep its 16).
constexpr bool kWideDerivativeSamples = kArbitraryPrecision;
// A finite sum adds its real terms in the running sum, exact far below its
// lead, and takes a last quotient of integers undivided (a double adds
// each term's Value).
constexpr bool kRunningSums = kArbitraryPrecision;

#if ZEL_CORE_IS_AP
// x to `digits` significant digits.
inline Float ToSignificantDigits(const Float& x, int digits) { return x.round(digits - 1); }
// A bracket [lo, lo + width] has settled: its width relative to lo is of
// decimal exponent `exponent` or below (none relative to 0).
inline bool BracketSettled(const Float& lo, const Float& width, int exponent) {
    if (lo.isZero()) return false;
    return (width / lo).exponent() <= exponent;
}
#else
inline Float ToSignificantDigits(const Float& x, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
    return std::strtod(text, nullptr);
}
inline bool BracketSettled(const Float& lo, const Float& width, int exponent) {
    return std::fabs(width / lo) <= std::pow(10.0, exponent);
}
#endif

}  // namespace fmath
}  // namespace ZEL_CORE_NS

// ---- the special-function kernels' precision in each build -----------------------------
// The values behind specfun/framework/Precision.h's digits and allowances
// (each with what it bounds there): the decimal number carries 45 digits by
// default and more in a rerun; the double keeps its 17 and mends a
// cancellation by another method.
namespace ZEL_CORE_NS {
namespace fmath {

// Digits the kernels carry by default, and the most a rerun may raise them
// to (the number's elementary functions end there).
constexpr int kKernelWorkDigits = PerBuild(45, 17);
constexpr int kKernelMaxWorkDigits = PerBuild(kMaxFunctionPlaces - 10, kKernelWorkDigits);
// Digits of the working ones a series keeps unsettled (the double: its last).
constexpr int kKernelSettleGuardDigits = PerBuild(12, 1);
// A sum's rounding above its largest term's last digit carried: one for
// the decimal sum's many roundings; the double's 17 digits carry about 16,
// and its sums round each partial sum.
constexpr int kKernelSumRoundingDigits = PerBuild(1, 2);
// Reruns after the first pass (the double cannot raise its digits).
constexpr int kKernelMaxReruns = PerBuild(4, 0);
// The hypergeometric sums' guard digits, and what they may lose of them.
constexpr int kKernelSumGuardDigits = PerBuild(8, 0);
constexpr int kKernelLossWithinGuard = PerBuild(kKernelSumGuardDigits - 3, 3);
// What two terms with gamma coefficients, a power series at the working
// digits, a complex order's sums and a difference of two pieces may cancel.
constexpr int kKernelCombinedTermsLoss = PerBuild(kKernelLossWithinGuard, 1);
constexpr int kKernelSeriesAllowedLoss = PerBuild(10, 1);
constexpr int kKernelComplexOrderAllowedLoss = PerBuild(11, 2);
constexpr int kKernelCombinationAllowedLoss = PerBuild(8, 2);
// Digits a root search's rounding step carries (QuantileSearch.cpp).
constexpr int kKernelRoundingStepDigits = PerBuild(5, 4);

}  // namespace fmath
}  // namespace ZEL_CORE_NS

// ---- the kernels' working number: its own operations at a digit count -----------------
// (specfun/framework/WorkingNumber.h: the spellings every kernel writes)

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Decimal exponent standing for zero in comparisons of sizes.
constexpr int kZeroMagnitude = INT_MIN / 4;

#if ZEL_CORE_IS_AP
inline Float Rnd(const Float& x, int digits) { return x.round(digits - 1); }
inline Float Rnd(Float&& x, int digits) { return std::move(x).round(digits - 1); }
inline Float Div(const Float& a, const Float& b, int digits) { return a.divide(b, digits - 1); }
inline Float Exp(const Float& x, int digits) { return x.exp(digits - 1); }
inline Float Ln(const Float& x, int digits) { return x.log(digits - 1); }   // x > 0
inline Float Sqrt(const Float& x, int digits) { return x.sqrt(digits - 1); }
inline void SinCosW(const Float& x, Float& s, Float& c, int digits) {
    fmath::ReducibleAngle(x).sincos(s, c, digits - 1);
}
inline Float Atan2W(const Float& y, const Float& x, int digits) { return y.atan2(x, digits - 1); }
inline int Magnitude(const Float& x) { return x.isZero() ? kZeroMagnitude : x.exponent(); }
inline Float FromText(const char* text) { return Float(text); }
inline Float Floor(const Float& x) { return x.floor(); }
// x, an integer, as an int64; beyond its range CannotBeEvaluatedError.
inline std::int64_t ToInt64(const Float& x) {
    std::int64_t n = 0;
    if (!x.toInt64(n)) throw CannotBeEvaluatedError();
    return n;
}
// A number that shares nothing with x (MAPM copies share their digits
// through a count that is not atomic): what leaves a locked cache.
inline Float Detached(const Float& x) { return -(-x); }   // each negation builds a new number
// e^x - 1 and ln(1 + x) to `digits` where x is small too: the exponential
// carries the digits its difference with 1 loses (1 + x is exact).
inline Float ExpM1W(const Float& x, int digits) {
    if (x.isZero()) return x;
    const int extra = std::max(0, -x.exponent());
    if (extra > digits) return x;   // x^2 / 2 is below the last digit
    return Rnd(x.exp(digits + extra - 1) - Float(1), digits);
}
inline Float Ln1pW(const Float& x, int digits) {
    if (x.isZero()) return x;
    return Ln(Float(1) + x, digits + std::max(0, -x.exponent()));
}
inline Float ASinW(const Float& x, int digits) { return x.asin(digits - 1); }
inline Float ACosW(const Float& x, int digits) { return x.acos(digits - 1); }
// x, an integer, as an int64 in n; false beyond its range.
inline bool TryInt64(const Float& x, std::int64_t& n) { return x.toInt64(n); }
// The largest decimal exponent of an angle whose sine the number reduces.
constexpr int kMaxAngleExponent = MAPM::kMaxTrigExponent;
// Significant digits of x (1 for zero).
inline int SignificantDigits(const Float& x) { return x.significant_digits(); }
// sin x and cos x at `digits`, each by its own series (SinCosW takes the
// cosine from the sine); an angle beyond reduction throws CannotBeEvaluatedError.
inline Float SinW(const Float& x, int digits) { return fmath::ReducibleAngle(x).sin(digits - 1); }
inline Float CosW(const Float& x, int digits) { return fmath::ReducibleAngle(x).cos(digits - 1); }
// sqrt(a^2 + b^2) at `digits` (the double's hypot in the double build).
inline Float HypotW(const Float& a, const Float& b, int digits) { return Sqrt(a * a + b * b, digits); }
// x to `digits` significant digits as "-d.ddd...e+N"; false if it does not fit.
inline bool ScientificText(const Float& x, char* text, std::size_t size, int digits) {
    return x.toString(text, size, digits - 1);
}
// x^n, |n| < 10^9, at `digits`.
inline Float PowIntW(const Float& x, int n, int digits) { return x.ipow(n, digits - 1); }
// The number's own x^y, without Pow's range checks (the Value layer's power).
inline Float PowW(const Float& x, const Float& y, int digits) { return x.pow(y, digits - 1); }
#else
inline Float Rnd(const Float& x, int) { return x; }
inline Float Div(const Float& a, const Float& b, int) { return a / b; }
inline Float Exp(const Float& x, int) { return std::exp(x); }
inline Float Ln(const Float& x, int) { return std::log(x); }
inline Float Sqrt(const Float& x, int) { return std::sqrt(x); }
inline void SinCosW(const Float& x, Float& s, Float& c, int) { s = std::sin(x); c = std::cos(x); }
inline Float Atan2W(const Float& y, const Float& x, int) { return std::atan2(y, x); }
inline int Magnitude(const Float& x) {
    if (x == 0 || !std::isfinite(x)) return x == 0 ? kZeroMagnitude : INT_MAX / 4;
    return static_cast<int>(std::floor(std::log10(std::fabs(x))));
}
inline Float FromText(const char* text) { return std::strtod(text, nullptr); }
inline Float Floor(const Float& x) { return std::floor(x); }
inline std::int64_t ToInt64(const Float& x) {
    if (!(x > -9.2e18 && x < 9.2e18)) throw CannotBeEvaluatedError();
    return static_cast<std::int64_t>(x);
}
inline Float Detached(const Float& x) { return x; }
inline Float ExpM1W(const Float& x, int) { return std::expm1(x); }
inline Float Ln1pW(const Float& x, int) { return std::log1p(x); }
inline Float ASinW(const Float& x, int) { return std::asin(x); }
inline Float ACosW(const Float& x, int) { return std::acos(x); }
inline bool TryInt64(const Float& x, std::int64_t& n) {
    if (!(x > -9.2e18 && x < 9.2e18)) return false;
    n = static_cast<std::int64_t>(x);
    return true;
}
constexpr int kMaxAngleExponent = 308;   // the double's range: every angle reduces
inline int SignificantDigits(const Float&) { return fmath::kKernelWorkDigits; }
inline Float SinW(const Float& x, int) { return std::sin(x); }
inline Float CosW(const Float& x, int) { return std::cos(x); }
inline Float HypotW(const Float& a, const Float& b, int) { return std::hypot(a, b); }
inline bool ScientificText(const Float& x, char* text, std::size_t size, int digits) {
    const int n = std::snprintf(text, size, "%.*e", digits - 1, x);
    return n > 0 && static_cast<std::size_t>(n) < size;
}
inline Float PowIntW(const Float& x, int n, int) { return std::pow(x, n); }
inline Float PowW(const Float& x, const Float& y, int) { return std::pow(x, y); }
#endif

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS

// ---- the integral functional's routes in each build ---------------------------------
namespace ZEL_CORE_NS {
namespace fmath {

// The double-exponential rule settles an integral first: its samples carry
// the digits the decimal build asks; the double build's adaptive scheme
// watches its own roundoff instead.
constexpr bool kIntegralsDoubleExponentialFirst = kArbitraryPrecision;
// N whole periods of a periodic integrand are N times one: the period
// carries the digits N times it needs (a double's would misplace the rest).
constexpr bool kPeriodsByMultiples = kArbitraryPrecision;
// An integral's Value keeps only the digits its error bound proves, a
// double at most the 17 it holds.
constexpr int kMaxSignificantDigits = PerBuild(INT_MAX, 17);

}  // namespace fmath
}  // namespace ZEL_CORE_NS
