// The loops of the special-function framework: series, continued fractions,
// root searches, and the small Value helpers.
#include "specfun/framework/SpecFramework.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "FloatHelpers.h"
#include "Constants.h"
#include "Host.h"
#include "NumberTraits.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/ThreadCache.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

Float SinPi(const Float& x) {
    const Float r = ReduceModTwo(x);
    if (fmath::IsZero(r) || fmath::Abs(r) == Float(1)) return Float(0);
    // sin(pi r) = sin(pi (1 - r)): the argument at most pi/2, and small
    // (exactly formed) beside the zeros at -1 and 1.
    const Float one(1);
    const Float& half = g_Half;
    const Float s = r > half ? one - r : r < -half ? -one - r : r;
    return SinOfPiTimes(s);
}

Float CosPi(const Float& x) { return SinPi(x + g_Half); }

const Float& FractionFloor() {
    if (WorkDigits() == kDefaultWorkDigits) {
        static const Float floor(kFractionFloor);
        return floor;
    }
    static const ThreadCache<Float> floor;
    return floor.At(WorkDigits(), [](int digits) {
        const std::string text = "1e-" + std::to_string(digits + 15);
        return FromText(text.c_str());
    });
}

void LoopGuard::Step() {
    if (m_steps % kPollInterval == 0) CheckCancelled();
    if (++m_steps > m_cap) throw CannotBeEvaluatedError();
}

// ---- evaluator slots a class does not fill ----------------------------------------------

void ISpecFunction::Unsupported() { throw CannotBeEvaluatedError(); }

Float ISpecFunction::SeriesTerm(int) { Unsupported(); }
int ISpecFunction::SeriesStart() { Unsupported(); }
Float ISpecFunction::FractionNumerator(int) { Unsupported(); }
Float ISpecFunction::FractionDenominator(int) { Unsupported(); }

Complex IComplSpecFunction::SeriesTerm(int) { ISpecFunction::Unsupported(); }
int IComplSpecFunction::SeriesStart() { ISpecFunction::Unsupported(); }
Complex IComplSpecFunction::FractionNumerator(int) { ISpecFunction::Unsupported(); }
Complex IComplSpecFunction::FractionDenominator(int) { ISpecFunction::Unsupported(); }

// ---- stop tests ----------------------------------------------------------------------------

namespace {

bool Settled(const Float& term, const Float& sum) { return SettledDigits(term, sum) >= SeriesSettledDigits(); }

}  // namespace

bool Converged(const Float& term, const Float& sum) { return Settled(term, sum); }

// ---- series and continued fractions on reals and Values ----------------------------------
//
// One loop each over both kinds. A real is rounded to the working digits at
// every step; a Complex's operations round themselves, so its steps are plain.

namespace {

void TrimStep(Float& x) { Trim(x); }
void TrimStep(Complex&) {}

Float DivStep(const Float& a, const Float& b) { return Div(a, b); }
Complex DivStep(const Complex& a, const Complex& b) { return a / b; }

Float ProductStep(const Float& a, const Float& b) { return Trimmed(a * b); }
Complex ProductStep(const Complex& a, const Complex& b) { return a * b; }

bool IsZeroStep(const Float& x) { return fmath::IsZero(x); }
bool IsZeroStep(const Complex& z) { return z.IsZero(); }

Float Size(const Float& x) { return fmath::Abs(x); }
Float Size(const Complex& z) { return Abs(z); }

const Float& Tiny() { return FractionFloor(); }
// The floor in the loop's own kind, made only where a zero needs it.
const Float& TinyLike(const Float&) { return Tiny(); }
Complex TinyLike(const Complex&) { return Complex(Tiny()); }

[[maybe_unused]] int MagnitudeStep(const Float& x) { return Magnitude(x); }
[[maybe_unused]] int MagnitudeStep(const Complex& z) { return Magnitude(z); }

// N is Float or Complex; F the evaluator over it. A complex sum settles
// and meters each part against its own size (MeteredSeries.h).
template <class N, class F>
N SumSeriesOf(F& f, int maxTerms) {
    if constexpr (std::is_same_v<N, Complex>) {
        SumLimits limits;
        limits.maxTerms = maxTerms;
        const int start = f.SeriesStart();
        const MeteredSum<Complex> sum =
            SumConvergent(f.SeriesTerm(start), [&](int n, const Complex&) { return f.SeriesTerm(start + n); }, limits);
        sum.Report();
        return sum.value;
    }
    LoopGuard guard(maxTerms);
    N sum(Float(0));
    int largest = kZeroMagnitude;
    for (int n = f.SeriesStart();; ++n) {
        guard.Step();
        const N term = f.SeriesTerm(n);
        if constexpr (kArbitraryPrecision) largest = std::max(largest, MagnitudeStep(term));
        sum += term;
        TrimStep(sum);
        if (Converged(term, sum)) {
            if constexpr (kArbitraryPrecision)
                RecordSeriesLoss(largest, MagnitudeStep(sum), WorkDigits(), SeriesSettledDigits());
            return sum;
        }
    }
}

template <class N, class F>
N ContinuedFractionOf(F& f, int maxSteps) {
    LoopGuard guard(maxSteps);
    const N one(Float(1));
    N value = f.FractionDenominator(0);
    if (IsZeroStep(value)) value = TinyLike(one);
    N c = value;
    N d(Float(0));
    for (int n = 1;; ++n) {
        guard.Step();
        const N b = f.FractionDenominator(n);
        const N a = f.FractionNumerator(n);
        d = b + a * d;
        if (IsZeroStep(d)) d = TinyLike(one);
        c = b + DivStep(a, c);
        if (IsZeroStep(c)) c = TinyLike(one);
        TrimStep(c);
        d = DivStep(one, d);
        const N delta = ProductStep(c, d);
        value = ProductStep(value, delta);
        if (Size(delta - one) <= FractionTolerance()) return value;
    }
}

}  // namespace

Float SumSeries(ISpecFunction& f, int maxTerms) { return SumSeriesOf<Float>(f, maxTerms); }
Complex SumSeries(IComplSpecFunction& f, int maxTerms) { return SumSeriesOf<Complex>(f, maxTerms); }

Float ContinuedFraction(ISpecFunction& f, int maxSteps) { return ContinuedFractionOf<Float>(f, maxSteps); }
Complex ContinuedFraction(IComplSpecFunction& f, int maxSteps) { return ContinuedFractionOf<Complex>(f, maxSteps); }

// ---- root searches --------------------------------------------------------------------------

namespace {

bool NarrowEnough(const Float& lo, const Float& hi, const Float& mid) {
    const Float& relative = RootRelativeWidth();
    const Float width = hi - lo;
    if (width <= SmallestRootWidth()) return true;
    const Float scale = fmath::Max(fmath::Abs(lo), fmath::Abs(hi));
    return width <= relative * scale || mid <= lo || mid >= hi;
}

Float Midpoint(const Float& lo, const Float& hi) { return Trimmed((lo + hi) * g_Half); }

// increasing: f rises through the target on [lo, hi].
Float Bisect(ISpecFunctionArg& f, const Float& target, Float lo, Float hi, bool increasing) {
    LoopGuard guard(kMaxBisectionSteps);
    Float x = Midpoint(lo, hi);
    for (;;) {
        guard.Step();
        const Float y = f.Evaluate(x);
        if (y == target) return x;
        if ((y > target) == increasing) hi = x;
        else lo = x;
        x = Midpoint(lo, hi);
        if (NarrowEnough(lo, hi, x)) {
            // A root at an end of zero is only ever approached by halving.
            if (fmath::IsZero(lo) && f.Evaluate(lo) == target) return lo;
            if (fmath::IsZero(hi) && f.Evaluate(hi) == target) return hi;
            return x;
        }
    }
}

// Moves the bracket [lo, hi] away from zero by doubling while `beyond`
// holds at the far end.
template <class Beyond>
void Widen(Float& lo, Float& hi, bool upward, Beyond&& beyond) {
    LoopGuard guard(kMaxBracketSteps);
    const Float two(2);
    for (;;) {
        const Float& end = upward ? hi : lo;
        if (!beyond(end)) return;
        guard.Step();
        if (upward) {
            lo = hi;
            hi = hi * two;
        } else {
            hi = lo;
            lo = lo * two;
        }
    }
}

}  // namespace

Float Bisection(ISpecFunctionArg& f, const Float& target, Float lo, Float hi) {
    return Bisect(f, target, lo, hi, true);
}

Float BisectionDecreasing(ISpecFunctionArg& f, const Float& target, Float lo, Float hi) {
    return Bisect(f, target, lo, hi, false);
}

Float NewtonInBracket(ISpecFunctionSlope& f, const Float& target, Float lo, Float hi, Float x,
                      bool increasing) {
    const Float& tolerance = RootRelativeWidth();
    LoopGuard guard(kMaxBisectionSteps);
    for (;;) {
        guard.Step();
        const Float residual = f.Evaluate(x) - target;
        if (fmath::IsZero(residual)) return x;
        if ((fmath::Sign(residual) > 0) == increasing) hi = x;
        else lo = x;
        const Float slope = f.Slope(x);
        Float next = x;
        if (!fmath::IsZero(slope)) {
            // A step below the tolerance ends here: x - step may round back
            // onto the end of the bracket just set, which would bisect anew.
            const Float step = Trimmed(residual / slope);
            next = Trimmed(x - step);
            if (fmath::Abs(step) <= tolerance * fmath::Abs(x)) return next;
        }
        if (!(next > lo && next < hi)) next = Midpoint(lo, hi);
        const Float step = fmath::Abs(next - x);
        x = next;
        if (step <= tolerance * x || hi - lo <= tolerance * hi) return x;
    }
}

Float SolveOnUnitInterval(ISpecFunctionArg& f, const Float& target) {
    return Bisection(f, target, Float(0), Float(1));
}

Float SolveIncreasing(ISpecFunctionArg& f, const Float& target) {
    Float lo(0), hi(1);
    Widen(lo, hi, true, [&](const Float& x) { return f.Evaluate(x) < target; });
    return Bisection(f, target, lo, hi);
}

Float SolveDecreasing(ISpecFunctionArg& f, const Float& target) {
    Float lo(0), hi(1);
    Widen(lo, hi, true, [&](const Float& x) { return f.Evaluate(x) > target; });
    return BisectionDecreasing(f, target, lo, hi);
}

Float SolveIncreasingOnLine(ISpecFunctionArg& f, const Float& target) {
    Float lo(0), hi(1);
    if (f.Evaluate(Float(0)) < target) {
        Widen(lo, hi, true, [&](const Float& x) { return f.Evaluate(x) < target; });
    } else {
        lo = Float(-1);
        hi = Float(0);
        Widen(lo, hi, false, [&](const Float& x) { return f.Evaluate(x) > target; });
    }
    return Bisection(f, target, lo, hi);
}

// ---- small helpers ---------------------------------------------------------------------------


}  // namespace SpecFunctions

Float LnModulus(const Value& z) {
    Float a, b(0);
    switch (z.GetType()) {
    case Value::kInteger:
    case Value::kReal: a = fmath::Abs(z.GetFloat()); break;
    case Value::kComplex:
        a = fmath::Abs(z.m_fRe);
        b = fmath::Abs(z.m_fIm);
        break;
    default: throw CannotBeEvaluatedError();
    }
    const Float& larger = a > b ? a : b;
    const Float& smaller = a > b ? b : a;
    if (fmath::IsZero(larger)) throw CannotBeEvaluatedError();
    const Float lnBig = FloatLn(larger);
    if (fmath::IsZero(smaller)) return lnBig;
    const Float ratio = smaller / larger;
    return lnBig + FloatLn(Float(1) + ratio * ratio) / Float(2);
}

}  // namespace ZEL_CORE_NS
