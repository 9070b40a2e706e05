// Internal: the one metered series and expansion driver. A sum returns its
// value together with what it holds: the decimal exponent of its absolute
// error in each part (the rounding of its largest term at the digits it
// carries, and the last nonzero term it added, above the first it leaves
// out), so each part of a complex sum is judged against its own magnitude,
// never against the whole value. The rounding is kept apart too: the loss
// meter counts it as every cancellation is counted (Precision.h), the
// digits below the working ones it leaves a part, and what the sum left
// out only where a part keeps fewer than SeriesSettledDigits().
//
// Use:
//   // a convergent series: t(0) = first, t(n) = next(n, t(n-1))
//   const MeteredSum<Complex> s = SumConvergent(first, [&](int n, const Complex& t) {
//       return Mul(t, Mul(w, Float(n + a), digits), digits);
//   }, SumLimits{digits});
//   s.Report();                       // tells the loss meter (Precision.h)
//   return s.value;
//
//   // an asymptotic expansion, stopped at its smallest term; check first
//   // that it reaches the digits wanted here, then that it did:
//   if (!ExpansionReaches(SmallestTermLog10(absW, 2, -1), partLog10, digits)) ...take another way...
//   const MeteredSum<Complex> e = SumAsymptotic(Complex(1), next);
//   const Complex result = prefactor * e.value;
//   if (!e.ReachesIn(result, prefactor, ResultDigits())) ...decline...
//   e.ReportIn(result, prefactor);
//
//   // a series whose terms may rise again after they fell, or that a
//   // divergence guard watches (see SumConvergentWatched):
//   const MeteredSum<N> s = SumConvergentWatched(first, next, watch, limits);
//
// A convergent sum stops when every part is settled against its own size
// (SeriesSettledDigits() by default), or when a part's terms have fallen
// below the rounding of its own largest term (further terms change nothing
// that the digits carried can hold; the error then says what is left); a
// part is settled only after kQuietTerms such terms in a row, the last of
// its nonzero terms among them. A term that is zero in one part only keeps
// that part quiet but never settles it nor makes its error exact: the
// error of a part is the rounding of its largest term and its last nonzero
// term. A term zero in every part ends the sum (the recurrence repeats it),
// and a part whose terms are all zero is exact. A watched sum also goes on
// where its watch projects a later term to rise above what it settles.
// An asymptotic sum also stops before its terms grow; its error includes
// that smallest term (`truncated`).
//
// Both builds: in the double build nothing is raised and the meter hears
// nothing, but the errors and the stop tests are the same, so a kernel can
// decline there by the same query.
#pragma once

#include "CoreConfig.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "specfun/framework/Complex.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// ---- errors part by part ----------------------------------------------------------------------

// The decimal exponent of the absolute error of each part; kZeroMagnitude
// for an exact part. A real number uses `re` alone.
struct PartErrors {
    int re = kZeroMagnitude;
    int im = kZeroMagnitude;
    int Larger() const { return std::max(re, im); }
};

// The larger error of each part.
inline PartErrors LargerErrors(const PartErrors& a, const PartErrors& b) {
    return PartErrors{std::max(a.re, b.re), std::max(a.im, b.im)};
}

// Digits a part of decimal exponent `part` (kZeroMagnitude for zero) keeps
// under an error of decimal exponent `error`: kAllSettled for an exact part,
// 0 for a zero part with an error (it lost all).
inline int DigitsKept(int part, int error) {
    if (error == kZeroMagnitude) return kAllSettled;
    if (part == kZeroMagnitude) return 0;
    return std::max(0, part - error);
}

// The fewer digits of the parts of `value` under `errors`.
inline int DigitsKept(const Float& value, const PartErrors& errors) { return DigitsKept(Magnitude(value), errors.re); }
inline int DigitsKept(const Complex& value, const PartErrors& errors) {
    return std::min(DigitsKept(Magnitude(value.re), errors.re), DigitsKept(Magnitude(value.im), errors.im));
}

// The complex loss meter, on the meter's one rule (Precision.h): a loss is
// the digits below the working ones that a value no longer holds. `rounding`
// is the part of `errors` that is the rounding of the largest term at the
// digits carried: what it leaves short of WorkDigits() (less the rounding
// a sum always carries) is the cancellation, as RecordLoss(piece, result)
// counts it. The rest of `errors` is what the sum left out (its stop), which
// a settled sum keeps below SeriesSettledDigits(): only a shortfall of those
// is a loss. Each part is judged against its own size.
template <class N>
void RecordPartLoss(const N& value, const PartErrors& errors, const PartErrors& rounding) {
    if constexpr (kCarriesLostDigits) {
        const int keptInRounding = DigitsKept(value, rounding);
        if (keptInRounding < kAllSettled) RecordLoss(WorkDigits() - kSumRoundingDigits - keptInRounding);
        const int kept = DigitsKept(value, errors);
        if (kept < kAllSettled) RecordLoss(SeriesSettledDigits() - kept);
    }
}
// A value whose errors are what it left out (a stop, a truncation), with no
// rounding of cancelling terms in them: only the shortfall of
// SeriesSettledDigits() is a loss. Errors that hold a cancellation go
// through the form above.
template <class N>
void RecordPartLoss(const N& value, const PartErrors& errors) {
    RecordPartLoss(value, errors, PartErrors{});
}

// The errors of a value good to `digits` against its larger part (a
// continued fraction's stop test, a product of such values): a part far
// below the other keeps only what lies above that error.
template <class N>
PartErrors ErrorsOfWhole(const N& value, int digits) {
    const int larger = Magnitude(value);
    if (larger == kZeroMagnitude) return PartErrors{};
    return PartErrors{larger - digits, larger - digits};
}

// The errors of factor * s for a sum s with `errors`: each part of the
// product is a.re s.re -+ a.im s.im or a.re s.im + a.im s.re, so its error
// is the larger of the two products of a part of the factor with an error
// of s (a real factor keeps the parts apart).
inline int ScaledError(int factorPart, int error) {
    if (factorPart == kZeroMagnitude || error == kZeroMagnitude) return kZeroMagnitude;
    return factorPart + error + 1;
}
inline PartErrors ErrorsTimes(const PartErrors& errors, const Float& factor) {
    const int f = Magnitude(factor);
    return PartErrors{ScaledError(f, errors.re), ScaledError(f, errors.im)};
}
inline PartErrors ErrorsTimes(const PartErrors& errors, const Complex& factor) {
    const int fr = Magnitude(factor.re), fi = Magnitude(factor.im);
    return PartErrors{std::max(ScaledError(fr, errors.re), ScaledError(fi, errors.im)),
                      std::max(ScaledError(fr, errors.im), ScaledError(fi, errors.re))};
}

// ---- the driver ---------------------------------------------------------------------------------

// Terms in a row that must leave a part quiet (below its settled digits, or
// zero) before it counts as settled: one term may be small by chance (a
// coefficient that nearly vanishes), and a part whose terms alternate with
// zeros (e^(iy)'s) says nothing on its zero terms.
constexpr int kQuietTerms = 2;

// What a sum carries and when a convergent one stops: by default the
// working digits and SeriesSettledDigits(), each part on its own.
struct SumLimits {
    int digits = WorkDigits();
    int settled = SeriesSettledDigits();
    int maxTerms = kMaxSeriesTerms;
    // Terms in a row that must leave a part quiet before it is settled.
    int quietTerms = kQuietTerms;
};

template <class N>
struct MeteredSum {
    N value{};
    PartErrors errors;
    // The part of `errors` that is the rounding of the largest term at the
    // digits carried: what a cancellation cost (the loss meter's count).
    PartErrors rounding;
    bool truncated = false;   // an asymptotic sum stopped at its smallest term
    int terms = 0;

    // Widens the errors by `orders` decimal orders (a remainder bound that
    // exceeds the first term left out).
    void Widen(int orders) {
        if (errors.re != kZeroMagnitude) errors.re += orders;
        if (errors.im != kZeroMagnitude) errors.im += orders;
    }
    // The fewer digits of the value's two parts.
    int Kept() const { return DigitsKept(value, errors); }
    bool Reaches(int digits) const { return Kept() >= digits; }
    // The loss meter hears what the sum cancelled below the working digits,
    // and what its stop keeps short of SeriesSettledDigits().
    void Report() const { RecordPartLoss(value, errors, rounding); }

    // The same for a result formed as factor * value: each part of the
    // result is judged on its own, whichever parts of the sum feed it.
    template <class F>
    PartErrors ErrorsIn(const F& factor) const {
        return ErrorsTimes(errors, factor);
    }
    template <class R, class F>
    bool ReachesIn(const R& result, const F& factor, int digits) const {
        return DigitsKept(result, ErrorsIn(factor)) >= digits;
    }
    template <class R, class F>
    void ReportIn(const R& result, const F& factor) const {
        RecordPartLoss(result, ErrorsIn(factor), ErrorsTimes(rounding, factor));
    }
};

namespace detail {

// The bookkeeping of one part of a sum: its largest term, its last term
// that was not zero and how many terms in a row left it quiet.
class PartState {
public:
    // A term of decimal exponent `term` (kZeroMagnitude: zero) added to a
    // part of exponent `sum`; true when the part is settled.
    bool Add(int term, int sum, const SumLimits& limits) {
        if (term == kZeroMagnitude) {
            // A zero term says nothing of the part: it keeps it quiet, but
            // the part settles on its last nonzero term, never on this one.
            ++m_quiet;
        } else {
            m_largest = std::max(m_largest, term);
            m_last = term;
            m_anyTerm = true;
            m_lastQuiet = Quiet(term, sum, limits);
            m_quiet = m_lastQuiet ? m_quiet + 1 : 0;
        }
        return Settled(limits.quietTerms);
    }
    // A part whose terms were all zero is (so far) exact.
    bool Settled(int quietTerms) const { return !m_anyTerm || (m_lastQuiet && m_quiet >= quietTerms); }
    // The rounding of the largest term at the digits carried, and the last
    // nonzero term (the first one left out lies below it) unless the sum
    // ended (`finite`: every term left out is zero).
    int Error(int digits, int roundingDigits, bool finite) const {
        const int rounding = Rounding(digits, roundingDigits);
        if (rounding == kZeroMagnitude) return kZeroMagnitude;
        return finite ? rounding : std::max(rounding, m_last);
    }
    // The rounding of the largest term alone.
    int Rounding(int digits, int roundingDigits) const {
        if (m_largest == kZeroMagnitude) return kZeroMagnitude;
        return m_largest - digits + roundingDigits;
    }
    // The largest value a part held (a fraction's convergents: their
    // rounding stays in the value).
    void Holds(int size) { m_largest = std::max(m_largest, size); }

private:
    // Settled against the part's own size, or below the rounding of its
    // largest term (further terms change nothing the digits carried hold).
    bool Quiet(int term, int sum, const SumLimits& limits) const {
        if (sum != kZeroMagnitude && sum - term >= limits.settled) return true;
        return m_largest - term > limits.digits + 1;
    }
    int m_largest = kZeroMagnitude;
    int m_last = kZeroMagnitude;
    int m_quiet = 0;
    bool m_lastQuiet = false;
    bool m_anyTerm = false;
};

// The per-part bookkeeping of one sum: each part's state and the stop
// tests, against the digits carried and the digits to settle. A term zero
// in every part ends the sum (the recurrence t(n) = next(n, t(n-1)) repeats
// it): its errors are then the roundings alone.
class PartTracker {
public:
    explicit PartTracker(const SumLimits& limits, int roundingDigits = kSumRoundingDigits)
        : m_limits(limits), m_roundingDigits(roundingDigits) {}
    // A term of parts of decimal exponents re and im has been added to a sum
    // of parts sumRe, sumIm; true when the sum is done: every part settled
    // (or unable to change within the digits carried), or the term zero.
    bool Add(int re, int im, int sumRe, int sumIm) {
        if (re == kZeroMagnitude && im == kZeroMagnitude) {
            m_finite = true;
            return true;
        }
        const bool settledRe = m_re.Add(re, sumRe, m_limits);
        const bool settledIm = m_im.Add(im, sumIm, m_limits);
        return settledRe && settledIm;
    }
    // A step of a continued fraction: the change of each part stands for a
    // term, and the convergents' own rounding stays in the value.
    // A step that changes neither part leaves the value as the digits
    // carried hold it: the fraction is done, to their rounding.
    bool AddStep(int changeRe, int changeIm, int valueRe, int valueIm) {
        if (changeRe == kZeroMagnitude && changeIm == kZeroMagnitude) {
            m_finite = true;
            return true;
        }
        Holds(valueRe, valueIm);
        const bool settledRe = m_re.Add(changeRe, valueRe, m_limits);
        const bool settledIm = m_im.Add(changeIm, valueIm, m_limits);
        return settledRe && settledIm;
    }
    // Whether a term zero in every part ended the sum.
    bool Finite() const { return m_finite; }
    // A value the sum held (a fraction's first convergent).
    void Holds(int re, int im) {
        m_re.Holds(re);
        m_im.Holds(im);
    }
    PartErrors Errors() const {
        return PartErrors{m_re.Error(m_limits.digits, m_roundingDigits, m_finite),
                          m_im.Error(m_limits.digits, m_roundingDigits, m_finite)};
    }
    // The part of Errors() that is the rounding of each part's largest term.
    PartErrors RoundingErrors() const {
        return PartErrors{m_re.Rounding(m_limits.digits, m_roundingDigits),
                          m_im.Rounding(m_limits.digits, m_roundingDigits)};
    }

private:
    SumLimits m_limits;
    int m_roundingDigits;
    PartState m_re, m_im;
    bool m_finite = false;
};

inline int PartMagnitudeRe(const Float& x) { return Magnitude(x); }
inline int PartMagnitudeIm(const Float&) { return kZeroMagnitude; }
inline int PartMagnitudeRe(const Complex& z) { return Magnitude(z.re); }
inline int PartMagnitudeIm(const Complex& z) { return Magnitude(z.im); }

inline Float SizeOf(const Float& x) { return fmath::Abs(x); }
inline Float SizeOf(const Complex& z) { return fmath::Max(fmath::Abs(z.re), fmath::Abs(z.im)); }

template <class N>
N AddAt(const N& a, const N& b, int digits) {
    return Add(a, b, digits);
}

// A sum nobody watches: the plain convergent and asymptotic sums.
struct Unwatched {
    template <class N>
    void Term(int, const N&, const N&) {}
    template <class N>
    bool RisesAgain(int, const N&, const N&) {
        return false;
    }
};

template <class N, class Next, class Watch = Unwatched>
MeteredSum<N> Sum(const N& first, Next&& next, const SumLimits& limits, bool asymptotic, Watch&& watch = Watch()) {
    MeteredSum<N> result;
    PartTracker tracker(limits);
    N term = first;
    N sum = Rnd(first, limits.digits);
    Float size = SizeOf(first);
    result.terms = 1;
    bool done = tracker.Add(PartMagnitudeRe(term), PartMagnitudeIm(term), PartMagnitudeRe(sum),
                            PartMagnitudeIm(sum));
    LoopGuard guard(limits.maxTerms);   // counts the first term too
    guard.Step();
    for (int n = 1; !done; ++n) {
        guard.Step();
        N following = next(n, static_cast<const N&>(term));
        if (asymptotic) {
            Float followingSize = SizeOf(following);
            if (followingSize >= size) {
                result.truncated = true;
                break;
            }
            size = std::move(followingSize);
        }
        term = std::move(following);
        watch.Term(n, static_cast<const N&>(term), static_cast<const N&>(sum));
        sum = AddAt(sum, term, limits.digits);
        ++result.terms;
        done = tracker.Add(PartMagnitudeRe(term), PartMagnitudeIm(term), PartMagnitudeRe(sum),
                           PartMagnitudeIm(sum));
        // A settled sum whose later terms are projected to rise again goes
        // on (a zero term in every part ends it whatever comes).
        if (done && !tracker.Finite() && watch.RisesAgain(n, static_cast<const N&>(term), static_cast<const N&>(sum)))
            done = false;
    }
    result.value = std::move(sum);
    result.errors = tracker.Errors();
    result.rounding = tracker.RoundingErrors();
    return result;
}

}  // namespace detail

// first + t(1) + t(2) + ..., t(n) = next(n, t(n-1)) computed by the caller at
// limits.digits; summed at limits.digits. Stops when each part is settled
// against its own size (see the note above). Polls for cancel;
// CannotBeEvaluatedError past limits.maxTerms.
template <class N, class Next>
MeteredSum<N> SumConvergent(const N& first, Next&& next, const SumLimits& limits = SumLimits()) {
    return detail::Sum(first, next, limits, false);
}

// The same for a series whose terms may fall, rise again and fall for good
// (a lower parameter b far below zero: b + n nears zero ahead), and whose
// caller watches the running sum (a divergence guard). `watch` answers
//   void Term(int n, const N& term, const N& sumBefore): term n, before it
//       is added to the sum of the terms before it; may throw to end the
//       sum (a term that grows past the sum: divergence);
//   bool RisesAgain(int n, const N& term, const N& sum): asked where every
//       part is settled; true where a later term is projected to rise above
//       what the sum settles, and the sum goes on.
// The terms of the regrowth count in each part's largest term, so the
// errors (and the report) carry the peak's cancellation.
template <class N, class Next, class Watch>
MeteredSum<N> SumConvergentWatched(const N& first, Next&& next, Watch&& watch, const SumLimits& limits = SumLimits()) {
    return detail::Sum(first, next, limits, false, watch);
}

// The same for an asymptotic expansion: it also stops before a term that is
// not smaller than the one before (max of the parts' sizes), and its errors
// then include that smallest term (truncated).
template <class N, class Next>
MeteredSum<N> SumAsymptotic(const N& first, Next&& next, const SumLimits& limits = SumLimits()) {
    return detail::Sum(first, next, limits, true);
}

// The continued fraction of f by Lentz's method (SpecFramework.h), each part
// settled against its own size; the errors of each part of the fraction.
MeteredSum<Complex> MeteredFraction(IComplSpecFunction& f, int maxSteps = kMaxFractionSteps);

// The errors of 1/v for a v with `errors`: (1/v).re = v.re / |v|^2, so each
// part keeps the digits of its own part of v and of |v|^2 (the larger part's,
// the smaller one's weighted by its square), less one.
inline PartErrors ErrorsOfReciprocal(const Complex& v, const PartErrors& errors, const Complex& reciprocal) {
    const int re = Magnitude(v.re), im = Magnitude(v.im);
    const int keptRe = DigitsKept(re, errors.re), keptIm = DigitsKept(im, errors.im);
    const int keptNorm = re >= im ? std::min(keptRe, im == kZeroMagnitude ? kAllSettled : keptIm + 2 * (re - im))
                                  : std::min(keptIm, re == kZeroMagnitude ? kAllSettled : keptRe + 2 * (im - re));
    const auto part = [&](const Float& r, int kept) {
        if (fmath::IsZero(r) || kept >= kAllSettled) return kZeroMagnitude;
        return Magnitude(r) - std::max(0, std::min(kept, keptNorm) - 1);
    };
    return PartErrors{part(reciprocal.re, keptRe), part(reciprocal.im, keptIm)};
}

// The meter hears what each part of a result keeps whose part factor / v
// holds a metered v (a fraction's value) as `reciprocal`: its cancellation
// and its stop, each through the reciprocal and the factor.
inline void ReportReciprocalIn(const Complex& result, const MeteredSum<Complex>& v, const Complex& reciprocal,
                               const Complex& factor) {
    RecordPartLoss(result, ErrorsTimes(ErrorsOfReciprocal(v.value, v.errors, reciprocal), factor),
                   ErrorsTimes(ErrorsOfReciprocal(v.value, v.rounding, reciprocal), factor));
}

// ---- the reach of an expansion ---------------------------------------------------------------

// log10 of the smallest term of 1 + t(1) + t(2) + ..., t(n) = t(n-1) (a n + b) w
// with |w| = absW, found in doubles (a cheap look before summing); +infinity
// where no term falls below 1. At most maxTerms terms are looked at.
double SmallestTermLog10(double absW, double a, double b, int maxTerms = kMaxSeriesTerms);

// The same for any ratio |t(n) / t(n-1)| = ratio(n) (a double), stopping
// early once the terms fall below 10^floorLog10 (the query needs no more).
template <class Ratio>
double SmallestTermLog10Of(Ratio&& ratio, double floorLog10, int maxTerms = kMaxSeriesTerms) {
    double lg = 0, product = 1;
    bool fell = false;
    for (int n = 1; n <= maxTerms; ++n) {
        const double r = ratio(n);
        if (r == 0) return -HUGE_VAL;   // the expansion ends
        if (!(r < 1)) break;            // the terms grow from here
        product *= r;
        fell = true;
        if (product < 1e-200) {
            lg += std::log10(product);
            product = 1;
        }
        if ((n & 7) == 0 && lg + std::log10(product) <= floorLog10) break;
    }
    return fell ? lg + std::log10(product) : HUGE_VAL;
}

// Whether an expansion whose smallest term is 10^smallestLog10 (relative to
// the leading term 1) reaches `digits` in a part of relative size
// 10^partLog10 (the smaller part of the result it feeds, against the
// leading term): the query that takes the place of fixed region limits.
inline bool ExpansionReaches(double smallestLog10, double partLog10, int digits) {
    return smallestLog10 <= partLog10 - digits;
}

// The least x in [lo, hi] (to 1e-3 of it) from which an expansion reaches
// its digits: `reaches(x)`, rising in x, asks ExpansionReaches at x. A
// region limit derived from the query, for a caller that keeps it per
// working digits (it costs some forty queries).
template <class Reaches>
double ReachFrom(Reaches&& reaches, double lo, double hi) {
    constexpr int kMostHalvings = 40;
    for (int step = 0; step < kMostHalvings && hi - lo > 1e-3 * hi; ++step) {
        const double mid = 0.5 * (lo + hi);
        (reaches(mid) ? hi : lo) = mid;
    }
    return hi;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
