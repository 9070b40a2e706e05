// The upper incomplete gamma function and its regularized form.
//
// Method, real a > 0 and x >= 0:
//   x < a + 1     the series gamma(a, x) = x^a e^-x / a sum x^n / ((a+1)...(a+n)),
//                 Gamma(a, x) = Gamma(a) - gamma(a, x), Q = 1 - P;
//                 a <= 0.1: Gamma(a) and gamma(a, x) are both about 1/a, and
//                 Gamma(a, x) = (Gamma(1+a) - 1)/a - (x^a - 1)/a
//                 - x^a sum_{n>=1} (-x)^n / (n! (a + n)), with
//                 ln Gamma(1+a) = -gamma a + sum (-1)^k zeta(k) a^k / k;
//   x >= a + 1    Legendre's continued fraction (modified Lentz),
//                 Gamma(a, x) = x^a e^-x / (x + 1 - a - 1 (1 - a) / (x + 3 - a - ...)).
//   The regularized prefactor x^a e^-x / Gamma(a + 1) is a Poisson term in
//   Loader's saddle-point form from a = 25 (no difference of large
//   logarithms); below, logarithms (AP) or x^a and e^-x apart (double).
//   The double build's Gamma(a, x) is the library's Gamma(a) times Q where
//   Gamma(a) is in range.
//   The work grows like sqrt(a) near x = a (about 14000 terms at a = 1e6); the
//   loops' caps end larger a with an error instead of a wrong value.
// Inverse of Q: the quantile search on P = 1 - q (exact) below 1/2 and on
// Q above, Newton's method on the logarithms, from Wilson-Hilferty's estimate.
// Complex a or x (and real a <= 0, or x < 0):
//   a positive integer n <= 200: (n-1)! e^-z sum_{k<n} z^k / k!, its
//     cancellation beside its zeros (z < 0) to the loss meter (exact where
//     a part cancels exactly: Gamma(2, -1) = 0);
//   |z| > |a| + 1 and |arg z| < 3 pi / 4: the continued fraction, which
//     settles its modulus: each part's digits below it to the loss meter;
//   a = -m, m >= 0: ((-1)^m / m!) (E1(z) - e^-z sum_{j<m} (-1)^j j! / z^(j+1)),
//     E1(z) = -gamma - ln z - sum (-z)^n / (n n!), the differences metered;
//   a within 1e-2 of -m (not on it): Gamma(a) and the series' term n = m,
//     which share the pole 1/(a + m), summed together in a + m (their
//     difference would keep nothing of a small part in doubles);
//   otherwise: Gamma(a) - z^a sum (-z)^n / (n! (a + n)), which converges for
//     every z (also on the negative real axis, where the fraction does not);
//     the sum's largest term (in doubles) carried through z^a against each
//     part of the result, the two cancellations together, goes to the loss
//     meter (the entry point runs the kernel again at the digits they cost;
//     Gamma(a) at the working digits); the double build takes the fraction
//     where they exceed its digits, off the negative axis, else no value.
// Accuracy: AP about 33 digits on the real path; double build a few ulps
// (1e-13 where Gamma(a) leaves the double's range and the logarithmic
// prefactor remains).
#include "specfun/gamma/IncompleteGamma.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Host.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/QuantileSearch.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/errorfn/ErrorFunctions.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/gamma/SaddlePointTerms.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/gamma/Zeta.h"
#include "specfun/framework/ThreadCache.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// sum_{n>=0} x^n / ((a+1)...(a+n)).
class LowerSeries : public ISpecFunction {
public:
    LowerSeries(const Float& a, const Float& x) : m_a(a), m_x(x) {}
    Float Evaluate() override { return SumSeries(*this); }
    int SeriesStart() override {
        m_term = Float(1);
        m_denominator = m_a;
        return 0;
    }
    Float SeriesTerm(int n) override {
        if (n > 0) {
            m_denominator += Float(1);
            m_term = Div(m_term * m_x, m_denominator);
        }
        return m_term;
    }
private:
    const Float& m_a;
    const Float& m_x;
    Float m_term, m_denominator;
};

// Legendre's fraction: 1 / (x + 1 - a - 1 (1 - a) / (x + 3 - a - 2 (2 - a) / ...)).
class UpperFraction : public ISpecFunction {
public:
    UpperFraction(const Float& a, const Float& x) : m_a(a), m_x(x) {}
    Float Evaluate() override { return ContinuedFraction(*this); }
    Float FractionDenominator(int n) override {
        if (n == 0) return Float(0);
        // (rounded: a parameter of 1e-100000 would make the exact sums as long)
        return Trimmed(m_x + Float(2 * n - 1) - m_a);
    }
    Float FractionNumerator(int n) override {
        if (n == 1) return Float(1);
        const Float k(n - 1);
        return Trimmed(k * Trimmed(m_a - k));
    }
private:
    const Float& m_a;
    const Float& m_x;
};

bool UseSeries(const Float& a, const Float& x) { return x < a + Float(1); }

// a ln x - x.
Float LnPrefactor(const Float& a, const Float& x) { return Trimmed(a * Ln(x) - x); }

// x^a e^-x / Gamma(a + 1). From kStirlingFrom on in Loader's saddle-point
// form, which takes no difference of large logarithms; below, a double
// takes x^a and e^-x apart (each to an ulp from its exact arguments) where
// they stay in range.
Float RegularizedPrefactor(const Float& a, const Float& x) {
    if (a >= Float(kStirlingFrom)) return PoissonTerm(a, x);
    if constexpr (fmath::kDoubleRoutines) {
        const double ad = fmath::ToDouble(a), xd = fmath::ToDouble(x);
        const double power = std::pow(xd, ad), e = std::exp(-xd);
        if (power > 1e-290 && power < 1e290 && e > 1e-290) return Float(power * e / GammaOfDouble(ad + 1));
    }
    return Exp(Trimmed(LnPrefactor(a, x) - LnGamma(a + Float(1))));
}

void CheckRealArguments(const Float& a, const Float& x) {
    if (!IsPositive(a) || IsNegative(x)) throw CannotBeEvaluatedError();
}

// Shapes up to this take the small-shape form in the series' region.
constexpr double kSmallShape = 0.1;

bool SmallShape(const Float& a) { return fmath::ToDouble(a) <= kSmallShape; }

// (Gamma(1 + a) - 1) / a, 0 < a <= kSmallShape.
Float GammaOnePlusMinusOneOverA(const Float& a) {
    const std::vector<Float>& c = LnGammaOnePlusCoefficients();
    Float power(1);
    const MeteredSum<Float> s = SumConvergent(-EulerGamma(), [&](int k, const Float&) {
        if (k > static_cast<int>(c.size())) return Float(0);
        power = Trimmed(power * a);
        return Trimmed(c[static_cast<std::size_t>(k - 1)] * power);
    });
    s.Report();
    // ln Gamma(1 + a) = a sum.
    return Div(ExpM1W(Trimmed(a * s.value)), a);
}

// Gamma(a, x) for 0 < a <= kSmallShape and 0 < x < a + 1, where Gamma(a) and
// gamma(a, x) are both about 1/a: Gamma(a) - x^a / a is taken as
// (Gamma(1 + a) - 1) / a - (x^a - 1) / a, each without its cancellation, and
// gamma(a, x) - x^a / a = x^a sum_{n>=1} (-x)^n / (n! (a + n)) is small.
// g: (Gamma(1 + a) - 1) / a.
Float UpperSmallShape(const Float& a, const Float& x, const Float& g) {
    const Float aLnX = Trimmed(a * Ln(x));
    Float factor = -x;   // (-x)^n / n!
    const MeteredSum<Float> series = SumConvergent(Div(factor, a + Float(1)), [&](int n, const Float&) {
        factor = Div(-(factor * x), Float(n + 1));
        return Div(factor, a + Float(n + 1));
    });
    series.Report();
    const Float& sum = series.value;
    const Float powerTerm = Div(ExpM1W(aLnX), a);
    const Float result = Trimmed(g - powerTerm - Exp(aLnX) * sum);
    RecordLoss(fmath::Max(fmath::Abs(g), fmath::Abs(powerTerm)), result);
    return result;
}

// ---- large shapes beside x = a: Temme's uniform expansion ----
//
// Q(a, x) = erfc(eta sqrt(a/2)) / 2 + R, P = erfc(-eta sqrt(a/2)) / 2 - R,
// R = e^(-a eta^2/2) / sqrt(2 pi a) sum_k c_k(eta) a^-k, eta^2/2 = mu -
// ln(1 + mu), mu = x/a - 1, eta of mu's sign; c_k from their Taylor
// coefficients (TemmeCoefficients.inc). From a = kUniformFrom and |mu| up to
// kUniformWidth, where the series and the fraction need about sqrt(a)
// terms (beyond their caps from a = 1e7); outside that band they need
// about ln(10^digits) / |mu|.
#include "specfun/gamma/TemmeCoefficients.inc"

constexpr double kUniformFrom = 1e6;
constexpr double kUniformWidth = 0.02;

std::vector<std::vector<Float>> MakeTemmeTable() {
    std::vector<std::vector<Float>> table(kTemmeOrders);
    for (int k = 0; k < kTemmeOrders; ++k)
        for (int n = 0; n < kTemmeTerms; ++n) table[k].push_back(FromText(kTemmeCoefficients[k][n]));
    return table;
}

// Once a thread: a number's copies share it through a count that is not atomic.
const std::vector<std::vector<Float>>& TemmeTable() {
    static const ThreadCache<std::vector<std::vector<Float>>> table;
    return table.Once(MakeTemmeTable);
}

// The table's digits and the a^-k it stops at must reach the working digits.
bool UseUniform(const Float& a, const Float& x) {
    const double ad = fmath::ToDouble(a);
    if (ad < kUniformFrom || WorkDigits() > kTemmeDigits - 5) return false;
    if (kTemmeOrders * std::log10(ad) < WorkDigits() + 5) return false;
    return fmath::Abs(x - a) <= Float(kUniformWidth) * a;
}

// mu - ln(1 + mu) = sum_{n>=2} (-1)^n mu^n / n, without the difference.
Float HalfEtaSquared(const Float& mu) {
    Float power = Trimmed(mu * mu);
    const MeteredSum<Float> s = SumConvergent(Div(power, Float(2)), [&](int k, const Float&) {
        power = Trimmed(power * mu);
        const Float term = Div(power, Float(k + 2));
        return k % 2 == 0 ? term : -term;
    });
    s.Report();
    return s.value;
}

// Q (upper) or P.
Float Uniform(const Float& a, const Float& x, bool upper) {
    const Float mu = Div(x - a, a);
    const Float half = HalfEtaSquared(mu);
    Float eta = Sqrt(Trimmed(half + half));
    if (IsNegative(mu)) eta = -eta;
    const auto& table = TemmeTable();
    const Float inverseA = Div(Float(1), a);
    Float sum(0);
    for (int k = kTemmeOrders - 1; k >= 0; --k) {
        Float c(0);
        for (int n = kTemmeTerms - 1; n >= 0; --n) c = Trimmed(c * eta + table[k][n]);
        sum = Trimmed(sum * inverseA + c);
    }
    const Float twoPiA = Trimmed(Pi() * a * Float(2));
    const Float r = Div(Trimmed(Exp(-Trimmed(a * half)) * sum), Sqrt(twoPiA));
    const Float argument = Trimmed(eta * Sqrt(Trimmed(a * g_Half)));
    const Float main = Trimmed(Erfc(upper ? argument : -argument) * g_Half);
    const Float result = upper ? Trimmed(main + r) : Trimmed(main - r);
    RecordLoss(fmath::Max(fmath::Abs(main), fmath::Abs(r)), result);
    return result;
}

}  // namespace

Float IGamma(const Float& a, const Float& x) {
    CheckRealArguments(a, x);
    if (IsZero(x)) return Gamma(a);
    if (UseUniform(a, x)) return Trimmed(Gamma(a) * Uniform(a, x, true));
    if (UseSeries(a, x) && SmallShape(a)) return UpperSmallShape(a, x, GammaOnePlusMinusOneOverA(a));
    if constexpr (fmath::kDoubleRoutines) {
        // Gamma(a) Q(a, x): Gamma to an ulp and Q from the
        // saddle-point prefactor, not e^(a ln x - x), whose exponent's
        // rounding a large exponent magnifies.
        const double gammaA = GammaOfDouble(fmath::ToDouble(a));
        if (std::isfinite(gammaA)) return fmath::Finite(Float(gammaA) * IGammaR(a, x));
    }
    if (UseSeries(a, x)) {
        LowerSeries series(a, x);
        const Float gamma = Gamma(a);
        const Float result = Trimmed(gamma - Div(Exp(LnPrefactor(a, x)) * series.Evaluate(), a));
        RecordLoss(gamma, result);
        return result;
    }
    UpperFraction fraction(a, x);
    return Trimmed(Exp(LnPrefactor(a, x)) * fraction.Evaluate());
}

Float IGammaR(const Float& a, const Float& x) {
    CheckRealArguments(a, x);
    if (IsZero(x)) return Float(1);
    if (UseUniform(a, x)) return Uniform(a, x, true);
    if (UseSeries(a, x)) {
        if (SmallShape(a)) {
            // Q = a Gamma(a, x) / Gamma(1 + a), Gamma(1 + a) = 1 + a g.
            const Float g = GammaOnePlusMinusOneOverA(a);
            return Div(a * UpperSmallShape(a, x, g), Float(1) + Trimmed(a * g));
        }
        LowerSeries series(a, x);
        const Float result = Trimmed(Float(1) - Trimmed(RegularizedPrefactor(a, x) * series.Evaluate()));
        RecordLoss(Float(1), result);
        return result;
    }
    UpperFraction fraction(a, x);
    return Trimmed(a * RegularizedPrefactor(a, x) * fraction.Evaluate());
}

Float IGammaP(const Float& a, const Float& x) {
    CheckRealArguments(a, x);
    if (IsZero(x)) return Float(0);
    if (UseUniform(a, x)) return Uniform(a, x, false);
    if (UseSeries(a, x)) {
        LowerSeries series(a, x);
        return Trimmed(RegularizedPrefactor(a, x) * series.Evaluate());
    }
    UpperFraction fraction(a, x);
    const Float result = Trimmed(Float(1) - a * RegularizedPrefactor(a, x) * fraction.Evaluate());
    RecordLoss(Float(1), result);
    return result;
}

Float IIGammaR(const Float& a, const Float& q) {
    if (!IsPositive(a) || !IsPositive(q) || q >= Float(1)) throw CannotBeEvaluatedError();
    // 1 - q is exact (a double's q above 1/2 as well): a tail P far below
    // the digits of q keeps its own.
    return GammaQuantile(a, Float(1) - q, q);
}

Float GammaDensity(const Float& a, const Float& x) {
    const Float one(1);
    if (IsZero(x)) {
        if (a < one) throw CannotBeEvaluatedError();
        if (a == one) return one;
        return Float(0);
    }
    if (a < one) return Div(PoissonTerm(a, x) * a, x);
    return PoissonTerm(a - one, x);
}

// Wilson-Hilferty, bounded below by the small-x form P = x^k / Gamma(k + 1)
// and in the far upper tail by Q = x^(k-1) e^-x / Gamma(k).
double GammaQuantileLnEstimate(double k, double lnP, double lnQ) {
    // Below: P(k, x) <= x^k / Gamma(k + 1).
    const double lnLower = (lnP + LnGammaOfDouble(k + 1.0)) / k;
    const double z = lnP < lnQ ? -NormalTailEstimate(lnP) : NormalTailEstimate(lnQ);
    const double c = 1.0 / (9.0 * k);
    const double cube = 1.0 - c + z * std::sqrt(c);
    double x = cube > 0.0 ? k * cube * cube * cube : 0.0;
    if (lnQ < -5.0) {
        // Far upper tail: x = -ln q + (k - 1) ln x - ln Gamma(k), twice.
        double tail = std::fmax(x, 1.0);
        for (int i = 0; i < 2; ++i) tail = -lnQ + (k - 1.0) * std::log(tail) - LnGammaOfDouble(k);
        if (tail > x) x = tail;
    }
    return x > 0.0 ? std::fmax(std::log(x), lnLower) : lnLower;
}

namespace {

class GammaProbability : public IProbability {
public:
    GammaProbability(const Float& a, bool lower) : m_a(a), m_lower(lower) {}
    Float Probability(const Float& x) override { return m_lower ? IGammaP(m_a, x) : IGammaR(m_a, x); }
    Float Density(const Float& x) override { return GammaDensity(m_a, x); }
private:
    const Float& m_a;
    bool m_lower;
};

}  // namespace

Float GammaQuantile(const Float& a, const Float& p, const Float& q) {
    const double lnEstimate = GammaQuantileLnEstimate(fmath::ToDouble(a), LnAsDouble(p), LnAsDouble(q));
    const bool lower = p <= q;
    GammaProbability probability(a, lower);
    return lower ? SolveQuantileFromLn(probability, p, true, lnEstimate)
                 : SolveQuantileFromLn(probability, q, false, lnEstimate);
}

// ---- complex arguments ---------------------------------------------------------------------

namespace {

constexpr int kLongestFiniteSum = 200;

// sum (-z)^n / (n! (a + n)).
class ComplLowerSeries : public IComplSpecFunction {
public:
    ComplLowerSeries(const Complex& a, const Complex& z) : m_a(a), m_minusZ(-z) {}
    Complex Evaluate() override { return SumSeries(*this); }
    int SeriesStart() override {
        m_factor = Complex(Float(1));
        return 0;
    }
    Complex SeriesTerm(int n) override {
        if (n > 0) m_factor = m_factor * m_minusZ / Float(n);
        return m_factor / (m_a + Complex(Float(n)));
    }
private:
    const Complex& m_a;
    Complex m_minusZ;
    Complex m_factor;
};

// sum_{n>=1} (-z)^n / (n n!).
class ExpIntegralSeries : public IComplSpecFunction {
public:
    explicit ExpIntegralSeries(const Complex& z) : m_minusZ(-z) {}
    Complex Evaluate() override { return SumSeries(*this); }
    int SeriesStart() override {
        m_factor = Complex(Float(1));
        return 1;
    }
    Complex SeriesTerm(int n) override {
        m_factor = m_factor * m_minusZ / Float(n);
        return m_factor / Float(n);
    }
private:
    Complex m_minusZ;
    Complex m_factor;
};

class ComplUpperFraction : public IComplSpecFunction {
public:
    ComplUpperFraction(const Complex& a, const Complex& z) : m_a(a), m_z(z) {}
    Complex Evaluate() override { return ContinuedFraction(*this); }
    Complex FractionDenominator(int n) override {
        if (n == 0) return Complex(Float(0));
        return m_z + Complex(Float(2 * n - 1)) - m_a;
    }
    Complex FractionNumerator(int n) override {
        if (n == 1) return Complex(Float(1));
        const Complex k(Float(n - 1));
        return k * (m_a - k);
    }
private:
    const Complex& m_a;
    const Complex& m_z;
};

bool FractionConverges(const Complex& a, const Complex& z) {
    // On the positive axis the fraction converges for every a from |z| = 1
    // (the series would cancel there for negative a).
    const Float one(1);
    if (z.IsReal() && z.re >= one) return true;
    if (!(Abs(z) > Abs(a) + one)) return false;
    // Away from the negative real axis: |arg z| < 3 pi / 4.
    return z.re > -fmath::Abs(z.im);
}

Complex FiniteSum(std::int64_t n, const Complex& z) {
    Complex term(Float(1)), sum(Float(1));
    Float largest(1);   // the largest |term|: the sum cancels beside its zeros (z < 0)
    for (std::int64_t k = 1; k < n; ++k) {
        term = term * z / Float(static_cast<long long>(k));
        sum += term;
        largest = std::max(largest, fmath::Abs(term.re) + fmath::Abs(term.im));
        if (k % 16 == 0) CheckCancelled();
    }
    // A part that cancelled exactly is exact (its terms are exact on
    // decimal points, as Gamma(2, -1) = 0); the others keep their digits.
    if (sum.IsZero()) return sum;
    RecordLoss(Complex(IsZero(sum.re) ? Float(0) : largest, IsZero(sum.im) ? Float(0) : largest), sum);
    return sum * FloatFactorial(static_cast<int>(n - 1)) * Exp(-z);
}

// E1(z) = -gamma - ln z - sum (-z)^n / (n n!); its real part cancels beside
// the zero of Ei(-z) on the negative axis.
Complex ExpIntegralE1(const Complex& z) {
    ExpIntegralSeries series(z);
    const Complex lnZ = Ln(z), sum = series.Evaluate();
    const Complex result = Complex(-EulerGamma()) - lnZ - sum;
    RecordLoss(lnZ, result);
    RecordLoss(sum, result);
    return result;
}

Complex AtNonPositiveInteger(std::int64_t m, const Complex& z) {
    Complex sum, power = Complex(Float(1)) / z, factorial(Float(1));
    for (std::int64_t j = 0; j < m; ++j) {
        const Complex term = factorial * power;
        sum = (j % 2 == 0) ? sum + term : sum - term;
        factorial = factorial * Float(static_cast<long long>(j + 1));
        power = power / z;
        if (j % 16 == 15) CheckCancelled();
    }
    const Complex e1 = ExpIntegralE1(z), rest = Exp(-z) * sum;
    Complex value = e1 - rest;
    RecordLoss(rest, value);
    value = value / FloatFactorial(static_cast<int>(m));
    return m % 2 == 0 ? value : -value;
}

// a within this of a pole -m of Gamma(a) takes BesidePole below.
constexpr double kPoleSplitRadius = 1e-2;

// expm1(x) / x = sum x^k / (k+1)!, each part to the working digits.
Complex ExpM1Over(const Complex& x) {
    return SumConvergent(Complex(Float(1)), [&](int k, const Complex& t) { return t * x / Float(k + 1); }).value;
}

// Gamma(a) and the lower series' term n = m, for a = -m + d beside a pole:
// both have the pole 1/d, and together they are
//   (-1)^m / m! ((R(d) - 1) - (z^d - 1)) / d,  R(d) = Gamma(1 + d) / prod_{k<=m} (1 - d/k),
// (R - 1)/d = l expm1(d l)/(d l) with l = ln R / d
//   = -gamma + H_m + sum_{j>=2} ((-1)^j zeta(j) + H_m^(j)) d^(j-1) / j,
// summed in d: the double's Gamma(a) and that term, each of size 1/d,
// leave nothing of a small part of their difference.
Complex PoleAndItsTerm(int m, const Complex& d, const Complex& z) {
    std::vector<Float> inversePowers(static_cast<std::size_t>(m) + 1, Float(1));   // k^-j
    Float harmonic(0);
    for (int k = 1; k <= m; ++k) {
        inversePowers[k] = Div(Float(1), Float(k));
        harmonic = Trimmed(harmonic + inversePowers[k]);
    }
    const Complex first(Trimmed(harmonic - EulerGamma()));
    Complex power(Float(1));   // d^(j-1)
    const auto term = [&](int j) {
        Float h(0);   // H_m^(j)
        for (int k = 1; k <= m; ++k) {
            inversePowers[k] = Trimmed(inversePowers[k] * Div(Float(1), Float(k)));
            h = Trimmed(h + inversePowers[k]);
        }
        const Float zeta = ZetaInteger(j);
        power = power * d;
        return power * Div(Trimmed((j % 2 == 0 ? zeta : -zeta) + h), Float(j));
    };
    // Two terms a step: at an odd j, H_m^(j) - zeta(j) is only the tail of
    // zeta beyond m, far below its neighbours, which would stop the sum there.
    const MeteredSum<Complex> l = SumConvergent(first, [&](int n, const Complex&) {
        const Complex even = term(2 * n);
        return even + term(2 * n + 1);
    });
    l.Report();
    const Complex lnZ = Ln(z);
    const Complex both = l.value * ExpM1Over(d * l.value) - lnZ * ExpM1Over(d * lnZ);
    RecordLoss(l.value, both);
    RecordLoss(lnZ, both);
    const Complex scaled = both / FloatFactorial(m);
    return m % 2 == 0 ? scaled : -scaled;
}

// log10 of the largest term of sum (-z)^n / (n! (a + n)), in doubles; the
// term n = `skipped` left out (summed with Gamma(a) beside its pole).
double LowerSeriesLargestLog10(const Complex& a, const Complex& z, double skipped = -1) {
    const double r = std::hypot(fmath::ToDouble(z.re), fmath::ToDouble(z.im));
    const double ar = fmath::ToDouble(a.re), ai = fmath::ToDouble(a.im), lr = std::log10(r);
    const double last = std::min(1e7, 2 * r + std::fabs(ar) + 10);
    double best = -HUGE_VAL, logFactorial = 0;
    for (double n = 0; n <= last; ++n) {
        if (n > 0) logFactorial += std::log10(n);
        if (n == skipped) continue;
        best = std::max(best, n * lr - logFactorial - std::log10(std::max(std::hypot(ar + n, ai), 1e-300)));
    }
    return best;
}

double Log10Modulus(const Complex& x) {
    return std::max(fmath::ApproxLog10Abs(x.re), fmath::ApproxLog10Abs(x.im));
}

// Digits a part of a result lies below 10^largest (none for a zero part).
double PartLossLog10(double largest, const Float& part) {
    return fmath::IsZero(part) ? 0 : largest - fmath::ApproxLog10Abs(part);
}

// The digits a double sum carries.
constexpr int kDoubleSumDigits = 17;

// Gamma(a, z) = (Gamma(a), or its pair beside a pole) - lower, lower = z^a
// times the series: the series cancels its largest terms, then the
// difference cancels the sum. The two together, carried through z^a,
// against each part the sum reaches go to the meter (each measured alone
// undercounts them: Gamma(-300.5, 100 + 10i)); beyond the double's digits
// it takes the fraction, off the negative axis, where that settles, else
// there is no value. `skipped`: the series term summed with Gamma(a).
Complex JudgedDifference(const Complex& result, const Complex& lower, const Complex& power, const Complex& a,
                         const Complex& z, double skipped = -1) {
    const double largest = LowerSeriesLargestLog10(a, z, skipped) + Log10Modulus(power);
    const double lost = std::max(fmath::IsZero(lower.re) ? 0 : PartLossLog10(largest, result.re),
                                 fmath::IsZero(lower.im) ? 0 : PartLossLog10(largest, result.im));
    if constexpr (kCarriesLostDigits) {
        RecordLoss(static_cast<int>(std::ceil(lost)));
    } else if (lost > kDoubleSumDigits - kDoubleResultDigits) {
        if (!(z.re > -fmath::Abs(z.im))) throw CannotBeEvaluatedError();
        ComplUpperFraction fraction(a, z);
        return Exp(-z) * power * fraction.Evaluate();
    }
    return result;
}

// Gamma(a, z) = Gamma(a) - z^a sum (-z)^n / (n! (a + n)) beside the pole
// a = -m + d: the pole's pair above, and the other terms.
Complex UpperBesidePole(int m, const Complex& a, const Complex& z) {
    const Complex minusZ = -z;
    Complex factor(Float(1)), below;   // (-z)^n / n!
    for (int n = 0; n < m; ++n) {
        below += factor / (a + Complex(Float(n)));
        factor = factor * minusZ / Float(n + 1);
    }
    factor = factor * minusZ / Float(m + 1);
    const MeteredSum<Complex> above = SumConvergent(factor / (a + Complex(Float(m + 1))), [&](int n, const Complex&) {
        factor = factor * minusZ / Float(m + 1 + n);
        return factor / (a + Complex(Float(m + 1 + n)));
    });
    above.Report();
    const Complex power = Pow(z, a);
    const Complex lower = power * (below + above.value);
    const Complex pair = PoleAndItsTerm(m, a + Complex(Float(m)), z);
    const Complex result = pair - lower;
    RecordLoss(pair, result);
    RecordLoss(lower, result);
    return JudgedDifference(result, lower, power, a, z, m);
}

// m where a lies within kPoleSplitRadius of the pole -m (not on it), else -1.
int PoleBeside(const Complex& a) {
    if (!(a.re < g_Half) || a.re < -Float(kMaxFactorialArgument)) return -1;
    const Float pole = Floor(Trimmed(g_Half - a.re));
    const Complex d = a + Complex(pole);
    if (d.IsZero() || !(Abs(d) <= Float(kPoleSplitRadius))) return -1;
    return static_cast<int>(fmath::ToDouble(pole));
}

Complex Upper(const Complex& a, const Complex& z) {
    if (z.IsZero()) {
        if (!IsPositive(a.re)) throw CannotBeEvaluatedError();
        return Complex::Of(ComplGamma(a.ToValue()));
    }
    const bool integral = a.IsReal() && IsInteger(a.re);
    const double order = fmath::ToDouble(a.re);
    if (integral && order >= 1 && order <= kLongestFiniteSum)
        return FiniteSum(static_cast<std::int64_t>(order), z);
    if (FractionConverges(a, z)) {
        // The fraction stops when its modulus settles: a part far below the
        // other keeps only the digits below the modulus that it settled,
        // which go to the meter (Gamma(2 + 1e-25 i, 1): 25 digits).
        ComplUpperFraction fraction(a, z);
        const Complex value = fraction.Evaluate();
        const Float modulus = fmath::Max(fmath::Abs(value.re), fmath::Abs(value.im));
        RecordLoss(Complex(IsZero(value.re) ? Float(0) : modulus, IsZero(value.im) ? Float(0) : modulus), value);
        return Exp(-z) * Pow(z, a) * value;
    }
    if (integral && order <= 0) {
        if (order < -kMaxFactorialArgument) throw CannotBeEvaluatedError();
        return AtNonPositiveInteger(static_cast<std::int64_t>(-order), z);
    }
    if (const int m = PoleBeside(a); m >= 0) return UpperBesidePole(m, a, z);
    ComplLowerSeries series(a, z);
    const Complex power = Pow(z, a);
    const Complex lower = power * series.Evaluate();
    const Complex gamma = GammaComplex(a);
    const Complex result = gamma - lower;
    RecordLoss(gamma, result);
    return JudgedDifference(result, lower, power, a, z);
}

}  // namespace

Value ComplIGamma(const Value& a, const Value& x) {
    const Complex ca = Complex::Of(a), cx = Complex::Of(x);
    if (ca.IsReal() && cx.IsReal() && IsPositive(ca.re) && !IsNegative(cx.re)) return Value(IGamma(ca.re, cx.re));
    return Upper(ca, cx).ToValue();
}

Value ComplIGammaR(const Value& a, const Value& x) {
    const Complex ca = Complex::Of(a), cx = Complex::Of(x);
    if (ca.IsReal() && IsNonPositiveInteger(ca.re)) return Value(Float(0));
    if (ca.IsReal() && cx.IsReal() && IsPositive(ca.re) && !IsNegative(cx.re)) return Value(IGammaR(ca.re, cx.re));
    return (Upper(ca, cx).ToValue() / ComplGamma(a));
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
