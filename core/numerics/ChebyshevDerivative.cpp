// The n-th derivative from the Chebyshev interpolant of N = n + extra
// samples on [x0 - h, x0 + h]: f^(n)(x0) = n!/h^n sum c_j [t^n] T_j.
//
// Method by region of the step h:
// - too wide (the interpolant's last coefficients not small: a singularity,
//   a kink or a period inside the interval): shrink by up to 1000 at once;
// - resolved, the error of the fit's last coefficients of the order's parity
//   above the target: shrink by the factor the error's power of h predicts;
// - the rounding of the samples (a Value's 101 digits, a double's 16)
//   dominates: grow once where nothing was shrunk yet, else stop.
// A step is taken when its own estimate is below 10^-32 of the derivative
// (the arbitrary-precision build) and it agrees with the step before to
// 10^-28; elsewhere the best step's digits are kept, rounded to those the
// estimate says are right. Typical cost: two or three steps of n + 16
// samples (n + 6 in the double build).
#include "ChebyshevDerivative.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "Constants.h"
#include "NumberTraits.h"
#include "FunctionalErrors.h"
#include "Host.h"
#include "specfun/framework/WorkingNumber.h"
#include "specfun/gamma/GammaFunctions.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

using SpecFunctions::DecimalExponent;
using SpecFunctions::Rnd;

constexpr bool kAP = fmath::kArbitraryPrecision;
// log10 of a sample's relative rounding: a Value's digits, a double's unit
// roundoff.
constexpr double kSampleRoundingLog10 = kAP ? -kValuePlaces : -15.95;
// Relative error a step's own estimate must reach (the console shows up to
// 28 digits).
constexpr double kTargetLog10 = kAP ? -32 : -15;
// Two steps are consistent when they differ by at most this many times the
// sum of their estimates: the wider step's estimate held, so the narrower
// one's is believed.
constexpr double kConsistencyLog10 = 1;
// The last coefficients against the largest varying one: above this the
// samples do not resolve the function.
constexpr double kResolvedLog10 = kAP ? -12 : -5;
// A derivative below the samples' rounding is 0 when that rounding lies this
// far below the derivative the samples could show.
constexpr double kZeroLog10 = kAP ? -32 : -8;
// Unresolved steps whose roughness (log10Unresolved) stays within this and
// below kRoughLog10 for kRoughSteps steps in a row: no derivative.
// (A step too wide for a smooth function shows a roughness that changes
// from step to step; a kink or a jump looks the same at every scale.)
constexpr double kSameRoughnessLog10 = 0.01;
constexpr double kRoughLog10 = -0.3;
constexpr int kRoughSteps = 3;
// A zero derivative shows at a step this close to the widest.
constexpr double kWidestShare = 4;
// Last coefficients this far below the samples, unchanged over the steps,
// are the rounding of the function's own values (a kernel that keeps fewer
// digits than a Value), not a kink.
constexpr double kCoarseRoundingLog10 = kAP ? -15 : -8;
// Fewest digits a result keeps; fewer is a refusal.
constexpr int kMinDigits = kAP ? 10 : 3;
// A step whose rounding dominates is widened while its relative error is
// above this (a double's samples cannot reach the target: its rounding
// grows with the wider step's samples).
constexpr double kGrowAboveLog10 = kAP ? kTargetLog10 : -kMinDigits;
constexpr int kMaxSteps = 40;
constexpr double kShrink = 0.25;
// The step that confirms one whose rounding already dominates.
constexpr double kConfirmShrink = 0.5;
constexpr double kFastShrink = 1e-4;
// The power of h the fit's tail falls with at least (its last term is
// c_j / h^n, j = n + extra - 2 or - 1).
constexpr int kTailPower = kDerivativeExtraPoints - 2;
// Coefficients that fall by less than this (log10) over the interpolant do
// not decay at all.
constexpr double kNoDecayLog10 = -3;
// A step is given up below |x0| (1 at zero) times this: the points keep a
// few digits inside the interval.
constexpr double kPlacementFloorLog10 = kSampleRoundingLog10 + 3;
// Orders of magnitude the coefficients' rounding may stand above a sample's.
constexpr double kRoundingMargin = 3;
constexpr double kNoLog10 = -1e300;

double Log10Of(const Float& x) { return fmath::IsZero(x) ? kNoLog10 : fmath::ApproxLog10Abs(x); }

// cos(pi m / (2 count)) for m = 0 .. 4 count - 1. These are all the cosines
// the method needs: pi (k - 0.5) j / count is pi ((2k - 1) j mod 4 count) /
// (2 count) up to whole turns. Only m <= count are computed; the rest follow
// from cos(pi - a) = -cos(a) and cos(2 pi - a) = cos(a), so points and
// weights are exactly symmetric.
class CosineTable {
public:
    explicit CosineTable(int count) : m_period(4 * count), m_values(4 * count) {
        const Float denominator(2 * count);
        for (int m = 0; m <= count; ++m) {
            // a few guard digits beyond a Value's, not all of pi's
            const Float angle = Rnd(g_Pi * Float(m) / denominator, kValueDigits + 10);
            m_values[m] = Rnd(fmath::Cos(angle), kValueDigits);
        }
        for (int m = count + 1; m <= 2 * count; ++m) m_values[m] = -m_values[2 * count - m];
        for (int m = 2 * count + 1; m < 4 * count; ++m) m_values[m] = m_values[4 * count - m];
    }
    // cos(pi (k - 0.5) j / count)
    const Float& At(int k, int j) const {
        return m_values[static_cast<int>((static_cast<long long>(2 * k - 1) * j) % m_period)];
    }

private:
    int m_period;
    std::vector<Float> m_values;
};

// The table for a sample count, made once per thread.
const CosineTable& CosinesFor(int count) {
    thread_local std::vector<std::unique_ptr<CosineTable>> tables(kMaxDerivativeOrder + kDerivativeExtraPoints + 1);
    std::unique_ptr<CosineTable>& table = tables[count];
    if (!table) table = std::make_unique<CosineTable>(count);
    return *table;
}

// [t^n] T_j for j < count (exact integers on MAPM numbers), by
// T_{j+1} = 2t T_j - T_{j-1} on the coefficients up to t^n.
std::vector<Float> PowerCoefficients(int count, int n) {
    std::vector<Float> before(n + 1, Float(0)), current(n + 1, Float(0)), next(n + 1);
    std::vector<Float> a(count);
    before[0] = 1;   // T_0
    current[1] = 1;  // T_1 (n >= 1)
    a[0] = before[n];
    a[1] = current[n];
    for (int j = 2; j < count; ++j) {
        next[0] = -before[0];
        for (int k = 1; k <= n; ++k) next[k] = current[k - 1] + current[k - 1] - before[k];
        a[j] = next[n];
        before.swap(current);
        current.swap(next);
    }
    return a;
}

// One step: the derivative, its own error estimate (log10, absolute) and
// what decides the next step.
struct Step {
    Float value = 0;
    double log10Error = kNoLog10;   // the fit's tail and the rounding
    double log10Tail = kNoLog10;    // the last coefficient of the order's parity
    double log10Noise = kNoLog10;   // the samples' rounding (values and points)
    double log10Scale = kNoLog10;   // n!/h^n times the largest sample
    double log10Unresolved = 0;     // last coefficients over the largest varying one
    double log10LastOverSamples = 0;   // last coefficients over the largest sample
    bool resolved = false;
};

class DerivativeSearch {
public:
    DerivativeSearch(gsl_function& f, const Float& x0, int n)
        : m_f(f), m_x0(x0), m_n(n), m_count(n + kDerivativeExtraPoints), m_cosines(CosinesFor(m_count)),
          m_powers(PowerCoefficients(m_count, n)), m_y(m_count), m_c(m_count), m_even(m_count / 2),
          m_odd(m_count / 2) {
        double sum = 0;
        for (const Float& a : m_powers) sum += std::fabs(fmath::ToDouble(a));
        m_log10PowerSum = std::log10(sum);
        m_log10Factorial = SpecFunctions::LnGammaOfDouble(n + 1.0) / std::log(10.0);
    }

    // The samples at step h; false (the failure kept) where one cannot be
    // evaluated.
    bool Sample(const Float& h) {
        for (int k = 1; k <= m_count; ++k) {
            try {
                m_y[k - 1] = m_f.Evaluate(Rnd(m_x0 + h * m_cosines.At(k, 1), kValueDigits));
            } catch (const Error&) {
                m_failure = std::current_exception();
                return false;
            }
            CheckCancelled();
        }
        return true;
    }
    // The function's own values are rounded coarser than a Value: their
    // rounding is what the last coefficients show.
    void RaiseRounding(double log10Rounding) { m_log10Rounding = std::max(m_log10Rounding, log10Rounding); }
    bool RoundingRaised() const { return m_log10Rounding > kSampleRoundingLog10; }
    bool SamplesAreEqual() const {
        for (const Float& v : m_y)
            if (v != m_y[0]) return false;
        return true;
    }
    [[noreturn]] void RethrowFailure() const { std::rethrow_exception(m_failure); }

    Step Fit(const Float& h) {
        const Float countF(m_count);
        Float largest = 0;
        for (const Float& v : m_y) largest = std::max(largest, fmath::Abs(v));
        // the points are symmetric and so are the cosines (exactly): each
        // coefficient sums the mirrored pairs
        const int half = m_count / 2;
        for (int k = 0; k < half; ++k) {
            m_even[k] = m_y[k] + m_y[m_count - 1 - k];
            m_odd[k] = m_y[k] - m_y[m_count - 1 - k];
        }
        for (int j = 0; j < m_count; ++j) {
            const std::vector<Float>& pairs = j % 2 == 0 ? m_even : m_odd;
            Float sum = 0;
            for (int k = 0; k < half; ++k) sum += pairs[k] * m_cosines.At(k + 1, j);
            if (m_count % 2 == 1 && j % 2 == 0) sum += m_y[half] * m_cosines.At(half + 1, j);
            m_c[j] = j == 0 ? sum / countF : (sum + sum) / countF;
            CheckCancelled();
        }
        Step s;
        Float b = 0, slope = 0, varying = 0;
        for (int j = 0; j < m_count; ++j) {
            if ((j - m_n) % 2 == 0) b += m_c[j] * m_powers[j];
            if (j > 0) {
                slope += fmath::Abs(m_c[j]) * Float(static_cast<long long>(j) * j);
                varying = std::max(varying, fmath::Abs(m_c[j]));
            }
        }
        const double log10Scale = m_log10Factorial - m_n * fmath::ApproxLog10Abs(h);
        s.value = b;
        for (int q = 1; q <= m_n; ++q) s.value = (s.value * Float(q)) / h;
        s.log10Scale = Log10Of(largest) + log10Scale;

        // the fit's tail: twice its last term of the order's parity (a term
        // that vanishes by chance is caught by the next step's agreement)
        const int last = (m_count - 1 - m_n) % 2 == 0 ? m_count - 1 : m_count - 2;
        s.log10Tail = Log10Of(fmath::Abs(m_c[last] * m_powers[last])) + std::log10(2.0) + log10Scale;

        // the rounding: each sample's value and the rounding of its point
        // times the slope (Markov's bound sum j^2 |c_j| / h)
        const double log10Sample =
            std::max(Log10Of(largest), Log10Of(m_x0) + Log10Of(slope) - fmath::ApproxLog10Abs(h));
        s.log10Noise = std::log10(4.0) + m_log10PowerSum + log10Sample + m_log10Rounding + log10Scale;
        s.log10Error = std::max(s.log10Tail, s.log10Noise);

        // resolved: the last coefficients of both parities, where they stand
        // above the rounding, far below the largest varying one
        const double log10Last = Log10Of(std::max(fmath::Abs(m_c[m_count - 1]), fmath::Abs(m_c[m_count - 2])));
        s.log10Unresolved = log10Last - Log10Of(varying);
        s.log10LastOverSamples = log10Last - Log10Of(largest);
        s.resolved = s.log10LastOverSamples < m_log10Rounding + kRoundingMargin ||
                     s.log10Unresolved <= kResolvedLog10;
        return s;
    }

private:
    gsl_function& m_f;
    const Float& m_x0;
    int m_n;
    int m_count;
    const CosineTable& m_cosines;
    std::vector<Float> m_powers;
    std::vector<Float> m_y, m_c;
    std::vector<Float> m_even, m_odd;   // y_k + y_mirror, y_k - y_mirror
    double m_log10PowerSum = 0;
    double m_log10Factorial = 0;
    double m_log10Rounding = kSampleRoundingLog10;
    std::exception_ptr m_failure;
};

Float PowerOfTen(double log10) { return Float(std::pow(10.0, log10)); }

// x to `digits` significant digits.
Float RoundToDigits(const Float& x, int digits) {
    if constexpr (kAP) {
        return Rnd(x, digits);
    } else {
        char text[40];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, fmath::ToDouble(x));
        return std::strtod(text, nullptr);
    }
}

}  // namespace

Float ChebyshevDerivative(gsl_function& f, const Float& x0, long long order) {
    if (order < 0 || order > kMaxDerivativeOrder) ThrowDerivativeOrder(kMaxDerivativeOrder);
    if (order == 0) return f.Evaluate(x0);

    const int n = static_cast<int>(order);
    DerivativeSearch search(f, x0, n);

    const double log10Scale = fmath::IsZero(x0) ? 0.0 : fmath::ApproxLog10Abs(x0);
    // Steps start at |x0| / 4 and grow up to max(|x0|, 1) / 4, wider for
    // high orders (the n-th Taylor term of a function varying on a unit
    // scale stands out of the rounding only on a step growing with n).
    const Float largestStep =
        Rnd((fmath::IsZero(x0) || fmath::Abs(x0) < Float(1) ? Float(0.25) : fmath::Abs(x0) / Float(4)) *
                Float(std::max(1.0, n / 4.0)), kValueDigits);
    Float h = fmath::IsZero(x0) ? Float(0.25) : fmath::Abs(x0) / Float(4);
    const double placementFloor = log10Scale + kPlacementFloorLog10;

    bool havePrevious = false, shrunk = false, everResolved = false, determined = false;
    int roughSteps = 0;
    double roughness = 0, lastOverSamples = 0;
    int noiseLimitedSteps = 0;
    Float previous = 0, lastStep = h;
    double previousLog10Error = 0;
    bool previousResolved = false;
    Step best, last;
    double bestLog10Quality = 1e300;   // log10 of the relative error bound
    for (int step = 0; step < kMaxSteps; ++step) {
        if (!search.Sample(h)) {
            // keep the samples on x0's side of zero, then shrink
            const Float insideSide = fmath::Abs(x0) / Float(16);
            h = (!fmath::IsZero(x0) && h > insideSide) ? insideSide : h / Float(16);
            havePrevious = false;
            shrunk = true;
            if (fmath::ApproxLog10Abs(h) < placementFloor) search.RethrowFailure();
            continue;
        }
        last = search.Fit(h);
        lastStep = h;
        const double log10Value = Log10Of(last.value);
        const double log10RelError = last.log10Error - log10Value;
        double log10RelDiff = 1e300;
        bool consistent = false;
        if (havePrevious) {
            const double log10Diff = Log10Of(last.value - previous);
            log10RelDiff = log10Diff - log10Value;
            const double log10Errors = std::max(previousLog10Error, last.log10Error) + std::log10(2.0);
            // (only a step that knew some digits can vouch for the next)
            consistent = previousResolved && previousLog10Error < Log10Of(previous) &&
                         log10Diff <= log10Errors + kConsistencyLog10;
        }
        previous = last.value;
        previousLog10Error = last.log10Error;
        previousResolved = last.resolved;
        havePrevious = true;
        everResolved = everResolved || last.resolved;
        // a roughness that stays put while the step shrinks by orders of
        // magnitude is a kink or a jump, not a step too wide
        const double previousOverSamples = lastOverSamples;
        lastOverSamples = last.resolved ? 0.0 : last.log10LastOverSamples;
        if (last.resolved) {
            roughSteps = 0;
        } else {
            if (last.log10Unresolved > kRoughLog10 ||
                (roughSteps > 0 && std::fabs(last.log10Unresolved - roughness) > kSameRoughnessLog10))
                roughSteps = 0;
            if (roughSteps == 0) roughness = last.log10Unresolved;
            // last coefficients far below the samples, the same at two
            // steps, are the samples' own rounding
            if (last.log10LastOverSamples <= kCoarseRoundingLog10 &&
                std::fabs(last.log10LastOverSamples - previousOverSamples) <= kSameRoughnessLog10) {
                search.RaiseRounding(last.log10LastOverSamples + kRoundingMargin);
                roughSteps = 0;
                shrunk = false;
                havePrevious = false;
                continue;
            }
            if (last.log10Unresolved <= kRoughLog10 && ++roughSteps >= kRoughSteps) ThrowNoDerivative(n);
        }

        if (last.resolved) {
            determined = determined || log10RelError < 0;
            if (consistent && log10RelError <= kTargetLog10) return last.value;
            const double quality = consistent ? log10RelError : std::max(log10RelError, log10RelDiff);
            if (quality < bestLog10Quality) {
                bestLog10Quality = quality;
                best = last;
            }
        }

        const double log10Wanted = log10Value + kTargetLog10;
        if (!last.resolved) {
            // no decay at all: the interval holds far more than the samples see
            const double factor = last.log10Unresolved > kNoDecayLog10
                                      ? kFastShrink
                                      : std::pow(10.0, (kResolvedLog10 - last.log10Unresolved) / kTailPower) / 2;
            h *= Float(std::clamp(factor, kFastShrink, kShrink));
            shrunk = true;
        } else if (last.log10Noise >= last.log10Tail && last.log10Noise > log10Wanted) {
            // the rounding dominates: a wider step, where none was narrowed
            // and this one knows too few digits
            if (!shrunk && h < largestStep && log10RelError > kGrowAboveLog10) {
                // up to where the rounding reaches the target, or where a
                // real tail of the fit (growing as h^kTailPower) meets it
                double growth = log10Value > last.log10Noise ? (last.log10Noise - log10Wanted) / n + 0.6 : 8.0;
                if (last.log10Tail > last.log10Noise)
                    growth = std::min(growth, (last.log10Noise - last.log10Tail) / (kTailPower + n));
                if (growth >= std::log10(2.0)) {
                    h = std::min(largestStep, h * PowerOfTen(growth));
                    continue;
                }
            }
            // one more narrower step while the disagreement dominates
            if (++noiseLimitedSteps >= 2 || consistent) break;
            h *= Float(kConfirmShrink);
        } else {
            // the fit's error falls as h^kTailPower, the rounding grows as
            // h^-n: the step that reaches the target, or failing that the
            // one where both meet
            const double toTarget = (log10Wanted - last.log10Tail) / kTailPower;
            const double toBalance = (last.log10Noise - last.log10Tail) / (kTailPower + n);
            const double factor = std::pow(10.0, std::max(toTarget, toBalance)) / 2;
            h *= Float(std::clamp(factor, kFastShrink, kShrink));
            shrunk = true;
        }
        if (fmath::ApproxLog10Abs(h) < placementFloor) break;
    }

    if (bestLog10Quality <= -kMinDigits) {
        const int digits = static_cast<int>(std::floor(-bestLog10Quality));
        return RoundToDigits(best.value, std::min(digits, kValueDigits));
    }
    // Below the rounding at every step up to the widest: 0 where the samples
    // (at a Value's digits) see x0 itself
    // (x0 = 0, a constant where the samples are, or a last step within
    // x0's own scale), else the derivative may be any size the rounding
    // hides (cos beside zero in a double).
    // (Samples rounded coarser than a Value hide too much to tell 0.)
    const bool seesX0 = (fmath::IsZero(x0) || search.SamplesAreEqual() || lastStep <= fmath::Abs(x0)) &&
                        !search.RoundingRaised();
    const bool widest = lastStep * Float(kWidestShare) >= largestStep;
    if (!determined && last.resolved && last.log10Error <= last.log10Scale + kZeroLog10 && seesX0 && widest)
        return Float(0);
    ThrowDerivativeLost(n);
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
