// Exponential integrals.
//
// Real arguments:
// - E1(x), 0 < x < kE1FractionFrom (16; 1 in the double build; 2 at the
//   default digits of the arbitrary-precision build):
//   -EulerGamma - ln x - sum (-x)^n / (n n!), the alternating terms carried
//   with the log10 e^x digits they cancel (up to 7 more than the working
//   ones): at raised digits up to 85 terms in blocks of eight cost less
//   than the decimal fraction below 16 (past 17.7 the result's own
//   cancellation against ln x would make the series run again);
// - E1(x) beyond: e^(-x) / (x + 1 - 1/(x + 3 - 4/(x + 5 - ...))), the even
//   contraction of the classical fraction, by its convergents' recurrence:
//   at the default digits in the 128-bit binary float on the wide driver
//   (about 220 steps at 2, 45 at 16, at a few hundred instructions each;
//   settled as a decimal fraction, its tail bounded from the fall of its
//   changes), else in the decimal number (a division every four steps);
// - Ei(x), 0 < x <= EiAsymptoticFrom() (where the expansion below reaches
//   the digits: 81 at the default digits, 40 in the double build):
//   EulerGamma + ln x + sum x^n / (n n!), terms positive;
// - Ei(x) beyond: e^x / x sum n! / x^n, stopped while its terms still fall
//   (the smallest, about e^-x, is below the digits kept); Ei(x) = -E1(-x)
//   for x < 0.
// Complex arguments (Ei(z) = EulerGamma + ln z + sum z^n / (n n!) off the
// negative real axis, the principal branch):
// - Im z below the working digits beside Re z and beside 1: Ei(x) +
//   i eps e^x / x (and the side's i pi on the cut x < 0);
// - where its smallest term reaches the digits kept (|z| >= 82 at the
//   default digits) and each part of the result too: e^z / z sum n! / z^n
//   + i pi sgn(Im z) (beside the positive real axis the i pi switches on
//   across a few sqrt(|z|) of Im z, so there it counts as an error of pi
//   in the imaginary part: a small one takes the series);
// - |z| >= 3 away from the positive real axis (Re z <= kFractionSlope |Im z|):
//   -E1(-z) + i pi sgn(Im z), E1 by the fraction above, which converges there;
// - otherwise the series in blocks over a common integer denominator,
//   carrying the digits it cancels (log10 e^(|z| - Re z), below 30 there)
//   beyond those kept.
// Beside the zero x0 = 0.37250741... of Ei the real series cancels: the
// arbitrary-precision build records the loss (the entry point runs it again
// at the digits it needs), the double build takes Ei's Taylor series about
// x0 for |x - x0| < 0.1.
// Accuracy: SeriesSettledDigits() of the working digits, relative, also
// beside the zero (arbitrary precision); about 1e-15 relative in the double
// build, 1e-13 beside the zero.
#include "specfun/errorfn/ExponentialIntegrals.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "Constants.h"
#include "Errors.h"
#include "NumberTraits.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/ComplexFunctions.h"
#include "specfun/framework/ComplexRatioSeries.h"
#include "specfun/framework/RatioSeries.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/ThreadCache.h"
#include "specfun/framework/TinyPart.h"
#include "specfun/framework/WideMeteredSeries.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

constexpr double kLn10 = 2.302585092994046;
// Whether the expansion sum n! / z^n reaches the digits kept at |z| = r:
// its smallest term, about sqrt(2 pi r) e^-r, a unit beyond the settled
// digits (a double: below its last digit but one).
bool AsymptoticReaches(double r) {
    const int digits = kCarriesLostDigits ? SeriesSettledDigits() + 1 : kDefaultWorkDigits - 1;
    return r > 1 && ExpansionReaches(SmallestTermLog10(1 / r, 1, 0), 0, digits);
}
// Where it reaches them on the real line: about 81 at the default digits,
// 40 in the double build.
double EiAsymptoticFrom() {
    static const ThreadCache<double> from;
    return from.At(WorkDigits(), [](int) { return ReachFrom(AsymptoticReaches, 1, 1e5); });
}
// E1's alternating series cancels log10 e digits a unit of x: a number that
// carries them sums it up to 16, a double takes the fraction from 1.
constexpr double kE1FractionFrom = kCarriesLostDigits ? 16 : 1;
// At the default digits the fraction in the wide binary float costs less
// than the series from here on.
constexpr double kE1WideFractionFrom = 2;
// The digits E1's alternating series cancels: log10 e a unit of x (a double
// carries no more digits).
constexpr double kE1SeriesLostDigits = kCarriesLostDigits ? 1 / kLn10 : 0;
// The fraction's sector: a double, which cannot carry the series' losses
// beside the negative axis, takes it twice as far from the imaginary axis.
constexpr double kFractionSlope = kCarriesLostDigits ? 1 : 2;

// The double build beside Ei's zero x0 (|x - x0| < 0.1): Ei^(k)(x0) / k!
// for k = 1 ... 34, in d = x - x0 formed from x0 as a sum of two doubles
// (the terms fall below 1e-19 of the first).
constexpr double kEiZeroHigh = 0.3725074107813666;
constexpr double kEiZeroLow = 1.3140183414386028e-17;
constexpr double kEiTaylor[] = {
    3.8962157339071673, -3.2816078663985617, 6.5223761454389257,
    -1.2969697383536517e+1, 2.7886297962942050e+1, -6.2378801528915419e+1,
    1.4353494880967510e+2, -3.3715582717874689e+2, 8.0453183998213825e+2,
    -1.9437966457234988e+3, 4.7437656504024308e+3, -1.1673463991167164e+4,
    2.8926955305435451e+4, -7.2107945868371590e+4, 1.8066955858939196e+5,
    -4.5469621885446657e+5, 1.1488345468177443e+6, -2.9127216638508375e+6,
    7.4076929580005878e+6, -1.8891727000381531e+7, 4.8300034930860247e+7,
    -1.2376821900249171e+8, 3.1781110566636219e+8, -8.1761856931849282e+8,
    2.1071092918643637e+9, -5.4389968310772846e+9, 1.4060263909955850e+10,
    -3.6396891001492053e+10, 9.4338595092191645e+10, -2.4481117050664301e+11,
    6.3599818182737063e+11, -1.6539892115243917e+12, 4.3056011233774647e+12,
    -1.1218476935676422e+13,
};

bool EiBesideZero(const Float& x, Float& value) {
    constexpr double kReach = 0.1;
    const double d = (fmath::ToDouble(x) - kEiZeroHigh) - kEiZeroLow;
    if (!(std::fabs(d) < kReach)) return false;
    double sum = 0;
    for (int k = static_cast<int>(std::size(kEiTaylor)) - 1; k >= 0; --k) sum = sum * d + kEiTaylor[k];
    value = Float(sum * d);
    return true;
}

// sum x^n / (n n!) from n = 1 (x < 0 for E1's series): term n is term
// n-1 times x (n-1) / n^2; the helper counts from the first term, so its
// m is n - 1.
class PowerSeriesTerms : public IRatioTerms {
public:
    RatioFactors Factors(int m) const override {
        return {m, static_cast<std::int64_t>(m + 1) * (m + 1)};
    }
};

Float PowerSeries(const Float& x) { return SumRatioSeries(x, x, PowerSeriesTerms(), SeriesSettledDigits()); }


// 1/(x + 1 - 1/(x + 3 - 4/(x + 5 - ...))) from its convergents A_n / B_n:
// A_n = b_n A_(n-1) + a_n A_(n-2), B_n likewise, b_n = x + 2n - 1, a_1 = 1,
// a_n = -(n-1)^2 after. A step takes products by the short b_n and by an
// integer; every kCheckEvery steps one division scales A and B by 1/B_n
// (the convergent is then A_n, and the range stays bounded). B_n / B_(n-1)
// stays above n - 1 + x/2, so the subtracted part is below half of the
// other: the recurrences run forward without cancelling.
Float E1Fraction(const Float& x) {
    constexpr int kCheckEvery = 4;
    const Float& tolerance = FractionTolerance();
    Float aBefore(1), a(0);   // A_-1, A_0
    Float bBefore(0), b(1);   // B_-1, B_0
    Float last(0);
    LoopGuard guard(kMaxFractionSteps);
    for (int n = 1;; ++n) {
        guard.Step();
        const Float step = x + Float(2 * n - 1);
        const Float factor = n == 1 ? Float(1) : Float(-static_cast<long long>(n - 1) * (n - 1));
        Float aNext = Trimmed(step * a + factor * aBefore);
        Float bNext = Trimmed(step * b + factor * bBefore);
        aBefore = std::move(a);
        a = std::move(aNext);
        bBefore = std::move(b);
        b = std::move(bNext);
        if (n % kCheckEvery != 0) continue;
        const Float scale = Div(Float(1), b);
        a = Trimmed(a * scale);
        aBefore = Trimmed(aBefore * scale);
        bBefore = Trimmed(bBefore * scale);
        b = Float(1);
        if (fmath::Abs(a - last) <= tolerance * a) return a;
        last = a;
    }
}

// The same fraction in the 128-bit binary float, at the default digits, on
// the wide driver (WideMeteredSeries.h): its 38 digits hold the 33 settled
// ones over the steps' roundings (each below 2^-127 relative, none
// cancelling: B_n / B_(n-1) stays above n - 1 + x/2). False where x does
// not convert or the fraction does not keep the settled digits.
bool E1FractionWide(const Float& x, Float& out) {
    using namespace wide;
    Wide xw;
    if (!FromFloat(x, xw)) return false;
    const double xd = ToDouble(xw);
    const MeteredSum<Wide> fraction = SumFraction([&](int n) {
        if (n == 0) return FractionParts{Wide{}, Wide{}, 0, 0};
        const std::int64_t numerator = n == 1 ? 1 : -static_cast<std::int64_t>(n - 1) * (n - 1);
        return FractionParts{FromInt(numerator), Add(xw, FromInt(2 * n - 1)), static_cast<double>(numerator),
                             xd + (2 * n - 1)};
    });
    if (!fraction.Reaches(SeriesSettledDigits())) return false;
    out = ToFloat(fraction.value);
    return true;
}

Float CheckedExp(const Float& x) {
    if (fmath::ToDouble(x) > fmath::kMaxExpArgument) throw CannotBeEvaluatedError();
    return Exp(x);
}

}  // namespace

Float E1(const Float& x0) {
    if (fmath::Sign(x0) <= 0) throw CannotBeEvaluatedError();
    const Float x = Trimmed(x0);
    const double xd = fmath::ToDouble(x);
    const bool wideFraction = kWideFastPaths && WorkDigits() == kDefaultWorkDigits && xd >= kE1WideFractionFrom;
    if (xd < kE1FractionFrom && !wideFraction) {
        const int lost = static_cast<int>(std::ceil(xd * kE1SeriesLostDigits));
        const Float sum =
            SumRatioSeries(-x, -x, PowerSeriesTerms(), SeriesSettledDigits() + lost, WorkDigits() + lost);
        const Float logarithm = Ln(x) + EulerGamma();
        const Float result = Trimmed(-(logarithm + sum));
        RecordLoss(logarithm, result);
        return result;
    }
    if (fmath::ToDouble(x) > fmath::kMaxExpArgument) return Float(0);
    Float fraction;
    if (!wideFraction || !E1FractionWide(x, fraction)) fraction = E1Fraction(x);
    return Trimmed(CheckedExp(-x) * fraction);
}

Float Ei(const Float& x0) {
    if (fmath::IsZero(x0)) throw CannotBeEvaluatedError();
    if (fmath::Sign(x0) < 0) return -E1(-x0);
    const Float x = Trimmed(x0);
    // A number that carries the digits lost beside the zero records them; the double mends them.
    Float nearZero;
    if (!kCarriesLostDigits && EiBesideZero(x, nearZero)) return nearZero;
    if (fmath::ToDouble(x) <= EiAsymptoticFrom()) {
        const Float logarithm = EulerGamma() + Ln(x);
        const Float result = Trimmed(logarithm + PowerSeries(x));
        RecordLoss(logarithm, result);
        return result;
    }
    const Float inverse = Div(Float(1), x);
    // e^x / x sum n! / x^n.
    const MeteredSum<Float> sum = SumToSmallestTerm(inverse, 1, 0);
    sum.Report();
    return Trimmed(CheckedExp(x) * inverse * sum.value);
}

// ---- complex arguments ------------------------------------------------------------------

namespace {

// E1(w) e^w = 1 / F, F = w + 1 - 1/(w + 3 - 4/(w + 5 - ...)) (E1Fraction's
// fraction), by Lentz's method on Complex: b(n) = w + 2n + 1 never vanishes
// off the real axis, and the convergents settle without cancellation where
// it serves (Re w >= -|Im w|), so the working digits suffice. Each part
// settles against its own size.
class ComplE1Fraction : public IComplSpecFunction {
public:
    explicit ComplE1Fraction(const Complex& w) : m_w(w) {}
    Complex Evaluate() override { return ContinuedFraction(*this); }
    Complex FractionNumerator(int n) override { return Complex(Float(-static_cast<long long>(n) * n)); }
    Complex FractionDenominator(int n) override { return m_w + Complex(Float(2 * n + 1)); }
private:
    Complex m_w;
};

// i pi with the sign of Im z.
Complex HalfTurn(const Complex& z) {
    const Float pi = Pi();
    return Complex(Float(0), fmath::Sign(z.im) < 0 ? -pi : pi);
}

// Beside the positive real axis the i pi of the expansion switches on
// across a few sqrt(|z|) of Im z (Stokes' smoothing), so there it stands
// for an error of pi in the imaginary part.
constexpr double kStokesWidths = 6;

// e^z / z sum n! / z^n + i pi sgn(Im z); false where a part does not
// reach its digits (the expansion's own error, and the i pi above): the
// caller takes the series or the fraction.
bool EiAsymptotic(const Complex& z, Complex& result) {
    const Complex inverse = Complex(Float(1)) / z;
    const MeteredSum<Complex> sum = SumToSmallestTerm(inverse, 1, 0);
    const Complex factor = Exp(z) * inverse;
    result = factor * sum.value + HalfTurn(z);
    PartErrors errors = sum.ErrorsIn(factor);
    const double re = fmath::ToDouble(z.re), im = std::fabs(fmath::ToDouble(z.im));
    if (re > 0 && im < kStokesWidths * std::sqrt(std::hypot(re, im))) errors.im = std::max(errors.im, 0);
    if (DigitsKept(result, errors) < ResultDigits()) return false;
    RecordPartLoss(result, errors, ErrorsTimes(sum.rounding, factor));
    return true;
}

Complex EiByFraction(const Complex& z) {
    // E1(-z) = e^z / F(-z): each part of the result judged on its own.
    ComplE1Fraction fraction(-z);
    const MeteredSum<Complex> f = MeteredFraction(fraction);
    const Complex reciprocal = Complex(Float(1)) / f.value;
    const Complex factor = -Exp(z);
    const Complex result = HalfTurn(z) + factor * reciprocal;
    ReportReciprocalIn(result, f, reciprocal, factor);
    return result;
}

// The series carrying the digits it cancels, log10 e^(|z| - Re z) (below 30
// where it serves), beyond those kept.
Complex EiSeries(const Complex& z) {
    const double re = fmath::ToDouble(z.re), im = fmath::ToDouble(z.im);
    const int digits = WorkDigits() + static_cast<int>(std::ceil((std::hypot(re, im) - re) / kLn10)) + 2;
    const MeteredSum<Complex> sum = SumComplexRatioSeries(z, z, PowerSeriesTerms(), SeriesSettledDigits() + 2, digits);
    const Complex logarithm = Complex(EulerGamma()) + Ln(z);
    const Complex result = logarithm + sum.value;
    RecordLoss(logarithm, result);
    RecordPartLoss(result, sum.errors, sum.rounding);
    return result;
}

// Ei at x + i eps with eps below the working digits beside x: Ei(x) +
// i eps e^x / x (- eps^2 (e^x / x)(1 - 1/x) / 2), and on the cut x < 0 the
// side's i pi as well. eps must lie as far below x itself: the terms grow
// like (eps / x)^n beside the logarithm's branch point at 0.
bool ByTinyImaginaryPart(const Complex& z, Complex& result) {
    if (fmath::IsZero(z.im) || !BelowWorkingDigits(z.im, z.re)) return false;
    if (Magnitude(z.im) >= Magnitude(z.re) - WorkDigits()) return false;
    const Float& x = z.re;
    const Float slope = Div(CheckedExp(x), x);
    const Float onCut = fmath::Sign(x) < 0 ? (fmath::Sign(z.im) < 0 ? -Pi() : Pi()) : Float(0);
    const Float curvature = Trimmed(slope - Div(slope, x));
    result = ShiftByJet(Jet<Complex>{Complex(Ei(x), onCut), Complex(slope), Complex(curvature), true},
                        Complex(Float(0), z.im));
    return true;
}

}  // namespace

Value ComplEi(const Value& z) {
    if (z.IsReal()) return Value(Ei(z.GetFloat()));
    const Complex w = Complex::Of(z);
    const double re = fmath::ToDouble(w.re), im = fmath::ToDouble(w.im);
    const double r = std::hypot(re, im);
    if (std::isnan(r)) throw CannotBeEvaluatedError();   // the double build's NaN parts
    Complex result;
    if (ByTinyImaginaryPart(w, result)) return result.ToValue();
    if (AsymptoticReaches(r) && EiAsymptotic(w, result)) return result.ToValue();
    if (r >= 3 && re <= kFractionSlope * std::fabs(im)) return EiByFraction(w).ToValue();
    return EiSeries(w).ToValue();
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
