// The digamma function.
//
// Method, real x:
//   x >= 25       ln x - 1/(2x) - sum B_2k / (2k x^2k), the coefficients
//                 shared with Stirling's series (at most about 20 terms,
//                 on the metered driver; StirlingFrom() at more digits).
//   0 < x < 25    shifted up: psi(x) = psi(x + n) - sum_{i<n} 1/(x + i), the
//                 sum kept as one fraction (one division). At the default
//                 digits (AP build) the sum and the series' tail run in the
//                 128-bit binary float (on the wide driver), ln(x + n) in
//                 the decimal number, where psi keeps the settled digits.
//   x < 0         reflection psi(x) = psi(1 - x) - pi cos(pi x) / sin(pi x),
//                 the sine and cosine of the exactly reduced argument.
// Complex z: the same, with the reflection for every Re z < 0 (so the
// asymptotic series is never used beside the poles) and the shift below
// |z| = 25. psi(n) = -gamma + H_(n-1) and psi(n + 1/2) = -gamma - 2 ln 2
// + 2 (H_2n - H_n / 2) through the harmonic numbers, constant time.
// Beside the positive zero x0 = 1.46163... the double build takes psi's
// Taylor series about x0 (|x - x0| < 0.2), the AP build the same at the
// default digits within 1e-3 of x0; elsewhere it records the shift's
// difference, and the entry point runs it again at the digits it lost.
// Harmonic numbers H_x = psi(x + 1) + gamma: exactly 0 at 0; beside it
// H_x = sum_{k>=2} (-1)^k zeta(k) x^(k-1) (|x| < 0.2 in the double build,
// |x| < 1e-9 in the AP build), else the sum with its loss recorded.
// Beside a negative zero of psi or H the double build computes the result
// of the reflection again in the 113-bit float (GammaQuad.h).
// Accuracy: about 40 digits relative in the AP build, also beside the zeros;
// a few units of the last place in the double build (1e-15 relative beside
// x0 and 0, 1e-14 beside the negative zeros).
#include "specfun/gamma/Digamma.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/gamma/GammaQuad.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/WideMeteredSeries.h"
#include "specfun/gamma/Zeta.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

int ShiftCount(const Float& x) {
    const double d = fmath::ToDouble(x);
    const int from = StirlingFrom();
    return d >= from ? 0 : static_cast<int>(std::ceil(from - d));
}

// The double build beside psi's positive zero x0 (|x - x0| < 0.2): its
// Taylor series, psi^(k)(x0) / k! for k = 1 ... 23, in d = x - x0 formed from
// x0 as a sum of two doubles (the terms fall below 1e-19 of the first).
constexpr double kPsiZeroHigh = 1.4616321449683622;
constexpr double kPsiZeroLow = 9.549995429965697e-17;
constexpr double kPsiTaylor[] = {
    9.6767224544762117e-1, -4.4276316898359211e-1, 2.5849976095565101e-1,
    -1.6394270544240653e-1, 1.0782405069126237e-1, -7.2199561256454711e-2,
    4.8804288164143107e-2, -3.3161126474847359e-2, 2.2597648232218105e-2,
    -1.5424765904948959e-2, 1.0538791616612175e-2, -7.2045343863568682e-3,
    4.9267813957298534e-3, -3.3698016554393281e-3, 2.3051263267349278e-3,
    -1.5769367714301973e-3, 1.0788252019162966e-3, -7.3807093899600513e-4,
    5.0495326583460204e-4, -3.4546802510630770e-4, 2.3635601564027053e-4,
    -1.6170622091974803e-4, 1.1063372768747411e-4,
};

std::optional<Float> PsiBesideZero(const Float& x) {
    constexpr double kReach = 0.2;
    const double d = (fmath::ToDouble(x) - kPsiZeroHigh) - kPsiZeroLow;
    if (!(std::fabs(d) < kReach)) return std::nullopt;
    double sum = 0;
    for (int k = static_cast<int>(std::size(kPsiTaylor)) - 1; k >= 0; --k) sum = sum * d + kPsiTaylor[k];
    return Float(sum * d);
}

// The arbitrary-precision build at the default digits within 1e-3 of x0:
// the same series from a table (PsiZeroTaylor.inc, written by
// tests/data/gen_psi_zero_taylor.py), its terms falling by |d| / x0, and no
// shifted difference to cancel. d = x - x0 keeps its digits against the
// tabled root from 1e-100 on; closer, the shifted sum and its rerun serve.
#include "specfun/gamma/PsiZeroTaylor.inc"

std::optional<Float> PsiBesideExactZero(const Float& x) {
    constexpr double kReach = 1e-3;
    constexpr int kClosestMagnitude = -100;
    if (WorkDigits() > kDefaultWorkDigits) return std::nullopt;
    if (!(std::fabs(fmath::ToDouble(x) - kPsiZeroHigh) < kReach)) return std::nullopt;
    struct Table {
        Float root;
        std::vector<Float> taylor;
    };
    static const Table table = [] {
        Table t{FromText(kPsiZeroText), {}};
        for (const char* c : kPsiZeroTaylorText) t.taylor.push_back(FromText(c));
        t.root = fmath::KeptForProcess(t.root);
        fmath::KeepEachForProcess(t.taylor);
        return t;
    }();
    const Float d = Trimmed(x - table.root);
    if (Magnitude(d) < kClosestMagnitude) return std::nullopt;
    // Terms while (|d| / x0)^k lies above the digits kept.
    const double fall = -std::log10(std::fabs(fmath::ToDouble(d)) / kPsiZeroHigh);
    const int terms = std::min(kPsiZeroTaylorTerms, static_cast<int>(std::ceil((WorkDigits() + 2) / fall)) + 1);
    Float sum = table.taylor[terms - 1] * Float(1);   // a new number: a copy would share its count across threads
    for (int k = terms - 2; k >= 0; --k) sum = Trimmed(sum * d + table.taylor[k]);
    return Trimmed(sum * d);
}

// The double build beside zero (|x| < 0.2):
// H_x = sum_{k>=2} (-1)^k zeta(k) x^(k-1), the terms below 1e-18 of the first by k = 26.
std::optional<Float> HarmonicBesideZero(const Float& x) {
    constexpr double kReach = 0.2;
    const double xd = fmath::ToDouble(x);
    if (!(std::fabs(xd) < kReach)) return std::nullopt;
    double sum = 0;
    for (int k = 26; k >= 2; --k) sum = sum * -xd + (1 + ZetaMinusOne(k));
    return Float(sum * xd);
}

// The arbitrary-precision build within 1e-9 of 0: the same series with
// zeta(k) at the working digits, a few terms (each 1e-9 below the last), so
// no digit is lost however close x lies.
std::optional<Float> HarmonicBesideExactZero(const Float& x) {
    constexpr int kCloseMagnitude = -9;
    if (!(Magnitude(x) < kCloseMagnitude)) return std::nullopt;
    Float power = x;
    const MeteredSum<Float> s = SumConvergent(Trimmed(x * ZetaInteger(2)), [&](int n, const Float&) {
        const int k = n + 2;
        power = Trimmed(power * x);
        const Float term = Trimmed(ZetaInteger(k) * power);
        return k % 2 == 0 ? term : -term;
    });
    s.Report();
    return s.value;
}


// B_2k / (2k), from Stirling's coefficient B_2k / (2k (2k - 1)).
Float Coefficient(const std::vector<Float>& stirling, std::size_t k) {
    return Trimmed(stirling[k - 1] * Float(static_cast<long long>(2 * k - 1)));
}

// The logarithm at the working digits, real (x > 0) or complex.
Float LnOf(const Float& x) { return Ln(x); }
Complex LnOf(const Complex& z) { return Ln(z); }

// ln z - 1/(2z) - sum B_2k / (2k z^2k), |z| >= StirlingFrom(), real or
// complex, on the metered driver: it stops where each part of the sum is
// settled (from StirlingFrom() on its terms fall that far within the
// table, before the smallest one); the meter hears what the result keeps,
// and a sum still unsettled at the table's end is refused.
template <class N>
N AsymptoticPsi(const N& z) {
    const std::vector<Float>& c = StirlingCoefficients();
    const N inverse = Div(N(Float(1)), z);
    const N inverseSquare = Trimmed(inverse * inverse);
    N power = inverseSquare;
    SumLimits limits;
    limits.maxTerms = static_cast<int>(c.size());
    const MeteredSum<N> sum = SumConvergent(Trimmed(power * Coefficient(c, 1)), [&](int n, const N&) {
        power = Trimmed(power * inverseSquare);
        return Trimmed(power * Coefficient(c, static_cast<std::size_t>(n) + 1));
    }, limits);
    const N result = Trimmed(LnOf(z) - inverse * g_Half - sum.value);
    sum.ReportIn(result, Float(1));
    return result;
}

// sum_{i<n} 1/(z + i) as one fraction: numerator / denominator.
template <class N>
N ShiftSum(const N& z, int n) {
    N numerator(Float(0)), denominator(Float(1));
    N factor = z;
    const N one(Float(1));
    for (int i = 0; i < n; ++i) {
        numerator = Trimmed(numerator * factor + denominator);
        denominator = Trimmed(denominator * factor);
        factor += one;
    }
    return Div(numerator, denominator);
}

// The arbitrary-precision build at the default digits, x > 0: the shift's
// sum and the series' tail 1/(2z) + sum B_2k / (2k z^2k), z = x + n >= 25,
// in the 128-bit binary float on the wide driver (WideMeteredSeries.h: no
// term cancels, the tail settles as a decimal sum would), ln z alone in the
// decimal number. Where psi keeps fewer than the settled digits under the
// tail's errors (it cancels against ln z) the decimal way serves.
struct WideWords {
    std::uint64_t high, low;
    int e;
    bool negative;
};
#include "specfun/gamma/PsiAsymptoticWide.inc"

std::optional<Float> DigammaWide(const Float& x) {
    using namespace wide;
    if (!kWideFastPaths || WorkDigits() != kDefaultWorkDigits) return std::nullopt;
    const int n = ShiftCount(x);
    const Float z = n == 0 ? x : Trimmed(x + Float(n));
    Wide zw, xw;
    if (!FromFloat(z, zw) || !FromFloat(x, xw)) return std::nullopt;
    const Wide inverse = Recip(zw);
    const Wide inverseSquare = Mul(inverse, inverse);
    Wide power = inverse;
    // 1/(2z) + sum B_2k / (2k z^2k): settled by the driver, refused past the table.
    const MeteredSum<Wide> series = SumTerms(Half(inverse), [&](int k, const Wide&) {
        const WideWords& c = kPsiWideCoefficients[k - 1];
        power = Mul(power, k == 1 ? inverse : inverseSquare);
        return Mul(power, Wide{(static_cast<U128>(c.high) << 64) | static_cast<U128>(c.low), c.e, c.negative});
    }, WideLimits(kPsiWideTerms + 1));
    Wide tail = series.value;
    PartErrors errors = series.errors;
    // sum_{i<n} 1/(x + i) as one fraction: 3n truncated products, below
    // 2^-120 of it in all.
    if (n > 0) {
        constexpr int kShiftDigitsKept = kWideDigits - 2;
        const Wide one = FromInt(1);
        Wide numerator, denominator = one, factor = xw;
        for (int i = 0; i < n; ++i) {
            numerator = Add(Mul(numerator, factor), denominator);
            denominator = Mul(denominator, factor);
            factor = Add(factor, one);
        }
        const Wide shift = Div(numerator, denominator);
        tail = Add(tail, shift);
        errors.re = std::max(errors.re, MagnitudeAbove(shift) - kShiftDigitsKept);
    }
    const Float logarithm = Ln(z);
    const Float result = Trimmed(logarithm - ToFloat(tail));
    // Where psi cancels below the settled digits the decimal road (and its rerun) serves.
    if (SpecFunctions::DigitsKept(Magnitude(result), errors.re) < SeriesSettledDigits()) return std::nullopt;
    RecordPartLoss(result, errors);
    return result;
}

// H_w = sum_{k>=2} (-1)^k zeta(k) w^(k-1) for a small complex w, each part
// from exact products (H(i eps) has a real part zeta(3) eps^2, which
// psi(1 + w) + EulerGamma cancels to nothing).
constexpr double kHarmonicSeriesReach = kCarriesLostDigits ? 1e-9 : 0.2;
constexpr int kHarmonicSeriesMostTerms = 26;

double SizeOf(const Complex& w) { return std::hypot(fmath::ToDouble(w.re), fmath::ToDouble(w.im)); }

bool InHarmonicSeriesReach(const Complex& w) { return SizeOf(w) < kHarmonicSeriesReach; }

Complex HarmonicSeries(const Complex& w) {
    const double size = SizeOf(w);
    const int terms = std::min(kHarmonicSeriesMostTerms,
                               static_cast<int>(std::ceil((WorkDigits() + 2) / -std::log10(size))) + 1);
    Complex sum, power = w;
    for (int k = 2; k <= terms + 1; ++k) {
        const Float zeta = fmath::kDoubleRoutines ? Float(1) + ZetaMinusOne(k) : ZetaInteger(k);
        const Complex term = power * zeta;
        sum = k % 2 == 0 ? sum + term : sum - term;
        power = power * w;
    }
    return sum;
}

// psi(z) = psi(z + 1) - 1/z beside the pole at 0, each part on its own:
// the shifted sum's one fraction would carry 1/z's size into the other part
// (the double's Re psi(1e-300 i) was -4.35, not -EulerGamma).
constexpr double kBesideOriginBelow = 0.5;

Complex Psi(const Complex& z);

Complex PsiBesideOrigin(const Complex& z) {
    const Complex inverse = Complex(Float(1)) / z;
    const Complex shifted = InHarmonicSeriesReach(z) ? HarmonicSeries(z) - Complex(EulerGamma())
                                                     : Psi(z + Complex(Float(1)));
    const Complex result = shifted - inverse;
    RecordLoss(shifted, result);
    RecordLoss(inverse, result);
    return result;
}

Complex Psi(const Complex& z) {
    if (z.IsReal()) return Complex(Digamma(z.re));
    if (SizeOf(z) < kBesideOriginBelow) return PsiBesideOrigin(z);
    if (IsNegative(z.re)) {
        const Complex oneMinus = Complex(Float(1)) - z;
        const Complex reflected = Psi(oneMinus);
        const Complex result = reflected - CosPi(z) / SinPi(z) * Pi();
        RecordLoss(reflected, result);
        return result;
    }
    if (Abs(z) >= Float(StirlingFrom())) return AsymptoticPsi(z);
    const int n = ShiftCount(z.re);
    const Complex shifted = AsymptoticPsi(z + Complex(Float(n)));
    const Complex result = shifted - ShiftSum(z, n);
    RecordLoss(shifted, result);
    return result;
}

// The double build: a result of the reflection below kGammaBesideZeroShare
// of its larger piece again in the 113-bit float (GammaQuad.h); the decimal
// build has run again at the digits it lost.
Float BesideNegativeZero(const Float& result, const Float& piece, bool (*quad)(double, double&), const Float& x) {
    if constexpr (fmath::kDoubleRoutines) {
        double again = 0;
        if (fmath::Abs(result) < Float(kGammaBesideZeroShare) * piece && quad(fmath::ToDouble(x), again))
            return Float(again);
    }
    return result;
}

}  // namespace

Float Digamma(const Float& x) {
    if (IsNonPositiveInteger(x)) throw CannotBeEvaluatedError();
    if (IsNegative(x)) {
        const Float cosine = CosPi(x);
        const Float reflection = fmath::IsZero(cosine) ? Float(0) : Div(Pi() * cosine, SinPi(x));
        const Float reflected = Digamma(Float(1) - x);
        const Float result = Trimmed(reflected - reflection);
        RecordLoss(reflected, result);
        return BesideNegativeZero(result, fmath::Max(fmath::Abs(reflected), fmath::Abs(reflection)), QuadDigamma, x);
    }
    if (const auto nearZero = kCarriesLostDigits ? PsiBesideExactZero(x) : PsiBesideZero(x)) return *nearZero;
    if (const auto byWide = DigammaWide(x)) return *byWide;
    const int n = ShiftCount(x);
    if (n == 0) return AsymptoticPsi(x);
    const Float shifted = AsymptoticPsi(x + Float(n));
    const Float result = Trimmed(shifted - ShiftSum(x, n));
    RecordLoss(shifted, result);
    return result;
}

Float HarmonicNumber(const Float& x) {
    if (fmath::IsZero(x)) return x;
    if (const auto nearZero = kCarriesLostDigits ? HarmonicBesideExactZero(x) : HarmonicBesideZero(x))
        return *nearZero;
    const Float psi = Digamma(x + Float(1));
    const Float gamma = EulerGamma();
    const Float result = Trimmed(psi + gamma);
    RecordLoss(gamma, result);
    return IsNegative(x) ? BesideNegativeZero(result, gamma, QuadHarmonic, x) : result;
}

Value ComplHarmonicNumber(const Value& z) {
    const Complex c = Complex::Of(z);
    if (c.IsReal()) return Value(HarmonicNumber(c.re));
    if (InHarmonicSeriesReach(c)) return HarmonicSeries(c).ToValue();
    // Beside the pole at -1: H(z) = H(w) - 1/w, w = z + 1.
    const Complex w = c + Complex(Float(1));
    if (InHarmonicSeriesReach(w)) {
        const Complex inverse = Complex(Float(1)) / w;
        const Complex series = HarmonicSeries(w);
        const Complex result = series - inverse;
        RecordLoss(inverse, result);
        return result.ToValue();
    }
    const Complex gamma(EulerGamma());
    const Complex result = Psi(c + Complex(Float(1))) + gamma;
    RecordLoss(gamma, result);
    return result.ToValue();
}

Value ComplDigamma(const Value& z) {
    const Complex c = Complex::Of(z);
    if (c.IsReal() && IsNonPositiveInteger(c.re)) throw CannotBeEvaluatedError();
    return Psi(c).ToValue();
}

Float PsiInteger(std::int64_t n) {
    if (n < 1) throw CannotBeEvaluatedError();
    const Float gamma = EulerGamma();
    if (n == 1) return -gamma;
    return Trimmed(Harmonic(n - 1) - gamma);
}

Float PsiHalfInteger(std::int64_t n) {
    if (n < 0) throw CannotBeEvaluatedError();
    Float oddSum(0);   // sum_{k=1..n} 1/(2k - 1) = H_2n - H_n / 2
    if (n > 0) oddSum = Trimmed(Harmonic(2 * n) - Harmonic(n) * g_Half);
    return Trimmed(oddSum + oddSum - EulerGamma() - Ln2() * Float(2));
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
