// The quantile search and its first estimates.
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
// Estimate: the normal tail by Abramowitz-Stegun 26.2.23 (4.5e-4), then
// Newton steps on the double's erfc.
#include "specfun/framework/QuantileSearch.h"

#include <cmath>

#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

constexpr int kMaxQuantileSteps = 400;
// Where the probability's own rounding limits the steps: a step below
// 10^-(settled digits - this) that no longer halves ends the search (the
// double build's probabilities keep a digit less of theirs).
constexpr int kRoundingStepDigits = fmath::kKernelRoundingStepDigits;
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
    static const Float largest = fmath::KeptForProcess(Float(kLargestStep));
    static const Float sixteen = fmath::KeptForProcess(Float(16));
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
            else next = Trimmed(Sqrt(lo) * Sqrt(hi));   // (lo hi may leave a double's range)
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

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
