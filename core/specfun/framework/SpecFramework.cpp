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
#include "specfun/framework/ComplexFunctions.h"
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

// (the decimal number's per thread at the default digits too: callers copy
// it, and a number shared between threads counts its references on both)
const Float& FractionFloor() {
    if constexpr (!kArbitraryPrecision) {
        static const Float floor = fmath::KeptForProcess(Float(kFractionFloor));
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

namespace {

const Float& Tiny() { return FractionFloor(); }

// N is Float or Complex; F the evaluator over it: the metered driver
// (MeteredSeries.h) settles and meters each part against its own size.
template <class N, class F>
N SumSeriesOf(F& f, int maxTerms) {
    SumLimits limits;
    limits.maxTerms = maxTerms;
    const int start = f.SeriesStart();
    const MeteredSum<N> sum =
        SumConvergent(f.SeriesTerm(start), [&](int n, const N&) { return f.SeriesTerm(start + n); }, limits);
    sum.Report();
    return sum.value;
}

// Lentz's loop on reals, each step rounded to the working digits.
Float RealFraction(ISpecFunction& f, int maxSteps) {
    LoopGuard guard(maxSteps);
    const Float one(1);
    Float value = f.FractionDenominator(0);
    if (fmath::IsZero(value)) value = Tiny();
    Float c = value;
    Float d(0);
    for (int n = 1;; ++n) {
        guard.Step();
        const Float b = f.FractionDenominator(n);
        const Float a = f.FractionNumerator(n);
        d = b + a * d;
        if (fmath::IsZero(d)) d = Tiny();
        c = b + Div(a, c);
        if (fmath::IsZero(c)) c = Tiny();
        Trim(c);
        d = Div(one, d);
        const Float delta = Trimmed(c * d);
        value = Trimmed(value * delta);
        if (fmath::Abs(delta - one) <= FractionTolerance()) return value;
    }
}

}  // namespace

Float SumSeries(ISpecFunction& f, int maxTerms) { return SumSeriesOf<Float>(f, maxTerms); }
Complex SumSeries(IComplSpecFunction& f, int maxTerms) { return SumSeriesOf<Complex>(f, maxTerms); }

Float ContinuedFraction(ISpecFunction& f, int maxSteps) { return RealFraction(f, maxSteps); }
// The meter hears what each part of the fraction keeps.
Complex ContinuedFraction(IComplSpecFunction& f, int maxSteps) {
    const MeteredSum<Complex> fraction = MeteredFraction(f, maxSteps);
    fraction.Report();
    return fraction.value;
}

// Lentz's loop on Complex, each part of the value settled against its own
// size on the driver's tracker (MeteredSeries.h): the change of a step
// stands for a series' term. A convergent may pass far above the value
// where a denominator nearly vanishes: a part then holds the rounding of
// its largest convergent, which its error says (the stop does not wait for
// digits the part cannot reach: a part whose change stays above its own
// digits gets eight times the steps the whole value took to settle, then
// its error says what it keeps).
namespace {

// (Lentz's products gather a few units of the last digit besides a sum's.)
constexpr int kFractionRoundingDigits = kSumRoundingDigits + 1;

}  // namespace

MeteredSum<Complex> MeteredFraction(IComplSpecFunction& f, int maxSteps) {
    LoopGuard guard(maxSteps);
    const Complex one(Float(1));
    Complex value = f.FractionDenominator(0);
    if (value.IsZero()) value = Complex(Tiny());
    Complex c = value;
    Complex d(Float(0));
    detail::PartTracker parts(SumLimits(), kFractionRoundingDigits);
    parts.Holds(Magnitude(value.re), Magnitude(value.im));
    int wholeSettledAt = 0;
    int n = 1;
    for (;; ++n) {
        guard.Step();
        const Complex b = f.FractionDenominator(n);
        const Complex a = f.FractionNumerator(n);
        d = b + a * d;
        if (d.IsZero()) d = Complex(Tiny());
        c = b + a / c;
        if (c.IsZero()) c = Complex(Tiny());
        d = one / d;
        const Complex delta = c * d;
        Complex next = value * delta;
        const Complex change = next - value;
        value = std::move(next);
        if (parts.AddStep(Magnitude(change.re), Magnitude(change.im), Magnitude(value.re), Magnitude(value.im)))
            break;
        if (wholeSettledAt == 0) {
            if (Norm1(delta - one) <= FractionTolerance()) wholeSettledAt = n;
        } else if (n >= 8 * wholeSettledAt + 64) {
            break;
        }
    }
    MeteredSum<Complex> result;
    result.errors = parts.Errors();
    result.rounding = parts.RoundingErrors();
    result.value = std::move(value);
    result.terms = n;
    return result;
}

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
