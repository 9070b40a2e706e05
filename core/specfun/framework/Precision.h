// Internal: how the special-function kernels carry precision, measure what a
// cancellation costs, and run again with more digits.
//
// Design note
// -----------
// One precision parameter, one convention. A kernel computes at the
// working digits, WorkDigits(): 45 by default in the decimal build, the
// double's 17 in the double build (a constant there: nothing is read at
// run time). Every operation without a digit count (Mul, Add, Sub, Div,
// Exp, Ln, Pow, ScaledExp, the complex number's operators, ...) rounds to
// it, so kernel code reads as mathematics, and a function of another family
// called from inside a kernel inherits the digits without being told them.
// WorkPrecision sets them for a scope; the rerun driver below is the one
// place that sets them for a pass. A digit count is passed explicitly only
// for a step that needs other digits than its pass's: a guard step (pi x
// carried four digits more), a product carried higher for one subtraction,
// a result rounded back to the digits its caller keeps. Never to carry the
// pass's own digits: a forgotten argument would silently compute at 45.
// Limits are written in terms of the one parameter: a series settles
// SeriesSettledDigits() = WorkDigits() - kSettleGuardDigits digits, a
// fraction and a root search stop at 10^-SeriesSettledDigits(), and a
// region limit that depends on the precision (where an expansion's smallest
// term reaches the working digits) is computed from them; what a kernel
// keeps is counted against the working digits, never against a fixed
// count, so a rerun at more working digits delivers more. A family that
// sums with guard digits keeps its target apart from the digits it carries
// (the hypergeometric kernels fix it at their entry: a rerun carries more
// digits to the same target).
//
// The cost: the working digits are one thread-local int. Read once per
// rounding, it cost the shipped Windows build (mingw's emulated
// thread-local storage) 1-3 % against a plain global: ZELCalcC.exe under
// Wine ran besj 0.4 %, besy 2.6 %, erfc 1.2 % faster with a global (3000
// calls a family, median of 5, noise about 3 %), too little to pass digits
// by hand through every call (the convention of mpmath's context precision
// and workdps too).
//
// The loss meter. A pass records the digits its cancellations cost, as
// digits below the working ones that its result no longer holds
// (RecordLoss; the series driver reports every sum by the same rule: what
// the rounding of its largest term leaves it). The meter keeps the largest
// loss since its scope (LossScope) began.
//
// Each part of a complex result is judged against its own magnitude: an
// error is carried as a decimal exponent per part (PartErrors), with the
// part of it that is rounding apart, and RecordPartLoss tells the meter the
// digits the weaker part's rounding leaves short of the working digits, or
// its whole error short of SeriesSettledDigits() (what a stop left out);
// a part far below the other is never measured against the whole value.
//
// The series and expansion driver (MeteredSeries.h): SumConvergent and
// SumAsymptotic return the value with its error in each part (the rounding
// of its largest term at the digits carried, and its last nonzero term); a
// convergent sum stops when each part is settled against its own size, on
// kQuietTerms terms in a row (a zero term never settles a part nor makes
// its error exact), an asymptotic one also at its smallest term. A series
// whose terms fall, rise again and fall for good, or whose caller guards
// against divergence, runs on SumConvergentWatched: a watch sees each term
// with the running sum (and may end it), and keeps a settled sum going
// where a later term is projected to rise (the peak's terms count in the
// largest term, so the rounding they cost is metered). The kernel reports
// the sum, or the result it feeds (ReportIn), to the meter, and declines
// where the result does not reach its digits (ReachesIn).
// Where an expansion serves is asked, not fixed: ExpansionReaches(
// SmallestTermLog10(|w|, a, b), log10 of the part it feeds, digits), or
// SmallestTermLog10Of(ratio) for any term ratio (the confluent expansions'
// 2F0); a region limit kept per working digits is found from the same
// query (ReachFrom: erf's and Dawson's expansion, Ei's). On the driver run
// the framework's sums, real and complex: SumSeries, the asymptotic sums
// (SumToSmallestTerm), and the ratio series, which keep their blocks and
// stop and meter with the driver's per-part tracker; the decimal pFq
// series (its divergence guard and the regrowth past a lower parameter far
// below zero on the watch), U's logarithmic series (its watch waits for
// the coefficient as well as the term), the hypergeometric 2F0 expansions
// of Kummer's and Tricomi's functions (on SumRising), whose errors each
// kernel carries through the prefactor (ErrorsTimes) into each part of its
// result; the sums of the gamma, error and elliptic families; and the
// Bessel family's Temme series, order-0/1 logarithmic series, real Hankel
// sums, Taylor series beside the real axis (BesideAxis.cpp) and Airy's
// paired series. A
// complex continued fraction (MeteredFraction) stops and meters on the
// same tracker, the change of a step standing for a term (1/v's errors by
// ErrorsOfReciprocal). Loops that are not one sum of terms keep their own
// bodies and stop on the tracker: two sums over one walk (the Jacobi
// lattice), a sum measured against another size (zeta's Euler-Maclaurin
// corrections against the sum of the sizes, the Taylor steps of the
// incomplete beta's path against the value they continue).
// An expansion whose terms rise before they fall (Hankel's complex sums)
// runs on SumRising (RisingSeries.h): it neither stops nor takes a term for
// its smallest until its terms begin to fall, then stops as SumAsymptotic.
//
// Still outside the driver: the real continued fraction (ContinuedFraction
// on reals, Lentz's steps until |delta - 1| <= FractionTolerance()) and the
// families' own real fractions; sums of a length fixed beforehand from the
// terms' known fall (Stirling's sum by Horner's rule, psi's and H's Taylor
// tables beside their zeros, the erfc cells); in the wide binary float
// the pFq and 2F1 sums' first try, which count their own steps and hand
// back to the decimal road where their result cancels (psi's tail, E1's
// fraction and K's mean run on the binary driver, WideMeteredSeries.h);
// the Student t tail's asymptotic series; in the hypergeometric family the
// loops that are not one sum of terms (the 2F1 Taylor steps of the walk,
// two sums carried together; U's finite part, bounded by its own tail;
// Kummer's Bessel-series and the recurrences), the 2F1 transformations'
// decimal series and the double build's wide resum; and in the Bessel
// family the long series whose digits fall term by term, the sums of a
// fixed length (Horner's rule, the planned block sums of Hankel's complex
// expansion, whose errors come from the tracker fed the planned terms, the
// Airy polynomials), the continued fractions, the recurrences and the
// binary loops. Every kernel reports a part's loss with the rounding of
// its sums apart, counted by the one rule above, but psi's binary
// asymptotic route: its wide sum keeps no rounding apart, so it reports
// through the two-argument RecordPartLoss, counted the older, more lenient
// way (a part's whole error against SeriesSettledDigits() only). Steed's
// fractions keep no rounding apart either: their value is taken as
// rounded at the working digits against its larger part.
//
// A part below the working digits. Where one part of a complex argument
// lies below anything the working digits carry beside the other,
// f(x + i eps) = f(x) + i eps f'(x) (- eps^2 f''(x) / 2): TinyPart.h, and
// ByTinyImaginaryPart in the entry contract, from the family's own real
// value and derivatives (a Jet).
//
// Usage:
//   const MeteredSum<Complex> s = SumConvergent(first, next);   // limits: SumLimits
//   s.Report();                                  // or s.ReportIn(result, factor)
//   if (!s.Reaches(ResultDigits())) ...          // carry more, or take another way
//   if (ByTinyImaginaryPart(z, jetAt, result)) return result;
//
// One rerun driver: RerunForDigits. A method's pass runs at some digits
// (the driver sets the working digits for it) and reports the digits it
// lost there; a pass that kept the digits asked is accepted, else the same
// pass runs again at kept + lost + kRerunMarginDigits digits (twice its
// digits where it kept fewer than that margin: its loss then measured
// noise), at most kMaxReruns times and never beyond the method's ceiling;
// then the method declines (its caller takes another way, or refuses). An
// accepted pass reports to the enclosing meter what it keeps short of the
// caller's working digits. WithEnoughDigits is the same driver around a
// whole entry point: its pass is the kernel's body and its report is the
// meter's reading. The double build cannot raise its digits: the driver
// runs one pass, accepted or declined.
//
// The allowances below are the loss and guard digits the families share,
// each with what it bounds, and the method choices that differ between the
// builds (kCarriesLostDigits, ...); their values in each build are traits
// in NumberTraits.h, the one place for per-build constants, as are the
// number's own operations at a digit count (WorkingNumber.h's spellings).
// The per-thread working digits and meter below are the one block here
// that differs between the builds. A method's own reach (how far a
// formula's gammas or a table's digits go) stays beside the method.
#pragma once

#include "CoreConfig.h"

#include <algorithm>
#include <climits>

#include "Errors.h"
#include "NumberTraits.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

using fmath::kArbitraryPrecision;

// ---- the working digits ------------------------------------------------------------

// Digits the kernels carry by default (MAPM), or the double's 17.
constexpr int kDefaultWorkDigits = fmath::kKernelWorkDigits;
// The most digits a raised working precision may reach: the number's
// elementary functions end there.
constexpr int kMaxWorkDigits = fmath::kKernelMaxWorkDigits;
// The most digits any product or quotient may carry.
constexpr int kMaxNumberDigits = fmath::kMaxDigits;

// The current working digits, WorkDigits(), and WorkPrecision, which sets
// them for its scope (the double build: nothing): below, with the meter.

// Whether a kernel carries the digits its sums cancel (the decimal number
// grows, and the driver reruns at more digits) or keeps the double's and
// mends a cancellation by its own method: the per-build method choice
// behind a kernel's "carried digits, or none" constants.
constexpr bool kCarriesLostDigits = kArbitraryPrecision;
// Whether products of working numbers are exact and never leave the
// number's range (the decimal number), so |z|^2 and a conj(b) may be formed
// whole; else (the double) a method scales them first.
constexpr bool kExactProducts = kArbitraryPrecision;
// Whether an operation costs a machine instruction (the double) rather than
// a decimal routine: a method may then take many more steps.
constexpr bool kCheapOperations = !kArbitraryPrecision;

// ---- the allowances -------------------------------------------------------------------

// Series: a sum stops when its decimal exponent exceeds its term's by the
// working digits less these (the double build: its last digit).
constexpr int kSettleGuardDigits = fmath::kKernelSettleGuardDigits;
// The display: a result keeps 21 digits and 3 guards of them ...
constexpr int kDisplayDigits = 21;
constexpr int kDisplayGuardDigits = 3;
// ... so an entry's body may lose this many of its settled digits before
// it runs again (9 of the default 45).
constexpr int kLossBeforeRerun = kDefaultWorkDigits - kSettleGuardDigits - kDisplayDigits - kDisplayGuardDigits;
// Digits a rerun carries beyond the loss its predecessor measured (a loss
// grows a little with the digits).
constexpr int kRerunMarginDigits = 5;
// A sum's rounding error above its largest term's last digit carried, in
// decimal orders: the decimal sum counts one for the roundings of its many
// terms; the double's 17 digits carry about 16, and its sums round each
// partial sum.
constexpr int kSumRoundingDigits = fmath::kKernelSumRoundingDigits;
// Digits a part of a double result keeps where it is right "to what a
// double holds" (the query of a method's reach in the double build).
constexpr int kDoubleResultDigits = 14;
// Reruns after the first pass: from the default digits, doubling reaches
// about 720, where a sum may cancel some 690.
constexpr int kMaxReruns = fmath::kKernelMaxReruns;
// Hypergeometric sums: digits carried above their target (a sum is summed
// at TargetDigits() + these, and loses at most kLossWithinGuard of them
// before it is summed again or another way is taken; the double keeps 16,
// the target asks 13).
constexpr int kSumGuardDigits = fmath::kKernelSumGuardDigits;
constexpr int kLossWithinGuard = fmath::kKernelLossWithinGuard;
// Two terms with gamma coefficients (connection formulas) may cancel this
// many before a kernel takes another way: the double's gammas of larger
// arguments are good to about 1e-14 only, so there one digit.
constexpr int kCombinedTermsLoss = fmath::kKernelCombinedTermsLoss;
// A power series summed at the working digits (Airy's pair, Bessel's of a
// complex argument) may lose this many before the kernel takes another way
// (45 working digits keep 35; the double's spare one).
constexpr int kSeriesAllowedLoss = fmath::kKernelSeriesAllowedLoss;
// The Bessel sums of a complex order may lose this many at the working
// digits before they run raised (the double build refuses).
constexpr int kComplexOrderAllowedLoss = fmath::kKernelComplexOrderAllowedLoss;
// A difference of two pieces carried at the working digits (the reflection
// formulas of a complex order, Hankel's complex sums against their largest
// term) may cancel this many before the kernel carries more or takes
// another way: the gamma functions in the pieces keep about 36 digits.
constexpr int kCombinationAllowedLoss = fmath::kKernelCombinationAllowedLoss;
// Real Y and K by reflection may lose the guard digits but one (34 of the
// default 45 are left; none in the double build).
constexpr int kReflectionAllowedLoss = kSettleGuardDigits - 1;

// ---- the loss meter ------------------------------------------------------------------
//
// One rule: a loss is the digits below the working ones that a result no
// longer holds through its cancellations (RecordLoss(piece, result): the
// piece's exponent less the result's; a metered sum's report: what the
// rounding of its largest term leaves it, MeteredSeries.h), the largest one
// seen since the meter's scope began; what a sum left out counts only where
// it keeps fewer than SeriesSettledDigits(). Per thread; the double build
// records nothing (its loss is mended by the kernels' own series about
// zeros).

// A result that is zero where its pieces were not lost them all.
constexpr int kTotalLoss = 100000;

// RecordLoss(digits) keeps the largest loss, LostDigits() reads it, and
// LossScope gives its scope a fresh meter (the enclosing one is restored
// after it: a nested entry delivers its own digits, so it adds nothing to
// its caller's). A kernel that uses another's result where only its
// absolute error counts (a logarithm added to others) calls it inside one:
// its relative loss is then not the caller's. Below, with the digits.

// ---- the per-thread state: the working digits and the meter ---------------------------
// The one place the two builds differ in it: the decimal build keeps both
// per thread, the double build keeps none (its digits are a constant, its
// meter hears nothing).

namespace detail {
extern thread_local int t_workDigits;
extern thread_local int t_lostDigits;
}  // namespace detail

#if ZEL_CORE_IS_AP
inline int WorkDigits() { return detail::t_workDigits; }

class WorkPrecision {
public:
    explicit WorkPrecision(int digits) : m_saved(detail::t_workDigits) { detail::t_workDigits = digits; }
    ~WorkPrecision() { detail::t_workDigits = m_saved; }
    WorkPrecision(const WorkPrecision&) = delete;
    WorkPrecision& operator=(const WorkPrecision&) = delete;
private:
    int m_saved;
};

inline void RecordLoss(int digits) {
    if (digits > detail::t_lostDigits) detail::t_lostDigits = digits;
}
inline int LostDigits() { return detail::t_lostDigits; }

class LossScope {
public:
    LossScope() : m_saved(detail::t_lostDigits) { detail::t_lostDigits = 0; }
    ~LossScope() { detail::t_lostDigits = m_saved; }
    void Reset() { detail::t_lostDigits = 0; }
    LossScope(const LossScope&) = delete;
    LossScope& operator=(const LossScope&) = delete;
private:
    int m_saved;
};
#else
constexpr int WorkDigits() { return kDefaultWorkDigits; }

class WorkPrecision {
public:
    explicit WorkPrecision(int) {}
    WorkPrecision(const WorkPrecision&) = delete;
    WorkPrecision& operator=(const WorkPrecision&) = delete;
};

inline void RecordLoss(int) {}
constexpr int LostDigits() { return 0; }

class LossScope {
public:
    LossScope() {}
    void Reset() {}
    LossScope(const LossScope&) = delete;
    LossScope& operator=(const LossScope&) = delete;
};
#endif

// ---- the rerun driver -------------------------------------------------------------------

// What a pass reports where its method does not serve at all (not a loss).
constexpr int kPassDeclined = INT_MIN;

// Runs a pass from `digits` on until one keeps `kept` digits; a pass short
// of them runs again at kept + lost + kRerunMarginDigits, at most
// kMaxReruns times and at most at `most` digits. The pass is an int() run
// with the working digits set to its digits (WorkPrecision); it reports
// the digits it lost there, or kPassDeclined. true when a pass kept them
// (its report of what it keeps short of the caller's working digits goes
// to the meter); false when the method declines.
template <class Pass>
bool RerunForDigits(int digits, int kept, int most, Pass&& pass) {
    const int base = WorkDigits();
    for (int round = 0; digits <= most; ++round) {
        int lost;
        {
            const WorkPrecision at(digits);
            lost = pass();
        }
        if (lost == kPassDeclined) return false;
        if (digits - lost >= kept) {
            RecordLoss(base - (digits - lost));
            return true;
        }
        if (round == kMaxReruns) return false;
        // More than `digits` (the pass fell short); a pass that kept none,
        // or fewer than the margin, saw rounding noise, which understates
        // the loss: twice the digits.
        const bool none = digits - lost < kRerunMarginDigits;
        digits = std::max(kept + lost + kRerunMarginDigits, none ? 2 * digits : 0);
    }
    return false;
}

// Runs body() (a kernel's whole evaluation) at the current digits; when the
// meter says it lost more than kLossBeforeRerun, runs it again at raised
// working digits through RerunForDigits, up to kMaxWorkDigits, and throws
// CannotBeEvaluatedError where even those are too few. The double build
// just runs it.
template <class Body>
auto WithEnoughDigits(Body&& body) -> decltype(body()) {
    if constexpr (!kArbitraryPrecision) {
        return body();
    } else {
        LossScope meter;
        const int base = WorkDigits();
        decltype(body()) result{};
        const bool enough = RerunForDigits(base, base - kLossBeforeRerun, kMaxWorkDigits, [&] {
            meter.Reset();
            result = body();
            return LostDigits();
        });
        if (!enough) throw CannotBeEvaluatedError();
        return result;
    }
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
