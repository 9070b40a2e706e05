// The working number's functions whose two builds differ in more than a
// spelling: range checks of the elementary functions, exact decimal
// exponents, the exact reduction of sin(pi x), the settled-digit count of a
// series, and the smallest width a root bracket keeps.
#include "specfun/WorkingNumber.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "FloatHelpers.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

Float WorkLn(const Float& x) {
    if (!IsPositive(x)) throw CannotBeEvaluatedError();
    return LnW(x, kWorkDigits);
}

Float WorkExp(const Float& x) {
#if ZEL_CORE_IS_AP
    // e^x leaves the number's exponent range beyond about 2.3 kMaxExponent.
    static const double limit = static_cast<double>(MAPM::kMaxExponent - 2) * 2.302585092994046;
    const double estimate = x.toDouble();
    if (estimate > limit) throw CannotBeEvaluatedError();
    if (estimate < -limit) return Float(0);
    return x.exp(kWorkPlaces);
#else
    return fmath::Finite(std::exp(x));
#endif
}

Float WorkSqrt(const Float& x) {
    if (IsNegative(x)) throw CannotBeEvaluatedError();
    return SqrtW(x, kWorkDigits);
}

int DecimalExponent(const Float& x) {
#if ZEL_CORE_IS_AP
    return x.exponent();
#else
    if (x == 0 || !std::isfinite(x)) return 0;
    const double a = std::fabs(x);
    int e = static_cast<int>(std::floor(std::log10(a)));
    // log10 may land one off next to a power of ten.
    if (std::pow(10.0, e) > a) --e;
    else if (std::pow(10.0, e + 1) <= a) ++e;
    return e;
#endif
}

Float ReduceModTwo(const Float& x) {
#if ZEL_CORE_IS_AP
    static const Float half(0.5);
    const Float two(2);
    const Float r = x - two * (x * half).floor();   // in [0, 2), exact
    return r > Float(1) ? r - two : r;
#else
    return std::remainder(x, 2.0);
#endif
}

Float SinOfPiTimes(const Float& s) {
#if ZEL_CORE_IS_AP
    static const Float& pi = MAPM::pi();
    return Trimmed(pi * s).sin(kWorkPlaces);
#else
    return std::sin(g_Pi * s);
#endif
}

int SettledDigits(const Float& term, const Float& sum) {
    if (fmath::IsZero(term)) return kAllSettled;
#if ZEL_CORE_IS_AP
    return DecimalExponent(sum) - DecimalExponent(term);
#else
    if (sum == 0) return 0;
    const double ratio = std::fabs(sum / term);
    return std::isfinite(ratio) ? static_cast<int>(std::log10(ratio)) : kAllSettled;
#endif
}

const Float& SmallestRootWidth() {
#if ZEL_CORE_IS_AP
    static const Float width("1e-400");
#else
    static const Float width(0.0);
#endif
    return width;
}

Float PiW(int digits) {
#if ZEL_CORE_IS_AP
    const int places = digits - 1;
    if (places < MAPM::kConstantDigits - 2) return MAPM::pi().round(places);
    // Beyond the constant: one long arctangent, made once.
    static const Float longPi = Float(1).atan(MAPM::kMaxFunctionPlaces) * Float(4);
    return longPi.round(places);
#else
    (void)digits;
    return NumberPi();
#endif
}

// ---- elementary functions at a digit count -----------------------------------------------

Float ScaledExp(const Float& c, const Float& x, int d) { return ScaledExpOf(c, x, d); }

namespace {
// Whether x^y surely lies inside the number's range (|x| of any size), with
// eight decimal orders to spare.
bool PowerInRange(const Float& x, const Float& y) {
    constexpr double kSpareOrders = 8;
    const double orders = (std::fabs(static_cast<double>(Magnitude(x))) + 1) * std::fabs(fmath::ToDouble(y));
    return orders < fmath::kMaxLog10 - kSpareOrders;
}
}  // namespace

Float Pow(const Float& x, const Float& y, int d) {
    if (!IsZeroN(x) && !PowerInRange(x, y)) {
        // The exponent reaches 10^(digits of y + 10): carry them.
        const int dd = d + 14 + std::max(0, Magnitude(y));
        const Float r = ScaledExp(Float(1), Mul(y, LnW(fmath::Abs(x), dd), dd), d);
        // A negative base comes with an integer y (the callers' rule).
        return x < Float(0) && !fmath::IsIntegral(Rnd(y / Float(2), dd)) ? -r : r;
    }
    if constexpr (!kArbitraryPrecision) return fmath::Pow(x, y);
    // A short integer power by products; else e^(y ln x).
    constexpr int kLongestIntegerPower = 9;   // decimal digits
    if (fmath::IsIntegral(y) && DecimalExponent(y) < kLongestIntegerPower)
        return Rnd(PowIntW(x, static_cast<int>(fmath::ToDouble(y)), d + 5), d);
    const int extra = std::max(0, Magnitude(y) + 2);
    return Rnd(ExpW(Rnd(y * LnW(x, d + extra), d + extra), d + extra), d);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
