// Exponential integrals.
//
// Real arguments:
// - E1(x), 0 < x < kE1FractionFrom (12; 1 in the double build):
//   -EulerGamma - ln x - sum (-x)^n / (n n!), the alternating terms carried
//   with the log10 e^x digits they cancel (up to 6 more than the working
//   ones): about 60 terms in blocks of eight cost less than the fraction's
//   40 to 90 steps of two divisions each below 12;
// - E1(x) beyond: e^(-x) / (x + 1 - 1/(x + 3 - 4/(x + 5 - ...))), the even
//   contraction of the classical fraction;
// - Ei(x), 0 < x <= kEiAsymptoticFrom (80; 70 in the double build):
//   EulerGamma + ln x + sum x^n / (n n!), terms positive;
// - Ei(x) beyond: e^x / x sum n! / x^n, stopped while its terms still fall
//   (the smallest, about e^-x, is below the digits kept); Ei(x) = -E1(-x)
//   for x < 0.
// Complex arguments (Ei(z) = EulerGamma + ln z + sum z^n / (n n!) off the
// negative real axis, the principal branch):
// - |z| >= kAsymptoticFrom: e^z / z sum n! / z^n + i pi sgn(Im z);
// - |z| >= 3 away from the positive real axis (Re z <= kFractionSlope |Im z|):
//   -E1(-z) + i pi sgn(Im z), E1 by the fraction above, which converges there;
// - otherwise the series in blocks over a common integer denominator,
//   carrying the digits it cancels (log10 e^(|z| - Re z), below 30 there)
//   beyond those kept.
// Accuracy: 33 settled digits of the 45 carried (arbitrary precision), about
// 1e-15 relative in the double build; absolute next to the zero of Ei.
#include "specfun/ExponentialIntegrals.h"

#include <cmath>
#include <cstdint>

#include "Constants.h"
#include "Errors.h"
#include "NumberTraits.h"
#include "specfun/Complex.h"
#include "specfun/ComplexFunctions.h"
#include "specfun/ComplexRatioSeries.h"
#include "specfun/RatioSeries.h"
#include "specfun/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

// The smallest asymptotic term, about e^-x, is below 1e-34 from 80 on (a
// double's last digit from 70).
constexpr double kEiAsymptoticFrom = kArbitraryPrecision ? 80 : 70;
constexpr double kE1FractionFrom = kArbitraryPrecision ? 12 : 1;
// The digits E1's alternating series cancels: log10 e a unit of x (a double
// carries no more digits).
constexpr double kE1SeriesLostDigits = kArbitraryPrecision ? 0.4343 : 0;
constexpr double kAsymptoticFrom = kArbitraryPrecision ? 82 : 40;
constexpr double kFractionSlope = kArbitraryPrecision ? 1 : 2;

// sum x^n / (n n!) from n = 1 (x < 0 for E1's series): term n is term
// n-1 times x (n-1) / n^2; the helper counts from the first term, so its
// m is n - 1.
class PowerSeriesTerms : public IRatioTerms {
public:
    RatioFactors Factors(int m) const override {
        return {m, static_cast<std::int64_t>(m + 1) * (m + 1)};
    }
};

Float PowerSeries(const Float& x) { return SumRatioSeries(x, x, PowerSeriesTerms(), kSettledDigits); }

// 1/(x + 1 - 1/(x + 3 - 4/(x + 5 - ...))): b0 = 0, a1 = 1, b1 = x + 1,
// a_n = -(n-1)^2 and b_n = x + 2n - 1 after.
class E1Fraction : public ISpecFunction {
public:
    explicit E1Fraction(const Float& x) : m_x(x) {}
    Float Evaluate() override { return ContinuedFraction(*this); }
    Float FractionNumerator(int n) override {
        if (n == 1) return Float(1);
        return Float(-static_cast<long long>(n - 1) * (n - 1));
    }
    Float FractionDenominator(int n) override {
        if (n == 0) return Float(0);
        return m_x + Float(2 * n - 1);
    }
private:
    Float m_x;
};

Float CheckedExp(const Float& x) {
    if (fmath::ToDouble(x) > fmath::kMaxExpArgument) throw CannotBeEvaluatedError();
    return Trimmed(fmath::Exp(x));
}

}  // namespace

Float E1(const Float& x0) {
    if (fmath::Sign(x0) <= 0) throw CannotBeEvaluatedError();
    const Float x = Trimmed(x0);
    const double xd = fmath::ToDouble(x);
    if (xd < kE1FractionFrom) {
        const int lost = static_cast<int>(std::ceil(xd * kE1SeriesLostDigits));
        const Float sum = SumRatioSeries(-x, -x, PowerSeriesTerms(), kSettledDigits + lost, kWorkDigits + lost);
        return Trimmed(-((Trimmed(fmath::Ln(x)) + g_EulerGamma) + sum));
    }
    if (fmath::ToDouble(x) > fmath::kMaxExpArgument) return Float(0);
    E1Fraction fraction(x);
    return Trimmed(CheckedExp(-x) * fraction.Evaluate());
}

Float Ei(const Float& x0) {
    if (fmath::IsZero(x0)) throw CannotBeEvaluatedError();
    if (fmath::Sign(x0) < 0) return -E1(-x0);
    const Float x = Trimmed(x0);
    if (fmath::ToDouble(x) <= kEiAsymptoticFrom) {
        return Trimmed((g_EulerGamma + Trimmed(fmath::Ln(x))) + PowerSeries(x));
    }
    const Float inverse = Quotient(Float(1), x);
    // e^x / x sum n! / x^n.
    return Trimmed(CheckedExp(x) * inverse * SumToSmallestTerm(inverse, 1, 0));
}

// ---- complex arguments ------------------------------------------------------------------

namespace {

// E1(w) e^w = 1 / F, F = w + 1 - 1/(w + 3 - 4/(w + 5 - ...)) (E1Fraction's
// fraction), by Lentz's method on Complex: b(n) = w + 2n - 1 never vanishes
// off the real axis, and the convergents settle without cancellation where
// it serves (Re w >= -|Im w|), so the working digits suffice.
Complex ComplE1Fraction(const Complex& w) {
    static const Float tolerance(kFractionTolerance);
    const Complex one(Float(1));
    Complex f = w + one;
    Complex c = f, d;
    LoopGuard guard(kMaxFractionSteps);
    for (int n = 2;; ++n) {
        guard.Step();
        const Complex b = w + Complex(Float(2 * n - 1));
        const Float a(-static_cast<long long>(n - 1) * (n - 1));
        d = b + d * a;
        c = b + Complex(a) / c;
        if (d.IsZero() || c.IsZero()) throw CannotBeEvaluatedError();
        d = one / d;
        const Complex delta = c * d;
        f = f * delta;
        if (Norm1(delta - one) <= tolerance) return one / f;
    }
}

// i pi with the sign of Im z.
Complex HalfTurn(const Complex& z) { return Complex(Float(0), fmath::Sign(z.im) < 0 ? -g_Pi : g_Pi); }

// e^z / z sum n! / z^n + i pi sgn(Im z).
Complex EiAsymptotic(const Complex& z) {
    const Complex inverse = Complex(Float(1)) / z;
    return Exp(z) * inverse * SumToSmallestTerm(inverse, 1, 0) + HalfTurn(z);
}

Complex EiByFraction(const Complex& z) {
    // E1(-z) = e^z times the fraction at -z.
    return HalfTurn(z) - Exp(z) * ComplE1Fraction(-z);
}

// The series carrying the digits it cancels, log10 e^(|z| - Re z) (below 30
// where it serves), beyond those kept.
Complex EiSeries(const Complex& z) {
    const double re = fmath::ToDouble(z.re), im = fmath::ToDouble(z.im);
    const int digits = kWorkDigits + static_cast<int>(std::ceil((std::hypot(re, im) - re) * 0.4343)) + 2;
    const Complex sum = SumComplexRatioSeries(z, z, PowerSeriesTerms(), kSettledDigits + 2, digits);
    return (Complex(g_EulerGamma) + Ln(z)) + sum;
}

}  // namespace

Value ComplEi(const Value& z) {
    if (z.IsReal()) return Value(Ei(z.GetFloat()));
    const Complex w = Complex::Of(z);
    const double re = fmath::ToDouble(w.re), im = fmath::ToDouble(w.im);
    const double r = std::hypot(re, im);
    if (std::isnan(r)) throw CannotBeEvaluatedError();   // the double build's NaN parts
    if (r >= kAsymptoticFrom) return EiAsymptotic(w).ToValue();
    if (r >= 3 && re <= kFractionSlope * std::fabs(im)) return EiByFraction(w).ToValue();
    return EiSeries(w).ToValue();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
