// Internal: the metered driver (MeteredSeries.h) for loops that run in the
// wide binary float (WideFloat.h). The same per-part tracker decides when a
// part is settled and what error it holds, at the digits the wide number
// carries (kWideDigits), and the same cap is refused, never cut short
// (LoopGuard). The result is a MeteredSum of a wide number: its Report(),
// Reaches() and ReportIn() read as for a decimal sum.
//
// Use:
//   // a convergent series of wide terms
//   const MeteredSum<wide::Wide> s = wide::SumTerms(first, [&](int n, const wide::Wide& t) {...});
//   // b0 + a1 / (b1 + a2 / (b2 + ...)), parts(n) = {a_n, b_n}
//   const MeteredSum<wide::Wide> f = wide::SumFraction(parts);
//   // an iteration whose step bounds its distance from the limit (a mean)
//   const MeteredSum<wide::Wide> m = wide::Iterate(step);
//
// Decimal exponents of a wide number come from its binary one: |x| lies in
// [2^e, 2^(e+1)), so a size is taken at the lower end of that range and a
// term or an error at the upper end (a part's digits are never overstated).
#pragma once

#include "CoreConfig.h"

#include <cmath>
#include <cstdint>

#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/WideFloat.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace wide {

// Decimal digits the 127 bits after the leading one hold.
constexpr int kWideDigits = 38;
// A sum's rounding above its largest term's last digit: each addition
// truncates below 2^-127 of its sum.
constexpr int kWideRoundingDigits = 1;

// floor(e log10 2) for a binary exponent e (1292913986 / 2^32 is log10 2
// to 2e-11).
constexpr int DecimalOfBinary(int e) { return static_cast<int>((static_cast<std::int64_t>(e) * 1292913986) >> 32); }

// A decimal exponent not above |x|'s (its size), or kZeroMagnitude.
inline int MagnitudeBelow(const Wide& x) { return IsZero(x) ? kZeroMagnitude : DecimalOfBinary(x.e); }
// A decimal exponent not below |x|'s (a term's or an error's), or kZeroMagnitude.
inline int MagnitudeAbove(const Wide& x) { return IsZero(x) ? kZeroMagnitude : DecimalOfBinary(x.e + 1); }
// The same for a double bound (a fraction's tail, followed in doubles).
inline int MagnitudeAbove(double bound) {
    if (!(bound > 0)) return kZeroMagnitude;
    return DecimalOfBinary(std::ilogb(bound) + 1);
}

// Digits a wide value keeps under `errors` (MeteredSum's queries find these).
inline int DigitsKept(const Wide& value, const PartErrors& errors) {
    return SpecFunctions::DigitsKept(MagnitudeBelow(value), errors.re);
}
inline int DigitsKept(const WideCx& value, const PartErrors& errors) {
    return std::min(SpecFunctions::DigitsKept(MagnitudeBelow(value.re), errors.re),
                    SpecFunctions::DigitsKept(MagnitudeBelow(value.im), errors.im));
}

// The driver's limits at the wide number's digits: the settled digits are
// the pass's own (SeriesSettledDigits()), the digits carried the wide ones.
inline SumLimits WideLimits(int maxTerms = kMaxSeriesTerms) {
    SumLimits limits;
    limits.digits = kWideDigits;
    limits.maxTerms = maxTerms;
    return limits;
}

// The same for an iteration whose steps prove their bounds (a quadratically
// converging mean): one step under them settles it, and it settles all the
// digits the wide number holds (one more step at most).
inline SumLimits IterationLimits(int maxSteps = kMaxSeriesTerms) {
    SumLimits limits = WideLimits(maxSteps);
    limits.settled = kWideDigits - 2;
    limits.quietTerms = 1;
    return limits;
}

namespace detail {

inline int SizeRe(const Wide& x) { return MagnitudeBelow(x); }
inline int SizeIm(const Wide&) { return kZeroMagnitude; }
inline int SizeRe(const WideCx& z) { return MagnitudeBelow(z.re); }
inline int SizeIm(const WideCx& z) { return MagnitudeBelow(z.im); }
inline int TermRe(const Wide& x) { return MagnitudeAbove(x); }
inline int TermIm(const Wide&) { return kZeroMagnitude; }
inline int TermRe(const WideCx& z) { return MagnitudeAbove(z.re); }
inline int TermIm(const WideCx& z) { return MagnitudeAbove(z.im); }

}  // namespace detail

// first + t(1) + t(2) + ..., t(n) = next(n, t(n-1)), real (Wide) or complex
// (WideCx), summed in the wide number and stopped by the tracker exactly as
// SumConvergent stops a decimal sum; CannotBeEvaluatedError past
// limits.maxTerms (a sum still unsettled there is refused).
template <class W, class Next>
MeteredSum<W> SumTerms(const W& first, Next&& next, const SumLimits& limits = WideLimits()) {
    using namespace detail;
    MeteredSum<W> result;
    SpecFunctions::detail::PartTracker tracker(limits, kWideRoundingDigits);
    W term = first;
    W sum = first;
    result.terms = 1;
    LoopGuard guard(limits.maxTerms);   // counts the first term too
    guard.Step();
    bool done = tracker.Add(TermRe(term), TermIm(term), SizeRe(sum), SizeIm(sum));
    for (int n = 1; !done; ++n) {
        guard.Step();
        term = next(n, static_cast<const W&>(term));
        sum = Add(sum, term);
        ++result.terms;
        done = tracker.Add(TermRe(term), TermIm(term), SizeRe(sum), SizeIm(sum));
    }
    result.value = sum;
    result.errors = tracker.Errors();
    return result;
}

// One step of a real continued fraction: a_n and b_n, and the same in
// doubles (the changes are followed in doubles).
struct FractionParts {
    Wide a, b;
    double aNear, bNear;
};

// b0 + a1 / (b1 + a2 / (b2 + ...)), parts(n) = {a_n, b_n} (a_0 unused), by
// the forward recurrences A_n = b_n A_(n-1) + a_n A_(n-2) and B_n likewise,
// scaled by a power of two each step (exactly) and divided once at the end.
// The step's change d_n = A_n / B_n - A_(n-1) / B_(n-1) follows in doubles
// from r_n = B_n / B_(n-1) = b_n + a_n / r_(n-1): d_n = -a_n d_(n-1) /
// (r_n r_(n-1)); what a step leaves out is taken as d_n / (1 - |d_n /
// d_(n-1)|) (its tail, were the fall to stay), never as settled while the
// changes do not fall. The tracker stops and meters as for a decimal
// fraction; CannotBeEvaluatedError past limits.maxTerms steps. The
// recurrences must not cancel (B_n of one sign, each term below the other's
// size): the caller's fraction says so.
template <class Parts>
MeteredSum<Wide> SumFraction(Parts&& parts, const SumLimits& limits = WideLimits(kMaxFractionSteps)) {
    MeteredSum<Wide> result;
    SpecFunctions::detail::PartTracker tracker(limits, kWideRoundingDigits);
    const Wide b0 = parts(0).b;
    Wide aBefore = FromInt(1), a = b0;   // A_-1, A_0
    Wide bBefore, b = FromInt(1);        // B_-1, B_0
    tracker.Holds(MagnitudeBelow(b0), kZeroMagnitude);
    double ratio = 1, change = 0;        // r_(n-1), d_(n-1)
    LoopGuard guard(limits.maxTerms);
    for (int n = 1;; ++n) {
        guard.Step();
        const FractionParts step = parts(n);
        const Wide aNext = Add(Mul(step.b, a), Mul(step.a, aBefore));
        const Wide bNext = Add(Mul(step.b, b), Mul(step.a, bBefore));
        aBefore = a;
        a = aNext;
        bBefore = b;
        b = bNext;
        if (IsZero(b)) throw CannotBeEvaluatedError();
        const int scale = b.e;
        a.e -= scale;
        aBefore.e -= scale;
        bBefore.e -= scale;
        b.e = 0;
        const double r = n == 1 ? step.bNear : step.bNear + step.aNear / ratio;
        const double next = n == 1 ? step.aNear / step.bNear : -step.aNear * change / (r * ratio);
        const double fall = n == 1 ? 0 : std::fabs(next / change);
        ratio = r;
        change = next;
        // The value A_n / B_n, B_n in [1, 2): its binary exponent is A_n's or one less.
        const int size = IsZero(a) ? kZeroMagnitude : DecimalOfBinary(a.e - 1);
        const int left = fall < 1 ? MagnitudeAbove(std::fabs(next) / (1 - fall))
                                  : std::max(size, MagnitudeAbove(std::fabs(next)));
        if (tracker.AddStep(left, kZeroMagnitude, size, kZeroMagnitude)) break;
    }
    result.value = Div(a, b);
    result.terms = guard.Steps();
    result.errors = tracker.Errors();
    return result;
}

// One step of an iteration: its value, and the binary exponent of a bound on
// its distance from the limit (|value - limit| < 2^boundExponent), or
// kZeroExponent where the value is the limit.
struct IterationStep {
    Wide value;
    int boundExponent;
};

// An iteration x(n) = step(n) whose every step proves how near it lies
// (the arithmetic-geometric mean's gap): the tracker settles it on one
// step under the settled digits (IterationLimits: the bound is proven, not
// a sampled change), and its error is that bound or the value's rounding.
template <class Step>
MeteredSum<Wide> Iterate(Step&& step, const SumLimits& limits = IterationLimits()) {
    MeteredSum<Wide> result;
    SpecFunctions::detail::PartTracker tracker(limits, kWideRoundingDigits);
    LoopGuard guard(limits.maxTerms);
    for (int n = 0;; ++n) {
        guard.Step();
        IterationStep s = step(n);
        // A bound above the value says only that it is not settled; the
        // roundings of earlier steps do not stay in the value (each step
        // starts afresh from the last), so the largest value held is what
        // the rounding counts from, never a bound.
        const int size = MagnitudeBelow(s.value);
        const int bound = s.boundExponent == kZeroExponent ? kZeroMagnitude
                                                           : std::min(size, DecimalOfBinary(s.boundExponent));
        result.value = s.value;
        if (tracker.AddStep(bound, kZeroMagnitude, size, kZeroMagnitude)) break;
    }
    result.terms = guard.Steps();
    result.errors = tracker.Errors();
    return result;
}

}  // namespace wide
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
