// The n-th derivative from the Chebyshev interpolant of N >= n + extra
// samples on [x0 - h, x0 + h]: f^(n)(x0) = n!/h^n sum c_j [t^n] T_j.
// Where the function ends at x0, on [x0, x0 + 2h] (or [x0 - 2h, x0]):
// f^(n)(x0) = 1/h^n sum c_j T_j^(n)(-1) (or (1)).
//
// Method by region of the step h (x0 inside the domain; where the function
// ends at x0, OneSidedDerivative):
// - too wide (the interpolant's last coefficients not small: a singularity,
//   a kink or a period inside the interval): shrink by up to 1000 at once;
// - resolved, the error of the fit's last coefficients of the order's parity
//   above the target: shrink by the factor the error's power of h predicts;
// - the rounding of the samples (a Value's 101 digits, a double's 16)
//   dominates: grow once where nothing was shrunk yet, else stop.
// A step is taken when its own estimate is below 10^-32 of the derivative
// (the arbitrary-precision build) and it agrees with the step before to
// 10^-28; elsewhere the best step's digits are kept, rounded to those the
// estimate says are right. Typical cost: two or three steps of n + 16 or 17
// samples (n + 6 or 7 in the double build).
//
// Beside an end of the domain the step first shrinks (by 10^-3, then widened
// by 4 while it can be) to one whose ends both lie inside; where none can be
// placed above the floor, the function goes on one unit of x0's last digit
// away (lost in rounding) or ends at x0 (one-sided fits). Fits that look like
// a kink at every step: the one-sided interpolants' derivatives of every
// order up to n on both sides over steps shrinking by 16; a gap between the
// sides that keeps its size is no derivative, gaps that fall to the rounding
// or like a power of the step leave the limit of the two sides' mean (0
// below the rounding; extrapolated by Aitken over a power of the step).
// Beside the bottom of the number's range the steps stay where h^n is a
// number with 2000 digits to spare.
//
// The first search (arbitrary precision) runs at 48 + 2n digits: a nonzero
// derivative it knows to all 32 digits sought, at a step of at most 1, is
// taken (the fit's exact products cost the square of the digits); anything
// else is sought again as below, at a Value's digits.
//
// Samples with a bound of their rounding (the expression's real program,
// where it takes the expression) come first. By the digits the first
// search at a Value's digits leaves:
// - all 32 sought: taken (a periodic part a step wider than 1 may hide
//   below the rounding is sought once more from a step of 1/4);
// - fewer, none, or a kink seen: the search again with such samples at 2,
//   4 and 8 times a Value's digits (from |x0|'s digits plus a Value's),
//   the one knowing the most digits kept (a kink gives way to all 32);
// - a 0 below the rounding: kept where one fit of samples at 4 times the
//   digits on its step still shows 0, else sought as above;
// - still short: the Value samples once more with the special functions'
//   kernels at a Value's digits (their default ones may round the change
//   over any step away: erf(x) beside 12, besj0(x) beside 0); where the
//   first search's samples were Values this comes before the wide ones,
//   which take the special functions by their kernels at their digits.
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
#include "specfun/framework/ThreadCache.h"
#include "specfun/framework/WorkingNumber.h"
#include "specfun/gamma/GammaFunctions.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

using SpecFunctions::DecimalExponent;
using SpecFunctions::Rnd;

// Relative error a step's own estimate must reach (the console shows up to
// 28 digits).
constexpr double kTargetLog10 = fmath::PerBuild(-32, -15);
// Two steps are consistent when they differ by at most this many times the
// sum of their estimates: the wider step's estimate held, so the narrower
// one's is believed.
constexpr double kConsistencyLog10 = 1;
// The last coefficients against the largest varying one: above this the
// samples do not resolve the function.
constexpr double kResolvedLog10 = fmath::PerBuild(-12, -5);
// A derivative below the samples' rounding is 0 when that rounding lies this
// far below the derivative the samples could show.
constexpr double kZeroLog10 = fmath::PerBuild(-32, -8);
// Unresolved steps whose roughness (log10Unresolved) stays below
// kRoughLog10 and within kSameLevelLog10, and whose coefficients keep their
// shape (each over the largest, within kSameShape), for kRoughSteps steps
// in a row: no derivative. (A step too wide for a smooth function, or samples
// sparser than its period, change shape from step to step; a kink or a
// jump looks the same at every scale.)
constexpr double kSameShape = 0.01;
constexpr int kShapeDigits = 6;
// Two levels (log10) this close are the same.
constexpr double kSameLevelLog10 = 0.01;
constexpr double kRoughLog10 = -0.3;
constexpr int kRoughSteps = 3;
// Samples vary visibly when their largest varying coefficient stands this
// far above their rounding.
constexpr double kVisibleVariationLog10 = fmath::PerBuild(10, 3);
// A zero derivative shows at a step this close to the widest.
constexpr double kWidestShare = 4;
// Last coefficients this far below the samples, unchanged over the steps,
// are the rounding of the function's own values (a kernel that keeps fewer
// digits than a Value), not a kink.
constexpr double kCoarseRoundingLog10 = fmath::PerBuild(-15, -8);
// Fewest digits a result keeps; fewer is a refusal.
constexpr int kMinDigits = fmath::PerBuild(10, 3);
// A step whose rounding dominates is widened while its relative error is
// above this (a double's samples cannot reach the target: its rounding
// grows with the wider step's samples).
constexpr double kGrowAboveLog10 = fmath::PerBuild<double>(kTargetLog10, -kMinDigits);
constexpr int kMaxSteps = 40;
// A wide search may shrink from |x0| down to its placement floor at the
// fastest shrink (10^-4 a step): this many more steps per 4 of its digits.
constexpr int kWideStepsPerFourDigits = 1;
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
// The coefficients past the order a tail must fall from, and how far above
// vouched rounding a flat tail is an aliased part of the function.
constexpr int kFlatSpan = 4;
constexpr double kAliasAboveRoundingLog10 = 20;
// The one-sided steps shrink by this factor; ratios of their differences
// this close (log10, relative) are one ratio.
constexpr double kOneSidedShrink = 1.0 / 16;
constexpr double kSameRatioLog10 = fmath::PerBuild(-6, -3);
// Two ratios of the gaps between the sides' derivatives this close
// (relative) are one ratio: a power of the step.
constexpr double kSameGapRatio = 0.05;
// A step inside the domain is sought by this factor, then widened by
// kProbeGrow up to kProbeGrowths times.
constexpr double kProbeShrink = 1e-3;
constexpr double kProbeGrow = 4;
constexpr int kProbeGrowths = 4;
// A step is given up within this many digits of a point's rounding at |x0|
// (1 at zero): the points keep a few digits inside the interval.
constexpr double kPlacementGuard = 3;
constexpr int kCosineGuardDigits = 10;
constexpr std::size_t kWideCosineTables = 8;
// The guard digits the program's samples work with beyond those asked.
constexpr int kProgramGuardDigits = 8;
// A derivative known to fewer digits is sought again with wider samples, up
// to these digits (the number's functions reach a thousand places).
constexpr int kWideBelowDigits = static_cast<int>(-kTargetLog10);
// The console's 21 digits and 3 guards: enough where the wide samples
// would be a special function's.
constexpr int kShownDigits = 24;
constexpr int kWidestSampleDigits = 980;
// Digits to spare between a step's n-th power and the bottom of the
// number's range (the widest samples' and their products'; a double's steps
// go down to where its numbers end, as its samples' own rounding does).
constexpr double kRangeGuardDigits = fmath::PerBuild(2 * kWidestSampleDigits + 40, 0);
// A step so placed starts this many orders above that floor: room for the
// narrower step that confirms it.
constexpr double kRangeStartAbove = 3;
// A 0 below the rounding is checked with samples of this many digits.
constexpr int kZeroCheckDigits = 4 * kValueDigits;
// The step a search for a periodic part starts from (radians' scale).
constexpr double kPeriodicStartStep = 0.25;
// log10 of a sample's relative rounding at its digits (a double's unit
// roundoff).
double SampleRoundingLog10(int digits) { return fmath::PerBuild(1.0 - digits, -15.95); }
// The last coefficients of two resolved fits whose steps differ by at least
// kLevelStepChangeLog10 (log10) stay within kNoiseLevelLog10: the samples'
// rounding, not a tail (which falls as h^kTailPower).
constexpr double kNoiseLevelLog10 = 1;
constexpr double kLevelStepChangeLog10 = 0.3;
// Two such fits' rounding levels may scatter by more than kNoiseLevelLog10
// (a kernel's noise moves with the step); half of what a tail changes over
// kLevelStepChangeLog10 still tells the two apart.
constexpr double kSameLevelSpreadLog10 = std::max(kNoiseLevelLog10, kTailPower * kLevelStepChangeLog10 / 2);
constexpr double kRoughSpanLog10 = 2;
// Orders of magnitude the coefficients' rounding may stand above a sample's.
constexpr double kRoundingMargin = 3;
constexpr double kNoLog10 = -1e300;

double Log10Of(const Float& x) { return fmath::IsZero(x) ? kNoLog10 : fmath::ApproxLog10Abs(x); }

// pi to `digits` from the number's own long pi (the angle of -1), without a
// series.
Float PiAt(int digits) { return SpecFunctions::Atan2W(Float(0), Float(-1), digits); }

// cos(pi m / (2 count)) for m = 0 .. 4 count - 1. These are all the cosines
// the method needs: pi (k - 0.5) j / count is pi ((2k - 1) j mod 4 count) /
// (2 count) up to whole turns. Only m <= count are computed; the rest follow
// from cos(pi - a) = -cos(a) and cos(2 pi - a) = cos(a), so points and
// weights are exactly symmetric.
class CosineTable {
public:
    CosineTable(int count, int digits) : m_period(4 * count), m_values(4 * count) {
        const Float denominator(2 * count);
        const bool wide = digits > kValueDigits;
        const Float pi = wide ? PiAt(digits + kCosineGuardDigits) : g_Pi;
        for (int m = 0; m <= count; ++m) {
            // a few guard digits beyond the samples', not all of pi's
            const Float angle = Rnd(pi * Float(m) / denominator, digits + kCosineGuardDigits);
            m_values[m] = Rnd(wide ? SpecFunctions::CosW(angle, digits + kCosineGuardDigits) : fmath::Cos(angle), digits);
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

// An even count: no sample falls on x0 itself. (x0 is typically a short
// number, and the number's functions of a short argument keep only 40
// digits, which would stand out among the other samples' 101.)
int SampleCount(int n) { return (n + kDerivativeExtraPoints + 1) / 2 * 2; }

// The table for a sample count and digits, made once per thread (the wider
// ones for the last few digit counts asked; a search keeps its own alive).
// Kept in the kernels' per-thread registry, not in thread_local objects:
// mingw-w64's emulated thread-local storage may free those before their
// destructors run on a thread that ends.
struct CosineTables {
    struct Wide {
        int count, digits;
        std::shared_ptr<const CosineTable> table;
    };
    // Filled as they are asked, on the thread's own copy.
    mutable std::vector<std::shared_ptr<const CosineTable>> plain;
    mutable std::vector<Wide> wide;
};

std::shared_ptr<const CosineTable> CosinesFor(int count, int digits) {
    static const SpecFunctions::ThreadCache<CosineTables> cache;
    const CosineTables& tables = cache.Once([] {
        CosineTables made;
        made.plain.resize(SampleCount(kMaxDerivativeOrder) + 1);
        return made;
    });
    if (digits == kValueDigits) {
        std::shared_ptr<const CosineTable>& table = tables.plain[count];
        if (!table) table = std::make_shared<const CosineTable>(count, kValueDigits);
        return table;
    }
    for (const CosineTables::Wide& w : tables.wide)
        if (w.count == count && w.digits == digits) return w.table;
    if (tables.wide.size() >= kWideCosineTables) tables.wide.erase(tables.wide.begin());
    tables.wide.push_back({count, digits, std::make_shared<const CosineTable>(count, digits)});
    return tables.wide.back().table;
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

Float PowerOfTen(double log10) { return Float(std::pow(10.0, log10)); }

// T_j^(n)(1) / n! for j < count: prod_{k<n} (j^2 - k^2) / ((2k + 1)(k + 1)).
// At t = -1 the sign is (-1)^(j+n).
std::vector<Float> EndpointWeights(int count, int n, int side) {
    std::vector<Float> w(count);
    for (int j = 0; j < count; ++j) {
        Float numerator = 1, denominator = 1;
        for (int k = 0; k < n; ++k) {
            numerator *= Float(static_cast<long long>(j) * j - static_cast<long long>(k) * k);
            denominator *= Float(static_cast<long long>(2 * k + 1) * (k + 1));
        }
        w[j] = SpecFunctions::Div(numerator, denominator, kValueDigits + 10);
        if (side > 0 && (j + n) % 2 == 1) w[j] = -w[j];
    }
    return w;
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
    double log10VaryingOverSamples = kNoLog10;   // largest varying coefficient over the largest sample
    double log10HighOverSamples = kNoLog10;      // largest coefficient of degree n or more, likewise
    double log10RoundingOverSamples = 0;         // the samples' rounding (values and points), likewise
    double shapeChange = 1e300;     // coefficients against the previous step's, each over the largest
    bool resolved = false;
    bool aliased = false;           // a flat tail far above samples' vouched rounding
};

// The samples of a wide search cannot be taken at its digits.
struct WideSamplesUnavailable {};
// The samples cannot carry the derivative (the caller may try wider ones).
struct SamplesShort {};
// The samples look like a kink or a jump at every step (samples rounded
// coarser than they claim can look so too: wider ones may settle).
struct NoDerivativeSeen {};

class DerivativeSearch {
public:
    // The samples are those of samples where it vouches for them, else f's;
    // at more digits than a Value's only samples'.
    DerivativeSearch(gsl_function& f, const Float& x0, int n, int digits = kValueDigits, DigitSamples* samples = nullptr)
        : m_f(f), m_x0(x0), m_n(n), m_count(SampleCount(n)), m_digits(digits), m_samples(samples),
          m_cosineTable(CosinesFor(m_count, digits)), m_cosines(*m_cosineTable), m_y(m_count), m_c(m_count), m_even(m_count / 2),
          m_odd(m_count / 2), m_log10PointRounding(SampleRoundingLog10(digits)), m_log10Rounding(m_log10PointRounding) {
        // (at a Value's digits the program's samples vouch for a few fewer:
        // their working digits stay a Value's, whose kernels are the fastest)
        if (samples && !Wide()) {
            m_sampleDigits = digits - kProgramGuardDigits;
            m_log10Rounding = -m_sampleDigits;
        }
        m_log10SampleRounding = m_log10Rounding;
        SetSide(0);
        m_log10Factorial = SpecFunctions::LnGammaOfDouble(n + 1.0) / std::log(10.0);
    }

    // 0: samples on [x0 - h, x0 + h]; 1: on [x0, x0 + 2h]; -1: on
    // [x0 - 2h, x0] (where the function is defined on one side only).
    void SetSide(int side) {
        m_side = side;
        m_powers = side == 0 ? PowerCoefficients(m_count, m_n) : EndpointWeights(m_count, m_n, side);
        double sum = 0;
        for (const Float& a : m_powers) sum += std::fabs(fmath::ToDouble(a));
        m_log10PowerSum = std::log10(sum);
        m_shape.clear();
    }

    // The samples at step h; false (the failure kept) where one cannot be
    // evaluated.
    bool Sample(const Float& h) {
        m_lastStep = h;
        m_vouched = m_samples != nullptr;
        for (int k = 1; k <= m_count; ++k) {
            const Float t = m_side == 0 ? m_cosines.At(k, 1) : m_cosines.At(k, 1) + Float(m_side);
            Float point;
            bool sampled = false;
            try {
                // (a point beyond the number's range is no sample)
                point = Rnd(m_x0 + h * t, m_digits);
                // (the program's samples carry a cancellation inside the
                // expression, which a Value's rounding would hide)
                sampled = m_samples && m_samples->Evaluate(point, m_sampleDigits, m_y[k - 1]);
            } catch (const fmath::ExceptionalResult&) {
                return Failed();
            }
            if (!sampled) {
                if (Wide()) throw WideSamplesUnavailable();
                m_vouched = false;
                try {
                    m_y[k - 1] = m_f.Evaluate(point);
                } catch (const Error&) {
                    return Failed();
                } catch (const fmath::ExceptionalResult&) {
                    return Failed();
                }
            }
            // (a short search's products take only the digits it keeps)
            if (Short()) m_y[k - 1] = Rnd(std::move(m_y[k - 1]), m_digits);
            CheckCancelled();
        }
        return true;
    }
    const Float& LastStep() const { return m_lastStep; }
    // Whether f can be evaluated at the point x0 + offset.
    bool DefinedAt(const Float& offset) const {
        try {
            m_f.Evaluate(Rnd(m_x0 + offset, m_digits));
            return true;
        } catch (const Error&) {
            return false;
        } catch (const fmath::ExceptionalResult&) {
            return false;
        }
    }
    // Whether f can be evaluated at the neighbours of x0 one unit of its
    // last digit away on both sides (x0 not 0): it goes on past x0 there.
    bool DefinedAtNeighbours() const {
        if (fmath::IsZero(m_x0)) return false;
        char text[32];
        std::snprintf(text, sizeof text, "1e%d", DecimalExponent(m_x0) + 1 - m_digits);
        Float unit = SpecFunctions::FromText(text);
        // (a double's last digit may not tell x0 from its neighbour)
        while (Rnd(m_x0 + unit, m_digits) == m_x0 || Rnd(m_x0 - unit, m_digits) == m_x0) unit = unit * Float(10);
        return DefinedAt(unit) && DefinedAt(-unit);
    }
    // After a fit on one side: f^(order)(x0) from that side's interpolant,
    // and log10 of its rounding.
    Float EndpointDerivative(int order, const Float& h, double& log10Noise) const {
        const std::vector<Float> w = EndpointWeights(m_count, order, m_side);
        Float v = 0, largest = 0;
        double weightSum = 0;
        for (int j = 0; j < m_count; ++j) {
            v += m_c[j] * w[j];
            weightSum += std::fabs(fmath::ToDouble(w[j]));
        }
        for (const Float& y : m_y) largest = std::max(largest, fmath::Abs(y));
        for (int q = 1; q <= order; ++q) v = (v * Float(q)) / h;
        const double log10Factor =
            SpecFunctions::LnGammaOfDouble(order + 1.0) / std::log(10.0) - order * fmath::ApproxLog10Abs(h);
        log10Noise = std::log10(4.0 * weightSum) + Log10Of(largest) + m_log10Rounding + log10Factor;
        return v;
    }
    int Side() const { return m_side; }

    // The function's own values are rounded coarser than a Value: their
    // rounding is what the last coefficients show.
    void RaiseRounding(double log10Rounding) { m_log10Rounding = std::max(m_log10Rounding, log10Rounding); }
    bool RoundingRaised() const { return m_log10Rounding > m_log10SampleRounding; }
    bool Wide() const { return m_digits > kValueDigits; }
    bool Short() const { return m_digits < kValueDigits; }
    // Whether the last samples all came with a bound of their rounding (a
    // kernel's coarser rounding cannot hide in them).
    bool Vouched() const { return m_vouched; }
    int MaxSteps() const { return Wide() ? kMaxSteps + kWideStepsPerFourDigits * m_digits / 4 : kMaxSteps; }
    // The narrowest step (log10) at x0's scale: the points keep a few digits
    // inside the interval.
    double PlacementFloor(double log10Scale) const { return log10Scale + m_log10PointRounding + kPlacementGuard; }
    double Log10Rounding() const { return m_log10Rounding; }
    bool SamplesAreEqual() const {
        for (const Float& v : m_y)
            if (v != m_y[0]) return false;
        return true;
    }
    [[noreturn]] void RethrowFailure() const { std::rethrow_exception(m_failure); }
    // Keeps the exception being handled as the samples' failure.
    bool Failed() {
        m_failure = std::current_exception();
        m_shape.clear();
        return false;
    }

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
            if (m_side != 0 || (j - m_n) % 2 == 0) b += m_c[j] * m_powers[j];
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
        // (at an end of the interval both parities count)
        const int last = (m_count - 1 - m_n) % 2 == 0 ? m_count - 1 : m_count - 2;
        Float tail = fmath::Abs(m_c[last] * m_powers[last]);
        const int other = 2 * m_count - 3 - last;   // the last of the other parity
        if (m_side != 0) tail = std::max(tail, fmath::Abs(m_c[other] * m_powers[other]));
        s.log10Tail = Log10Of(tail) + std::log10(2.0) + log10Scale;

        // the rounding: each sample's value and the rounding of its point
        // times the slope (Markov's bound sum j^2 |c_j| / h)
        // (the points keep a Value's digits where a kernel's values keep fewer)
        const double log10Rounding =
            std::max(Log10Of(largest) + m_log10Rounding,
                     Log10Of(m_x0) + Log10Of(slope) - fmath::ApproxLog10Abs(h) + m_log10PointRounding);
        s.log10Noise = std::log10(4.0) + m_log10PowerSum + log10Rounding + log10Scale;
        s.log10RoundingOverSamples = log10Rounding - Log10Of(largest);
        s.log10Error = std::max(s.log10Tail, s.log10Noise);

        // resolved: the last coefficients of both parities, where they stand
        // above the rounding, far below the largest varying one
        const double log10Last = Log10Of(std::max(fmath::Abs(m_c[m_count - 1]), fmath::Abs(m_c[m_count - 2])));
        s.log10Unresolved = log10Last - Log10Of(varying);
        s.log10LastOverSamples = log10Last - Log10Of(largest);
        s.log10VaryingOverSamples = Log10Of(varying) - Log10Of(largest);
        Float high = 0;
        for (int j = m_n; j < m_count; ++j) high = std::max(high, fmath::Abs(m_c[j]));
        s.log10HighOverSamples = Log10Of(high) - Log10Of(largest);
        // Samples whose rounding is vouched for: coefficients past the order's
        // first few that stay flat up to the last, far above that rounding,
        // are a part the samples alias (sin(x) + x far out, whose fit on a
        // wide step averages cos(x0) away), not a converging tail.
        if (m_vouched) {
            Float first = 0;
            for (int j = m_n + 1; j <= std::min(m_n + kFlatSpan, m_count - 3); ++j)
                first = std::max(first, fmath::Abs(m_c[j]));
            s.aliased = !fmath::IsZero(first) && log10Last - Log10Of(first) > kNoDecayLog10 &&
                        s.log10LastOverSamples > m_log10Rounding + kAliasAboveRoundingLog10;
        }
        // (samples all equal: nothing left to resolve)
        s.resolved = fmath::IsZero(varying) || s.log10LastOverSamples < m_log10Rounding + kRoundingMargin ||
                     (s.log10Unresolved <= kResolvedLog10 && !s.aliased);
        // (only rough fits are compared)
        if (s.resolved)
            m_shape.clear();
        else
            s.shapeChange = ShapeChange(varying);
        return s;
    }

    // Whether the function keeps the samples' value far out on both sides
    // and nearer zero (where it can be evaluated): a constant, not a
    // variation below the samples' rounding (nor a difference that cancels
    // to 0 in the samples' digits from x0 outwards: psi(x) - ln(x) far out).
    bool ConstantFarOut() {
        const Float unit = fmath::IsZero(m_x0) ? Float(1) : fmath::Abs(m_x0);
        const auto Keeps = [&](const Float& x) {
            try {
                return m_f.Evaluate(x) == m_y[0];
            } catch (const Error&) {
                return true;
            }
        };
        for (const int exponent : {1, 3, 10, 30, 100}) {
            for (const int side : {-1, 1})
                if (!Keeps(m_x0 + Float(side) * unit * PowerOfTen(exponent))) return false;
            if (!fmath::IsZero(m_x0) && !Keeps(m_x0 * PowerOfTen(-exponent))) return false;
        }
        return true;
    }

private:
    gsl_function& m_f;
    const Float& m_x0;
    int m_n;
    int m_count;
    int m_digits;
    DigitSamples* m_samples;
    int m_sampleDigits = m_digits;   // the digits samples is asked for
    bool m_vouched = false;
    Float m_lastStep = 0;
    int m_side = 0;
    std::shared_ptr<const CosineTable> m_cosineTable;
    const CosineTable& m_cosines;
    std::vector<Float> m_powers;
    std::vector<Float> m_y, m_c;
    std::vector<Float> m_even, m_odd;   // y_k + y_mirror, y_k - y_mirror
    double m_log10PowerSum = 0;
    double m_log10Factorial = 0;
    double m_log10PointRounding;   // a sample point's (its digits')
    double m_log10Rounding;        // a sample value's
    double m_log10SampleRounding;  // the same as the samples vouch for it (before a kernel's coarser one is seen)
    std::exception_ptr m_failure;
    std::vector<double> m_shape;   // the last fit's coefficients over its largest varying one

    // The largest change of the coefficients, each over the largest varying
    // one, since the step before. A kink or a jump keeps that shape as the
    // step shrinks; samples too sparse for the function do not.
    double ShapeChange(const Float& varying) {
        const bool compared = m_shape.size() == static_cast<std::size_t>(m_count);
        m_shape.resize(m_count);
        double change = compared ? 0.0 : 1e300;
        for (int j = 1; j < m_count; ++j) {
            const double c =
                fmath::IsZero(varying) ? 0.0 : fmath::ToDouble(SpecFunctions::Div(m_c[j], varying, kShapeDigits));
            if (compared) change = std::max(change, std::fabs(c - m_shape[j]));
            m_shape[j] = c;
        }
        return change;
    }
};

// A derivative 0 because it lies far below the samples' rounding, or samples
// equal far out (known to no digits: wider samples may show it, where a
// kernel keeps fewer digits than it claims).
constexpr int kZeroClaimDigits = 0;
Float ZeroBelowRounding(int& knownDigits) {
    knownDigits = kZeroClaimDigits;
    return Float(0);
}

// x to `digits` significant digits.
Float RoundToDigits(const Float& x, int digits) {
    return fmath::ToSignificantDigits(x, digits);
}

// The limit of a sequence that changes like a power of a step shrinking by
// kOneSidedShrink (D = L + C h^q: one ratio of its differences), by Aitken
// over its last four values, and log10 of its error (the limit before it,
// and the rounding log10Noise of the last value as the extrapolation
// amplifies it); false where there are fewer values, a difference vanishes
// or the two ratios differ. A ratio of 1 - kOneSidedShrink or more (no
// limit) throws NoDerivativeSeen.
bool PowerLimit(const std::vector<Float>& v, double log10Noise, Float& limit, double& log10Error) {
    if (v.size() < 4) return false;
    const std::size_t k = v.size() - 1;
    const Float d1 = v[k - 2] - v[k - 3], d2 = v[k - 1] - v[k - 2], d3 = v[k] - v[k - 1];
    if (fmath::IsZero(d1) || fmath::IsZero(d2) || fmath::IsZero(d3)) return false;
    const Float rho1 = SpecFunctions::Div(d2, d1, kValueDigits), rho2 = SpecFunctions::Div(d3, d2, kValueDigits);
    if (Log10Of(rho2 - rho1) - Log10Of(rho2) > kSameRatioLog10) return false;
    if (fmath::Abs(rho2) >= Float(1) - Float(kOneSidedShrink)) throw NoDerivativeSeen();
    const Float limitBefore = v[k - 1] + SpecFunctions::Div(d2 * rho1, Float(1) - rho1, kValueDigits);
    limit = v[k] + SpecFunctions::Div(d3 * rho2, Float(1) - rho2, kValueDigits);
    log10Error = std::max(Log10Of(limit - limitBefore), log10Noise - std::log10(1 - fmath::ToDouble(fmath::Abs(rho2))));
    return true;
}

// x rounded to the digits a relative error of 10^log10RelError leaves it
// (a Value's at most), and those digits into knownDigits.
Float KnownDigitsOf(const Float& x, double log10RelError, int& knownDigits) {
    knownDigits = std::min(static_cast<int>(std::floor(-log10RelError)), kValueDigits);
    return RoundToDigits(x, knownDigits);
}

// x0 where the function is defined on one side only, the samples at step h
// taken there: fits on that side at steps shrinking by kOneSidedShrink. A
// function smooth up to x0 settles as at an inner point. A power of the
// distance, s^p, leaves D(h) = L + C h^(p - n) (the fit sees the same shape
// at every step): its differences keep one ratio, below 1 where the limit L
// exists (extrapolated, Aitken), 1 or above where it does not.
Float OneSidedDerivative(DerivativeSearch& search, int n, Float h, double placementFloor, int& knownDigits) {
    knownDigits = kValueDigits;
    std::vector<Float> values;
    double largestLog10 = kNoLog10;
    Step previous;
    Float best = 0;
    double bestLog10Quality = 1e300;
    int noiseLimitedSteps = 0;
    for (int step = 0; step < search.MaxSteps(); ++step) {
        if (step > 0) {
            h = h * Float(kOneSidedShrink);
            if (fmath::ApproxLog10Abs(h) < placementFloor) break;
            if (!search.Sample(h)) search.RethrowFailure();
        }
        const Step s = search.Fit(h);
        const double log10Value = Log10Of(s.value);
        largestLog10 = std::max(largestLog10, log10Value);
        if (step > 0 && s.resolved && previous.resolved) {
            // smooth up to x0: the step's own estimate, confirmed by the step before
            const double log10Errors = std::max(s.log10Error, previous.log10Error) + std::log10(2.0);
            const double log10Diff = Log10Of(s.value - previous.value);
            if (log10Diff <= log10Errors + kConsistencyLog10 && s.log10Error - log10Value <= kTargetLog10)
                return s.value;
            const double quality = std::max(s.log10Error, log10Diff) - log10Value;
            if (quality < bestLog10Quality) {
                bestLog10Quality = quality;
                best = s.value;
            }
            // narrower steps only add rounding
            if (s.log10Noise >= s.log10Tail && ++noiseLimitedSteps >= 2) break;
        }
        previous = s;
        values.push_back(s.value);
        Float limit;
        double log10Error;
        if (!PowerLimit(values, s.log10Noise, limit, log10Error)) continue;
        // only the power of the distance was seen: the limit vanishes
        if (std::max(Log10Of(limit), log10Error) <= largestLog10 + kZeroLog10) return ZeroBelowRounding(knownDigits);
        if (log10Error - Log10Of(limit) <= -kMinDigits) {
            return KnownDigitsOf(limit, log10Error - Log10Of(limit), knownDigits);
        }
    }
    if (bestLog10Quality <= -kMinDigits) {
        return KnownDigitsOf(best, bestLog10Quality, knownDigits);
    }
    throw SamplesShort();
}

// Whether the 0 a search claimed stands beside samples at `digits` on the
// step and side it claimed it on: the derivative they show lies within its
// error estimate of 0 (or they cannot be taken).
[[maybe_unused]] bool ZeroStands(gsl_function& f, const Float& x0, int n, const DerivativeSearch& claimed, int digits,
                DigitSamples& wideSamples) {
    const fmath::DefaultDigitsAtLeast places(digits);
    DerivativeSearch check(f, x0, n, digits, &wideSamples);
    if (claimed.Side() != 0) check.SetSide(claimed.Side());
    try {
        check.Sample(claimed.LastStep());
    } catch (const WideSamplesUnavailable&) {
        return true;
    }
    const Step s = check.Fit(claimed.LastStep());
    return !(Log10Of(s.value) > s.log10Error + kMinDigits);
}

// The widest step below h, by factors of kProbeShrink above the placement
// floor and then widened again by kProbeGrow while it can be, at whose ends
// x0 - step and x0 + step f can be evaluated; 0 where none (f ends at x0 as
// far as the points can tell).
Float StepInsideDomain(const DerivativeSearch& search, const Float& h, double placementFloor) {
    const auto BothSides = [&](const Float& step) { return search.DefinedAt(step) && search.DefinedAt(-step); };
    Float step = h;
    do {
        step = Rnd(step * Float(kProbeShrink), kValueDigits);
        if (fmath::ApproxLog10Abs(step) < placementFloor) return Float(0);
    } while (!BothSides(step));
    for (int grown = 0; grown < kProbeGrowths; ++grown) {
        const Float wider = step * Float(kProbeGrow);
        if (wider >= h || !BothSides(wider)) break;
        step = wider;
    }
    return step;
}

// Fits on both sides of x0 that look like a kink at every step: the
// derivative exists where the one-sided interpolants' derivatives of every
// order up to n come together as the step shrinks (their gaps fall to the
// rounding, or like a power of the step), and is the limit of the two
// sides' mean; a gap that keeps its size is a kink or a jump, a mean that
// grows like a power of the step a derivative without bound. (The fits of
// a power of the distance need not resolve it: each step's fit is the
// last one's scaled, so its errors scale like the power too.)
Float KinkDerivative(DerivativeSearch& search, int n, Float h, double placementFloor, int& knownDigits) {
    std::vector<std::vector<Float>> gaps(n + 1);
    std::vector<Float> means;
    std::vector<double> meanNoise;
    std::vector<double> noise[2];
    std::vector<Float> ends[2];
    for (int step = 0; step < search.MaxSteps(); ++step, h = h * Float(kOneSidedShrink)) {
        if (fmath::ApproxLog10Abs(h) < placementFloor) break;
        double log10VariationScale = kNoLog10;
        for (int s = 0; s < 2; ++s) {
            search.SetSide(s == 0 ? 1 : -1);
            if (!search.Sample(h)) search.RethrowFailure();
            const Step fit = search.Fit(h);
            log10VariationScale = std::max(log10VariationScale, fit.log10Scale + fit.log10VaryingOverSamples);
            ends[s].resize(n + 1);
            noise[s].resize(n + 1);
            for (int j = 0; j <= n; ++j) ends[s][j] = search.EndpointDerivative(j, h, noise[s][j]);
        }
        // each order's gap: within its rounding, falling like a power of the
        // step, or keeping its size (no derivative)
        bool closing = true;
        for (int j = 0; j <= n; ++j) {
            gaps[j].push_back(ends[0][j] - ends[1][j]);
            const std::vector<Float>& g = gaps[j];
            const std::size_t k = g.size() - 1;
            const double log10GapNoise = std::max(noise[0][j], noise[1][j]) + std::log10(2.0);
            if (Log10Of(g[k]) <= log10GapNoise + kRoundingMargin) continue;
            if (k < 2 || fmath::IsZero(g[k - 1]) || fmath::IsZero(g[k - 2])) {
                closing = false;
                continue;
            }
            const double r1 = fmath::ToDouble(SpecFunctions::Div(g[k - 1], g[k - 2], kShapeDigits));
            const double r2 = fmath::ToDouble(SpecFunctions::Div(g[k], g[k - 1], kShapeDigits));
            const bool oneRatio = std::fabs(r2 - r1) <= kSameGapRatio * std::fabs(r2);
            if (oneRatio && std::fabs(r2) >= 1 - kOneSidedShrink) throw NoDerivativeSeen();
            if (!oneRatio) closing = false;
        }
        means.push_back((ends[0][n] + ends[1][n]) / Float(2));
        meanNoise.push_back(std::max(noise[0][n], noise[1][n]));
        if (!closing) continue;
        const std::size_t k = means.size() - 1;
        const double log10Mean = Log10Of(means[k]);
        // both sides' derivative far below the rounding of samples that vary
        if (log10Mean <= meanNoise[k] + kRoundingMargin && meanNoise[k] <= log10VariationScale + kZeroLog10) {
            knownDigits = kValueDigits;
            return Float(0);
        }
        if (k < 1) continue;
        // the same mean at two steps: smooth on both sides up to x0
        const double log10Error = std::max({meanNoise[k], meanNoise[k - 1], Log10Of(means[k] - means[k - 1])});
        if (log10Error - log10Mean <= kTargetLog10) {
            knownDigits = kValueDigits;
            return means[k];
        }
        // a power of the step: the limit of the means (growing on both
        // sides alike: no limit)
        Float limit;
        double limitError;
        if (!PowerLimit(means, meanNoise[k], limit, limitError)) continue;
        if (std::max(Log10Of(limit), limitError) <= log10VariationScale + kZeroLog10) {
            knownDigits = kValueDigits;
            return Float(0);
        }
        if (limitError - Log10Of(limit) <= -kMinDigits) {
            return KnownDigitsOf(limit, limitError - Log10Of(limit), knownDigits);
        }
    }
    throw SamplesShort();
}

// The derivative by the search's samples, and the digits it knows of it
// (all a Value's where it reached the target or the function is constant,
// kZeroClaimDigits for a 0 below the samples' rounding).
Float SearchDerivative(gsl_function& f, DerivativeSearch& search, const Float& x0, int n, int& knownDigits,
                       const Float* startStep = nullptr) {
    knownDigits = kValueDigits;
    const double log10Scale = fmath::IsZero(x0) ? 0.0 : fmath::ApproxLog10Abs(x0);
    // Steps start at |x0| / 4 and grow up to max(|x0|, 1) / 4, wider for
    // high orders (the n-th Taylor term of a function varying on a unit
    // scale stands out of the rounding only on a step growing with n).
    const Float largestStep =
        Rnd((fmath::IsZero(x0) || fmath::Abs(x0) < Float(1) ? Float(0.25) : fmath::Abs(x0) / Float(4)) *
                Float(std::max(1.0, n / 4.0)), kValueDigits);
    Float h = startStep ? *startStep : fmath::IsZero(x0) ? Float(0.25) : fmath::Abs(x0) / Float(4);
    // (beside the bottom of the number's range the step stays where h^n and
    // its reciprocal are numbers)
    const double rangeFloor = std::ceil((kRangeGuardDigits - fmath::kMaxLog10) / n);
    if (fmath::IsZero(h) || fmath::ApproxLog10Abs(h) < rangeFloor) {
        char text[32];
        std::snprintf(text, sizeof text, "1e%.0f", rangeFloor + kRangeStartAbove);
        h = SpecFunctions::FromText(text);
    }
    const double placementFloor = std::max(search.PlacementFloor(log10Scale), rangeFloor);

    bool havePrevious = false, shrunk = false, everResolved = false, determined = false;
    int roughSteps = 0;
    double roughness = 0, lastOverSamples = 0;
    bool haveLevel = false, levelResolved = false, haveAnchor = false;
    double anchorOverSamples = 0, anchorStepLog10 = 0;
    Float smallestResolvedStep = 0;   // 0: none yet
    double levelOverSamples = 0, levelStepLog10 = 0;
    int noiseLimitedSteps = 0;
    Float previous = 0, lastStep = h;
    double previousLog10Error = 0;
    bool previousResolved = false;
    Step best, last;
    double bestLog10Quality = 1e300;   // log10 of the relative error bound
    bool checkedX0 = false;
    for (int step = 0; step < search.MaxSteps(); ++step) {
        if (!search.Sample(h)) {
            // a function undefined at x0 itself: its own error
            if (!checkedX0) f.Evaluate(x0);
            checkedX0 = true;
            // keep the samples on x0's side of zero; then samples on one
            // side of x0, where the function ends there; then shrink
            const Float insideSide = fmath::Abs(x0) / Float(16);
            if (fmath::IsZero(x0) || h <= insideSide) {
                // the function may end just beside x0 (acos beside 1): a
                // step that stays inside, where one can be placed
                const Float inside = StepInsideDomain(search, h, placementFloor);
                if (!fmath::IsZero(inside)) {
                    h = inside;
                    havePrevious = false;
                    shrunk = true;
                    continue;
                }
                // (it goes on past x0, but too close to place the samples)
                if (search.DefinedAtNeighbours()) throw SamplesShort();
                for (const int side : {1, -1}) {
                    search.SetSide(side);
                    if (search.Sample(h)) return OneSidedDerivative(search, n, h, placementFloor, knownDigits);
                }
                search.SetSide(0);
            }
            h = (!fmath::IsZero(x0) && h > insideSide) ? insideSide : h / Float(16);
            havePrevious = false;
            shrunk = true;
            if (fmath::ApproxLog10Abs(h) < placementFloor) search.RethrowFailure();
            continue;
        }
        last = search.Fit(h);
        lastStep = h;
        const bool resolvedBelow = !fmath::IsZero(smallestResolvedStep) && smallestResolvedStep < h;
        if (last.resolved && (fmath::IsZero(smallestResolvedStep) || h < smallestResolvedStep))
            smallestResolvedStep = h;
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
        // two fits, one of them resolved, whose last coefficients keep one
        // level far below the samples while the step changes severalfold (a
        // tail would fall or rise by many orders) show the samples'
        // rounding: a kernel that keeps fewer digits than a Value
        const bool varying = !search.SamplesAreEqual();
        const bool sameLevel = haveLevel && varying && (last.resolved || levelResolved) &&
                               std::fabs(last.log10LastOverSamples - levelOverSamples) <= kSameLevelSpreadLog10 &&
                               std::fabs(fmath::ApproxLog10Abs(h) - levelStepLog10) >= kLevelStepChangeLog10;
        if (varying) {
            haveLevel = true;
            levelResolved = last.resolved;
            levelOverSamples = last.log10LastOverSamples;
            levelStepLog10 = fmath::ApproxLog10Abs(h);
        }
        if (sameLevel && !search.Vouched() && last.log10LastOverSamples <= kCoarseRoundingLog10 &&
            last.log10LastOverSamples > last.log10RoundingOverSamples + kRoundingMargin) {
            search.RaiseRounding(last.log10LastOverSamples + kRoundingMargin);
            shrunk = false;
            havePrevious = false;
            haveLevel = false;
            roughSteps = 0;
            continue;
        }
        if (last.resolved) {
            roughSteps = 0;
        } else {
            if (last.log10Unresolved > kRoughLog10 ||
                (roughSteps > 0 && (std::fabs(last.log10Unresolved - roughness) > kSameLevelLog10 ||
                                    last.shapeChange > kSameShape)))
                roughSteps = 0;
            if (roughSteps == 0) roughness = last.log10Unresolved;
            // last coefficients far below the samples, the same at two
            // steps or within kNoiseLevelLog10 over steps kRoughSpanLog10
            // apart (a kink's or a tail's change with h by far more), are
            // the samples' own rounding
            const double log10Step = fmath::ApproxLog10Abs(h);
            if (!haveAnchor || std::fabs(last.log10LastOverSamples - anchorOverSamples) > kNoiseLevelLog10) {
                haveAnchor = true;
                anchorOverSamples = last.log10LastOverSamples;
                anchorStepLog10 = log10Step;
            }
            const bool roundingFloor = std::fabs(log10Step - anchorStepLog10) >= kRoughSpanLog10 &&
                                       last.log10LastOverSamples > last.log10RoundingOverSamples + kRoundingMargin;
            if (!search.Vouched() && last.log10LastOverSamples <= kCoarseRoundingLog10 &&
                (std::fabs(last.log10LastOverSamples - previousOverSamples) <= kSameLevelLog10 || roundingFloor)) {
                haveAnchor = false;
                search.RaiseRounding(last.log10LastOverSamples + kRoundingMargin);
                roughSteps = 0;
                shrunk = false;
                havePrevious = false;
                continue;
            }
            // (a kink at x0 shows at every step: not one wider than a
            // resolved step, whose interval reached a singularity beside x0)
            if (last.log10Unresolved <= kRoughLog10 && !resolvedBelow && ++roughSteps >= kRoughSteps) {
                // a kink of a higher order (x |x|) still has the lower derivatives
                const Float w = KinkDerivative(search, n, h, placementFloor, knownDigits);
                search.SetSide(0);
                return w;
            }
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
        if (!last.resolved && resolvedBelow) {
            // grown past a singularity beside x0: back toward the resolved step
            h = Rnd(fmath::Sqrt(h * smallestResolvedStep), kValueDigits);
            shrunk = true;
        } else if (!last.resolved) {
            // no decay at all: the interval holds far more than the samples see
            const double factor = last.log10Unresolved > kNoDecayLog10 || last.aliased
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
        return KnownDigitsOf(best.value, bestLog10Quality, knownDigits);
    }
    // Below the rounding at every step up to the widest: 0 where the samples
    // (at a Value's digits) see x0 itself
    // (x0 = 0, a constant where the samples are, or a last step within
    // x0's own scale), else the derivative may be any size the rounding
    // hides (cos beside zero in a double).
    // (Samples rounded coarser than a Value hide too much to tell 0.)
    // Samples that vary no more than their rounding show nothing of the
    // derivative's size (atan far out): 0 only for a function that is
    // constant far out too.
    if (search.SamplesAreEqual()) {
        if (!search.RoundingRaised() && search.ConstantFarOut()) return ZeroBelowRounding(knownDigits);
        throw SamplesShort();
    }
    const bool varies = last.log10VaryingOverSamples > search.Log10Rounding() + kVisibleVariationLog10;
    const bool seesX0 =
        !search.RoundingRaised() && varies && (fmath::IsZero(x0) || lastStep <= fmath::Abs(x0));
    const bool widest = lastStep * Float(kWidestShare) >= largestStep;
    if (!determined && last.resolved && last.log10Error <= last.log10Scale + kZeroLog10 && seesX0 && widest)
        return ZeroBelowRounding(knownDigits);
    // a polynomial of lower degree than the order, anywhere (seen on one of
    // the widest steps, where any higher term would show)
    if (!determined && last.resolved && !search.RoundingRaised() && varies && widest &&
        last.log10HighOverSamples <= search.Log10Rounding() + kRoundingMargin)
        return ZeroBelowRounding(knownDigits);
    throw SamplesShort();
}

}  // namespace

// The digits of the first, short search: the 32 sought, the rounding the
// n-th difference amplifies (about a digit an order at the steps taken),
// and guards.
constexpr int kQuickBaseDigits = 48;
constexpr int kQuickDigitsPerOrder = 2;
int QuickDigits(int n) { return std::min(kQuickBaseDigits + kQuickDigitsPerOrder * n, kValueDigits - 1); }

// Digits kernels carry beyond a Value's when a derivative asks them to.
constexpr int kKernelGuardDigits = 12;

Float ChebyshevDerivative(gsl_function& f, const Float& x0, long long order, DigitSamples* wideSamples) {
    if (order < 0 || order > kMaxDerivativeOrder) ThrowDerivativeOrder(kMaxDerivativeOrder);
    if (order == 0) return f.Evaluate(x0);

    const int n = static_cast<int>(order);
    int knownDigits = 0;
    Float r;
    bool found = false, kink = false;
    // A first search at a few more digits than sought (the fit's exact
    // products cost the square of the digits, the samples' kernels less
    // too): a nonzero derivative to every digit sought, at a step of a
    // unit or below (where no periodic part hides), stands; anything else
    // is sought at a Value's digits.
    if constexpr (fmath::kWideDerivativeSamples) {
        try {
            DerivativeSearch quick(f, x0, n, QuickDigits(n), wideSamples);
            int quickKnown = 0;
            const Float w = SearchDerivative(f, quick, x0, n, quickKnown);
            if (quickKnown == kValueDigits && !fmath::IsZero(w) && quick.LastStep() <= Float(1)) return w;
        } catch (const SamplesShort&) {
        } catch (const NoDerivativeSeen&) {
        } catch (const Error&) {
            // (the search at a Value's digits reports the function's own error)
        } catch (const fmath::DigitCeilingError&) {
        }
    }
    DerivativeSearch search(f, x0, n, kValueDigits, wideSamples);
    try {
        r = SearchDerivative(f, search, x0, n, knownDigits);
        found = true;
    } catch (const SamplesShort&) {
    } catch (const NoDerivativeSeen&) {
        kink = true;
    }
    // (the double build's samples have no wider digits)
    if constexpr (fmath::kWideDerivativeSamples) {
        // Samples whose rounding hides digits of the derivative (or all of it,
        // taken for 0), or that look like a kink: again at twice their digits
        // and more, where the samples can be taken so (each within its bound).
        // The search that knows more digits wins; a kink gives way only to all
        // the digits sought. A wide search that fails keeps what the first
        // found or refused.
        // (from the digits that place points a unit apart beside x0 on)
        const int firstWide = std::max(2 * kValueDigits, SpecFunctions::DecimalExponent(x0) + kValueDigits);
        // A later search wins where it knows more digits; a kink gives way only
        // to all the digits sought.
        const auto Consider = [&](const Float& w, int known) {
            if ((!found && (!kink || known >= kWideBelowDigits)) || (found && known > knownDigits)) {
                r = w;
                knownDigits = known;
                found = true;
            }
        };
        // A periodic part that the samples' rounding hides on a step wider than
        // its period (sin(x) - x beside 1e100: the fit saw -x only): again from a
        // unit step, with samples that place points and show that part there;
        // it wins where it knows the digits sought.
        if (wideSamples && found && search.LastStep() > Float(1) && wideSamples->MayOscillate()) {
            try {
                const fmath::DefaultDigitsAtLeast places(firstWide);
                DerivativeSearch check(f, x0, n, firstWide, wideSamples);
                int checkKnown = 0;
                const Float unit = kPeriodicStartStep;
                const Float w = SearchDerivative(f, check, x0, n, checkKnown, &unit);
                if (checkKnown >= kWideBelowDigits) return w;
            } catch (const SamplesShort&) {
            } catch (const NoDerivativeSeen&) {
            } catch (const WideSamplesUnavailable&) {
            } catch (const Error&) {
            } catch (const fmath::DigitCeilingError&) {
            }
        }
        // (a 0 that samples of four times the digits on its step still show
        // stands: an odd or even function's, a polynomial's below the order)
        if (wideSamples && found && knownDigits == kZeroClaimDigits &&
            ZeroStands(f, x0, n, search, std::max(kZeroCheckDigits, 2 * firstWide), *wideSamples))
            return r;
        // Values of functions whose kernels keep their default working digits
        // (erf(x) beside 12, besj0(x) beside 0 or far out): again with the
        // kernels at a Value's digits and more, which the samples then keep.
        bool raisedTried = false;
        const auto RaisedKernels = [&] {
            raisedTried = true;
            try {
                const SpecFunctions::WorkPrecision kernels(kValueDigits + kKernelGuardDigits);
                DerivativeSearch raised(f, x0, n, kValueDigits, nullptr);
                int raisedKnown = 0;
                const Float w = SearchDerivative(f, raised, x0, n, raisedKnown);
                Consider(w, raisedKnown);
            } catch (const SamplesShort&) {
            } catch (const NoDerivativeSeen&) {
            }
        };
        // (samples by Values, a special function's: the kernels raised to a
        // Value's digits cost far less than wide samples and mostly suffice)
        // (there the digits shown and their guards suffice: a special function's
        // wide samples cost far more than elementary ones)
        const bool byValues = !search.Vouched();
        if (byValues && (!found || knownDigits < kWideBelowDigits)) RaisedKernels();
        const int wideBelow = byValues ? kShownDigits : kWideBelowDigits;
        for (int digits = firstWide;
             wideSamples && (!found || knownDigits < wideBelow) && digits <= kWidestSampleDigits; digits *= 2) {
            try {
                const fmath::DefaultDigitsAtLeast places(digits);
                DerivativeSearch wide(f, x0, n, digits, wideSamples);
                int wideKnown = 0;
                const Float w = SearchDerivative(f, wide, x0, n, wideKnown);
                Consider(w, wideKnown);
            } catch (const SamplesShort&) {
            } catch (const NoDerivativeSeen&) {
                // (samples sparser than a period look so too: wider ones place them closer)
            } catch (const WideSamplesUnavailable&) {
                break;
            } catch (const Error&) {
                break;
            } catch (const fmath::DigitCeilingError&) {
                break;
            }
        }
        if (!raisedTried && (!found || knownDigits < kWideBelowDigits)) RaisedKernels();
    }
    if (!found && kink) ThrowNoDerivative(n);
    if (!found) ThrowDerivativeLost(n);
    return r;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
