// Gamma, log-gamma, gamma ratios and beta.
//
// Method, real x:
//   x >= 25         Stirling's series (x - 1/2) ln x - x + ln(2 pi)/2
//                   + sum B_2k / (2k (2k-1) x^(2k-1)), at most about 20
//                   terms; any x, no per-unit cost (ln Gamma(1e12) at once).
//   0 < x < 25      shifted up: ln Gamma(x) = ln Gamma(x + n) - ln(x (x+1)
//                   ... (x+n-1)), one logarithm of the product.
//   x < 0           reflection Gamma(x) = pi / (sin(pi x) Gamma(1 - x)), the
//                   sine of the exactly reduced argument.
//   Gamma(n), n <= 50 a positive integer: the exact factorial.
// Ratios and beta go through (sign, ln |Gamma|) so that neither overflows
// before the quotient; poles are taken as limits where these are finite.
// Accuracy: AP build about 40 digits (absolute 1e-42 on ln Gamma near its
// zeros at 1 and 2); double build a few units of the last place, growing as
// x ln x for large x (the function's own condition number).
//
// Complex z: the principal log-gamma by the same shift (one logarithm of the
// product, its branch fixed by the sum of the factors' arguments) and
// Stirling's series for Re z >= 25; for Re z < 1/2 the reflection
//   lngamma(z) = ln pi - logsin(pi z) - lngamma(1 - z),
//   logsin(pi z) = -ln 2 + i pi/2 - i pi z + ln(1 - e^(2 pi i z))  (Im z >= 0),
// the analytic branch in the upper half plane, and its conjugate below.
// Gamma(z) = exp(lngamma(z)).
#include "specfun/GammaFunctions.h"

#include <cmath>
#include <mutex>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Host.h"
#include "specfun/Complex.h"
#include "specfun/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// B_2k / (2k (2k - 1)), k = 1, 2, ...: enough terms for the working
// precision at x = 25 and beyond. Built from the Bernoulli numbers on first
// use after each core initialisation.
std::mutex g_stirlingLock;
std::vector<Float> g_stirling;

}  // namespace

const std::vector<Float>& StirlingCoefficients() {
    std::lock_guard<std::mutex> lock(g_stirlingLock);
    if (g_stirling.empty()) {
        std::vector<Float> c;
        for (int k = 1; k <= 24; ++k) {
            const Float denominator(static_cast<long long>(2 * k) * (2 * k - 1));
            c.push_back(Trimmed(BernoulliB(2 * k) / denominator));
        }
        g_stirling = std::move(c);
    }
    return g_stirling;
}

namespace {

void ClearStirlingCoefficients() {
    std::lock_guard<std::mutex> lock(g_stirlingLock);
    g_stirling.clear();
}
const bool g_clearsOnInit = (AddInitHook(ClearStirlingCoefficients), true);

constexpr int kExactFactorialUpTo = 50;

bool IsExactFactorial(const Float& x) { return IsPositiveInteger(x) && x <= Float(kExactFactorialUpTo); }

Float HalfLn2Pi() { return Trimmed(g_Ln2Pi * Float(0.5)); }

// The sum of Stirling's correction terms at x >= 25.
Float StirlingSum(const Float& x) {
    const std::vector<Float>& c = StirlingCoefficients();
    const Float inverse = Trimmed(Float(1) / x);
    const Float inverseSquare = Trimmed(inverse * inverse);
    Float power = inverse;
    Float sum(0);
    for (const Float& coefficient : c) {
        const Float term = Trimmed(coefficient * power);
        sum += term;
        if (Converged(term, sum)) break;
        power = Trimmed(power * inverseSquare);
    }
    return sum;
}

// ln Gamma(x) for x >= 25.
Float StirlingLnGamma(const Float& x) {
    static const Float half(0.5);
    return Trimmed((x - half) * WorkLn(x) - x + HalfLn2Pi() + StirlingSum(x));
}

// The shift n that brings x into the Stirling range, and the product
// x (x + 1) ... (x + n - 1).
int ShiftCount(const Float& x) {
    const double d = fmath::ToDouble(x);
    // An infinity or NaN (the double build past its range) has no shift.
    if (!std::isfinite(d)) throw CannotBeEvaluatedError();
    return d >= kStirlingFrom ? 0 : static_cast<int>(std::ceil(kStirlingFrom - d));
}

Float RisingProduct(const Float& x, int n) {
    Float product(1);
    Float factor = x;
    const Float one(1);
    for (int j = 0; j < n; ++j) {
        product = Trimmed(product * factor);
        factor += one;
    }
    return product;
}

// ln(1 + t) to the working precision relative to the result, also for small t.
Float LnOnePlus(const Float& t) {
#if ZEL_CORE_IS_AP
    const int lost = IsZero(t) ? 0 : -t.exponent();
    return (Float(1) + t).log(kWorkPlaces + (lost > 0 ? lost : 0)).round(kWorkPlaces);
#else
    return std::log1p(t);
#endif
}

// ln(Gamma(a) / Gamma(a + b)) for a >= 25 and a + b >= 25, as
// -(a - 1/2) ln(1 + b/a) - b ln(a + b) + b + S(a) - S(a + b), with S the
// Stirling sums: no cancellation of the two logarithms of size a ln a.
Float LnRatioOfLarge(const Float& a, const Float& b) {
    static const Float half(0.5);
    const Float sum = a + b;
    return Trimmed(-(a - half) * LnOnePlus(Trimmed(b / a)) - b * WorkLn(sum) + b + StirlingSum(a) - StirlingSum(sum));
}

}  // namespace

Float LnGamma(const Float& x) {
    if (!IsPositive(x)) throw CannotBeEvaluatedError();
    const int n = ShiftCount(x);
    if (n == 0) return StirlingLnGamma(x);
    return Trimmed(StirlingLnGamma(x + Float(n)) - WorkLn(RisingProduct(x, n)));
}

Float LnAbsGamma(const Float& x, int& sign) {
    if (IsNonPositiveInteger(x)) throw CannotBeEvaluatedError();
    if (IsPositive(x)) {
        sign = 1;
        return LnGamma(x);
    }
    // |Gamma(x)| = pi / (|sin(pi x)| Gamma(1 - x)).
    const Float sine = SinPi(x);
    sign = fmath::Sign(sine);
    return Trimmed(WorkLn(g_Pi) - WorkLn(fmath::Abs(sine)) - LnGamma(Float(1) - x));
}

Float Gamma(const Float& x) {
    if (IsNonPositiveInteger(x)) throw CannotBeEvaluatedError();
    if (IsExactFactorial(x)) {
        std::int64_t n = 0;
#if ZEL_CORE_IS_AP
        x.toInt64(n);
#else
        n = static_cast<std::int64_t>(x);
#endif
        return FloatFactorial(static_cast<int>(n - 1));
    }
    if (IsNegative(x)) {
        const Float oneMinus = Float(1) - x;
        return Trimmed(g_Pi / (SinPi(x) * Gamma(oneMinus)));
    }
    const int n = ShiftCount(x);
    if (n == 0) return Trimmed(WorkExp(StirlingLnGamma(x)));
    return Trimmed(WorkExp(StirlingLnGamma(x + Float(n))) / RisingProduct(x, n));
}

Float GammaRatio(const Float& a, const Float& b) {
    const bool aPole = IsNonPositiveInteger(a);
    const bool bPole = IsNonPositiveInteger(b);
    if (aPole && bPole) {
        // The limit (-1)^(a-b) (-b)! / (-a)!.
        const Float one(1);
        const Float magnitude = GammaRatio(one - b, one - a);
        return IsOdd(a - b) ? -magnitude : magnitude;
    }
    if (bPole) return Float(0);
    if (aPole) throw CannotBeEvaluatedError();
    if (IsExactFactorial(a) && IsExactFactorial(b)) return Trimmed(Gamma(a) / Gamma(b));
    int signA = 1, signB = 1;
    const Float lnA = LnAbsGamma(a, signA);
    const Float lnB = LnAbsGamma(b, signB);
    const Float magnitude = WorkExp(lnA - lnB);
    return signA == signB ? magnitude : -magnitude;
}

Float Beta(const Float& a, const Float& b) {
    const Float sum = a + b;
    const Float& larger = a > b ? a : b;
    const Float& smaller = a > b ? b : a;
    const Float stirlingFrom(kStirlingFrom);
    if (larger >= stirlingFrom && sum >= stirlingFrom && !IsNonPositiveInteger(smaller)) {
        // Gamma(smaller) Gamma(larger) / Gamma(larger + smaller), the ratio without
        // forming the two large logarithms.
        int sign = 1;
        const Float magnitude = WorkExp(Trimmed(LnAbsGamma(smaller, sign) + LnRatioOfLarge(larger, smaller)));
        return sign > 0 ? magnitude : -magnitude;
    }
    const bool aPole = IsNonPositiveInteger(a);
    const bool bPole = IsNonPositiveInteger(b);
    if (aPole && bPole) throw CannotBeEvaluatedError();
    // One pole: finite only with a pole of a + b, Gamma(b) Gamma(a) / Gamma(a + b).
    if (aPole) return Trimmed(Gamma(b) * GammaRatio(a, sum));
    if (bPole) return Trimmed(Gamma(a) * GammaRatio(b, sum));
    if (IsNonPositiveInteger(sum)) return Float(0);
    int signA = 1, signB = 1, signSum = 1;
    const Float ln = LnAbsGamma(a, signA) + LnAbsGamma(b, signB) - LnAbsGamma(sum, signSum);
    const Float magnitude = Trimmed(WorkExp(ln));
    return signA * signB * signSum > 0 ? magnitude : -magnitude;
}

// ---- complex arguments ------------------------------------------------------------------

namespace {

Complex StirlingLnGamma(const Complex& w) {
    static const Float half(0.5);
    const std::vector<Float>& c = StirlingCoefficients();
    const Complex inverse = Complex(Float(1)) / w;
    const Complex inverseSquare = inverse * inverse;
    Complex power = inverse;
    Complex sum;
    for (const Float& coefficient : c) {
        const Complex term = power * coefficient;
        sum += term;
        if (Converged(term, sum)) break;
        power *= inverseSquare;
    }
    return (w - Complex(half)) * Ln(w) - w + Complex(HalfLn2Pi()) + sum;
}

// ln of x (x+1) ... (x+n-1) on the branch of the sum of the factors' logarithms.
Complex LnRisingProduct(const Complex& z, int n) {
    Complex product(Float(1));
    double argumentSum = 0;
    const double x = fmath::ToDouble(z.re), y = fmath::ToDouble(z.im);
    for (int j = 0; j < n; ++j) {
        product *= z + Complex(Float(j));
        argumentSum += std::atan2(y, x + j);
    }
    Complex ln = Ln(product);
    const double turns = std::round((argumentSum - fmath::ToDouble(ln.im)) / (2 * 3.14159265358979323846));
    if (turns != 0) ln.im = Trimmed(ln.im + Float(2 * turns) * g_Pi);
    return ln;
}

Complex Conjugate(const Complex& z) { return {z.re, -z.im}; }

bool IsPole(const Complex& z) { return z.IsReal() && IsNonPositiveInteger(z.re); }

Complex LnGammaOf(const Complex& z) {
    if (IsPole(z)) throw CannotBeEvaluatedError();
    if (z.IsReal() && IsPositive(z.re)) return Complex(LnGamma(z.re));
    static const Float half(0.5);
    if (z.re < half) {
        if (IsNegative(z.im)) return Conjugate(LnGammaOf(Conjugate(z)));
        // ln pi - logsin(pi z) - lngamma(1 - z), with
        // logsin(pi z) = -ln 2 + i pi/2 - i pi z + ln(1 - e^(2 pi i z)), and
        // 1 - e^(2 pi i z) = -2i e^(i pi z) sin(pi z) formed without cancellation.
        const Float decay = WorkExp(-Trimmed(g_Pi * z.im));
        const Complex halfTurn(Trimmed(decay * SpecFunctions::CosPi(z.re)), Trimmed(decay * SpecFunctions::SinPi(z.re)));
        const Complex oneMinusTurn = Complex(Float(0), Float(-2)) * halfTurn * SinPi(z);
        const Complex minusIPiZ(Trimmed(g_Pi * z.im), Trimmed(-(g_Pi * z.re)));
        const Complex logSin = Complex(-g_Ln2, Trimmed(g_HalfPi)) + minusIPiZ + Ln(oneMinusTurn);
        return Complex(WorkLn(g_Pi)) - logSin - LnGammaOf(Complex(Float(1)) - z);
    }
    if (Abs(z) >= Float(kStirlingFrom)) return StirlingLnGamma(z);
    const int n = ShiftCount(z.re);
    return StirlingLnGamma(z + Complex(Float(n))) - LnRisingProduct(z, n);
}

}  // namespace

Value ComplLnGamma(const Value& z) { return LnGammaOf(Complex::Of(z)).ToValue(); }

Value ComplGamma(const Value& z) {
    const Complex c = Complex::Of(z);
    if (c.IsReal()) return Value(Gamma(c.re));
    return Exp(LnGammaOf(c)).ToValue();
}

Value ComplGammaRatio(const Value& a, const Value& b) {
    const Complex ca = Complex::Of(a), cb = Complex::Of(b);
    const bool aPole = IsPole(ca), bPole = IsPole(cb);
    if (aPole && !bPole) throw CannotBeEvaluatedError();
    if (aPole || (ca.IsReal() && cb.IsReal())) return Value(GammaRatio(ca.re, cb.re));
    if (bPole) return Value(Float(0));
    return Exp(LnGammaOf(ca) - LnGammaOf(cb)).ToValue();
}

Value ComplBeta(const Value& a, const Value& b) {
    const Complex ca = Complex::Of(a), cb = Complex::Of(b);
    if (ca.IsReal() && cb.IsReal()) return Value(Beta(ca.re, cb.re));
    const Complex sum = ca + cb;
    const bool aPole = IsPole(ca), bPole = IsPole(cb);
    if (aPole || bPole) {
        // The other argument is not real, so a + b is no pole: infinite.
        throw CannotBeEvaluatedError();
    }
    if (IsPole(sum)) return Value(Float(0));
    return Exp(LnGammaOf(ca) + LnGammaOf(cb) - LnGammaOf(sum)).ToValue();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
