// The distributions' quantile search and its first estimates.
//
// Search: Newton's method on u = ln x and ln P(x), whose slope is
// x f(x) / P(x). Against ln x the tails of the families are nearly straight
// (power laws, x^2 for the normal), so a first estimate good to a few digits
// settles in three or four steps: the estimate's ~15 digits (normal) or 2-3
// digits (gamma, t, F) double each step. A step that leaves the bracket, or
// moves by more than a factor e^3, is replaced by a factor of 16 towards the
// open end, or the bracket's geometric mean. The stop is a relative step of
// the root width of the working digits (1e-33 at the default 45, 4.5e-16 in
// a double); where the probability's own rounding limits the steps, a step
// 5 digits above that (a double's 4) that no longer halves ends the search
// as well.
// Estimates: the normal tail by Abramowitz-Stegun 26.2.23 (4.5e-4), then
// Newton steps on the double's erfc; the gamma quantile by Wilson-Hilferty,
// bounded below by the small-x form P = x^k / Gamma(k + 1) and in the far
// upper tail by Q = x^(k-1) e^-x / Gamma(k).
// Terms: Loader's saddle-point forms,
//   b(x; n, p) = e^(-stirlerr(x) - stirlerr(n-x) + stirlerr(n)
//                  - bd0(x, np) - bd0(n-x, nq)) / sqrt(2 pi x (n-x) / n),
//   pois(x; l) = e^(-stirlerr(x) - bd0(x, l)) / sqrt(2 pi x),
// stirlerr(n) = ln Gamma(n+1) - (n + 1/2) ln n + n - ln(2 pi)/2 (Stirling's
// series from 25 on), bd0(x, m) = x ln(x/m) + m - x (a series beside
// x = m): no large logarithms cancel, so the double build keeps its digits
// for large parameters too.
#include "specfun/distributions/DistributionSupport.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace Distributions {

using namespace SpecFunctions;

namespace {

constexpr int kMaxQuantileSteps = 400;
// Where the probability's own rounding limits the steps: a step below
// 10^-(settled digits - this) that no longer halves ends the search (the
// double build's probabilities keep a digit less of theirs).
constexpr int kRoundingStepDigits = kArbitraryPrecision ? 5 : 4;
// Largest Newton step taken as it is, in ln x.
constexpr double kLargestStep = 3.0;

}  // namespace

Float SolveQuantile(IProbability& f, const Float& y, bool increasing, double estimate) {
    const double lnEstimate = std::isfinite(estimate) && estimate > 0 ? std::log(estimate) : 0.0;
    return SolveQuantileFromLn(f, y, increasing, lnEstimate);
}

Float SolveQuantileFromLn(IProbability& f, const Float& y, bool increasing, double lnEstimate) {
    const Float lnY = Ln(y);
    const Float& tolerance = RootRelativeWidth();
    const int settledExponent = -(SeriesSettledDigits() - kRoundingStepDigits);
    static const Float largest(kLargestStep);
    static const Float sixteen(16);
    Float lo(0), hi(0);   // 0: that end is still open
    Float x = std::isfinite(lnEstimate) && std::fabs(lnEstimate) < fmath::kMaxExpArgument
                  ? Exp(Float(lnEstimate)) : Float(1);
    if (!IsPositive(x)) x = Float(1);
    Float previousStep(0);
    bool newtonBefore = false;
    LoopGuard guard(kMaxQuantileSteps);
    for (;;) {
        guard.Step();
        const Float probability = f.Probability(x);
        Float r;   // ln P(x) - ln y
        bool below;  // x lies below the quantile
        if (IsPositive(probability)) {
            r = Trimmed(Ln(probability) - lnY);
            if (IsZero(r)) return x;
            below = IsNegative(r) == increasing;
        } else {
            below = increasing;
        }
        if (below) lo = x;
        else hi = x;

        Float next;
        bool newton = false;
        Float step;
        if (IsPositive(probability)) {
            const Float density = f.Density(x);
            if (IsPositive(density)) {
                // d ln P / d ln x = +-x f / P.
                step = Div(r * probability, (x * density));
                if (increasing) step = -step;
                // A step below the tolerance is the answer, also where x * e^step
                // rounds back to x, the end of the bracket just set.
                if (fmath::Abs(step) <= tolerance) return x;
                if (fmath::Abs(step) <= largest) {
                    next = Trimmed(x * Exp(step));
                    newton = next > lo && (IsZero(hi) || next < hi);
                }
            }
        }
        if (!newton) {
            if (IsZero(hi)) next = x * sixteen;
            else if (IsZero(lo)) next = Div(hi, sixteen);
            else next = Trimmed(Sqrt(lo * hi));
        }
        if (newton) {
            const Float size = fmath::Abs(step);
            if (size <= tolerance) return next;
            if (newtonBefore && DecimalExponent(size) < settledExponent && size + size >= previousStep) return next;
            previousStep = size;
        }
        newtonBefore = newton;
        if (!IsZero(lo) && !IsZero(hi) && hi - lo <= tolerance * hi) return next;
        // A double's search past its range: no value.
        x = fmath::Finite(next);
    }
}

Float StirlingError(const Float& n) {
    if (n < Float(kStirlingFrom)) {
        return Trimmed(LnGamma(n + Float(1)) - (n + g_Half) * Ln(n) + n - g_Ln2Pi * g_Half);
    }
    // sum B_2k / (2k (2k-1) n^(2k-1)).
    const Float inverse = Div(Float(1), n);
    const Float inverseSquare = Trimmed(inverse * inverse);
    Float power = inverse, sum(0);
    for (const Float& coefficient : StirlingCoefficients()) {
        const Float term = Trimmed(coefficient * power);
        sum += term;
        if (Converged(term, sum)) break;
        power = Trimmed(power * inverseSquare);
    }
    return Trimmed(sum);
}

Float Deviance(const Float& x, const Float& m) {
    const Float difference = x - m;
    const Float total = x + m;
    static const Float near(0.1);
    if (fmath::Abs(difference) >= Trimmed(near * total)) return Trimmed(x * Ln(Div(x, m)) + m - x);
    // (x - m) v + 2x (v^3/3 + v^5/5 + ...), v = (x - m) / (x + m).
    const Float v = Div(difference, total);
    const Float vv = Trimmed(v * v);
    Float sum = Trimmed(difference * v);
    Float power = Trimmed((x + x) * v);
    LoopGuard guard(kMaxSeriesTerms);
    for (int j = 1;; ++j) {
        guard.Step();
        power = Trimmed(power * vv);
        const Float term = Div(power, Float(2 * j + 1));
        sum += term;
        if (Converged(term, sum)) return Trimmed(sum);
    }
}

Float BinomialTerm(const Float& x, const Float& n, const Float& p, const Float& q) {
    if (IsZero(x)) return Exp(Trimmed(n * (p < q ? Log1p(-p) : Ln(q))));
    if (x == n) return Exp(Trimmed(n * Ln(p)));
    const Float rest = n - x;
    const Float exponent = StirlingError(n) - StirlingError(x) - StirlingError(rest) -
                           Deviance(x, Trimmed(n * p)) - Deviance(rest, Trimmed(n * q));
    const Float lnSpread = Trimmed(g_Ln2Pi + Ln(x) + Log1p(-Div(x, n)));
    return Exp(Trimmed(exponent - lnSpread * g_Half));
}

Float PoissonTerm(const Float& x, const Float& lambda) {
    if (IsZero(x)) return Exp(-lambda);
    const Float lnSpread = Trimmed(g_Ln2Pi + Ln(x));
    return Exp(Trimmed(-StirlingError(x) - Deviance(x, lambda) - lnSpread * g_Half));
}

Float ExpM1(const Float& x) {
    if constexpr (kArbitraryPrecision) {
        if (fmath::Abs(x) >= g_Half) return Trimmed(Exp(x) - Float(1));
        // x + x^2/2! + ...: at most 60 terms below 1/2.
        Float term = x, sum = x;
        for (int n = 2;; ++n) {
            term = Div(term * x, Float(n));
            sum += term;
            if (Converged(term, sum)) return Trimmed(sum);
        }
    } else {
        return Float(std::expm1(fmath::ToDouble(x)));
    }
}

Float Log1p(const Float& x) {
    if (WorkDigits() <= kDefaultWorkDigits) return Trimmed(fmath::Log1p(x));
    return Ln1pW(x, WorkDigits());
}

Float Located(const Float& location, const Float& offset) {
    const Float sum = Trimmed(location + offset);
    if constexpr (kArbitraryPrecision) {
        // Only two non-zero pieces cancel.
        if (!IsZero(location) && !IsZero(offset)) {
            const int larger = std::max(DecimalExponent(location), DecimalExponent(offset));
            RecordLoss(IsZero(sum) ? WorkDigits() : larger - DecimalExponent(sum));
        }
    }
    return sum;
}

double LnAsDouble(const Float& x) { return fmath::ToDouble(Ln(x)); }

double NormalTailEstimate(double lnQ) {
    const double t = std::sqrt(-2.0 * lnQ);
    double z = t - (2.515517 + t * (0.802853 + t * 0.010328)) / (1.0 + t * (1.432788 + t * (0.189269 + t * 0.001308)));
    if (lnQ < -700.0) return z;
    // Newton on ln Q(z): d ln Q / dz = -phi(z) / Q(z).
    const double invSqrt2 = 0.70710678118654752440;
    const double invSqrt2Pi = 0.39894228040143267794;
    for (int i = 0; i < 3; ++i) {
        const double q = 0.5 * std::erfc(z * invSqrt2);
        const double density = invSqrt2Pi * std::exp(-0.5 * z * z);
        if (!(q > 0.0) || !(density > 0.0)) break;
        z += (std::log(q) - lnQ) * q / density;
    }
    return z;
}

double GammaQuantileLnEstimate(double k, double lnP, double lnQ) {
    // Below: P(k, x) <= x^k / Gamma(k + 1).
    const double lnLower = (lnP + std::lgamma(k + 1.0)) / k;
    const double z = lnP < lnQ ? -NormalTailEstimate(lnP) : NormalTailEstimate(lnQ);
    const double c = 1.0 / (9.0 * k);
    const double cube = 1.0 - c + z * std::sqrt(c);
    double x = cube > 0.0 ? k * cube * cube * cube : 0.0;
    if (lnQ < -5.0) {
        // Far upper tail: x = -ln q + (k - 1) ln x - ln Gamma(k), twice.
        double tail = std::fmax(x, 1.0);
        for (int i = 0; i < 2; ++i) tail = -lnQ + (k - 1.0) * std::log(tail) - std::lgamma(k);
        if (tail > x) x = tail;
    }
    return x > 0.0 ? std::fmax(std::log(x), lnLower) : lnLower;
}

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
