// Internal: the pieces every special-function kernel is built from: the
// evaluator interfaces (series terms, continued-fraction coefficients), the
// summation and Lentz loops with their stop tests and iteration caps, the
// divergence guard, root searches for monotone functions, and a few cached
// helpers (binomial coefficients, Bernoulli numbers, harmonic numbers).
//
// Kernels throw only CannotBeEvaluatedError (no value: a pole, divergence,
// an iteration cap) and EvaluatingCancelled (the host's cancel poll); the
// entry points turn the first into a DomainError naming the function.
//
// Precision. In the arbitrary-precision build the kernels carry
// WorkDigits() significant digits (45 unless an entry point's rerun raised
// them) and stop their series and fractions when SeriesSettledDigits() are
// settled; the loops tell the loss meter what their sums cancelled. In the
// double build they run in doubles and settle at the double's rounding. The
// working number, its digits and the meter: specfun/framework/WorkingNumber.h.
#pragma once

#include "CoreConfig.h"

#include <cstdint>
#include <utility>

#include "Errors.h"
#include "Values.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// sin(pi x) and cos(pi x), x first reduced exactly modulo 2: exact zeros at
// the integers (resp. half-integers) and full relative accuracy beside them.
Float SinPi(const Float& x);
Float CosPi(const Float& x);

// ---- iteration caps and the cancel poll ------------------------------------------

// Terms or steps a loop may take before it gives up (CannotBeEvaluatedError).
constexpr int kMaxSeriesTerms = 20000;
constexpr int kMaxFractionSteps = 20000;
constexpr int kMaxBisectionSteps = 6000;
constexpr int kMaxBracketSteps = 4000;

// Counts the steps of one loop: polls the host on the first step and then
// every kPollInterval steps, and throws CannotBeEvaluatedError past the cap.
class LoopGuard {
public:
    static constexpr int kPollInterval = 16;
    explicit LoopGuard(int cap) : m_cap(cap) {}
    void Step();
    int Steps() const { return m_steps; }
private:
    int m_cap;
    int m_steps = 0;
};

// ---- evaluator interfaces ------------------------------------------------------

// A real function object: its value, the terms of a series and the partial
// numerators and denominators of a continued fraction
// f = b0 + a1 / (b1 + a2 / (b2 + ...)). The slots a class does not use keep
// the shared body that throws CannotBeEvaluatedError.
class ISpecFunction {
public:
    virtual Float Evaluate() = 0;
    // The n-th term; may update a running product kept in the object.
    virtual Float SeriesTerm(int n);
    // Prepares the series state and returns the index of the first term.
    virtual int SeriesStart();
    // a_n, n from 1.
    virtual Float FractionNumerator(int n);
    // b_n; n = 0 gives b0.
    virtual Float FractionDenominator(int n);

    [[noreturn]] static void Unsupported();
protected:
    ISpecFunction() = default;
    ISpecFunction(const ISpecFunction&) = default;
    ISpecFunction& operator=(const ISpecFunction&) = default;
    ~ISpecFunction() = default;
};

struct Complex;   // specfun/framework/Complex.h

// The same on complex numbers.
class IComplSpecFunction {
public:
    virtual Complex Evaluate() = 0;
    virtual Complex SeriesTerm(int n);
    virtual int SeriesStart();
    virtual Complex FractionNumerator(int n);
    virtual Complex FractionDenominator(int n);
protected:
    IComplSpecFunction() = default;
    IComplSpecFunction(const IComplSpecFunction&) = default;
    IComplSpecFunction& operator=(const IComplSpecFunction&) = default;
    ~IComplSpecFunction() = default;
};

// A monotone real function of one real variable, its other parameters held
// by the object: what the root searches invert.
class ISpecFunctionArg {
public:
    virtual Float Evaluate(const Float& x) = 0;
protected:
    ISpecFunctionArg() = default;
    ISpecFunctionArg(const ISpecFunctionArg&) = default;
    ISpecFunctionArg& operator=(const ISpecFunctionArg&) = default;
    ~ISpecFunctionArg() = default;
};

// A monotone function of one real variable that also gives its derivative,
// for the bracketed Newton search.
class ISpecFunctionSlope : public ISpecFunctionArg {
public:
    virtual Float Slope(const Float& x) = 0;
protected:
    ISpecFunctionSlope() = default;
    ISpecFunctionSlope(const ISpecFunctionSlope&) = default;
    ISpecFunctionSlope& operator=(const ISpecFunctionSlope&) = default;
    ~ISpecFunctionSlope() = default;
};

// ---- series and continued fractions ----------------------------------------------

// The series may stop: the term is zero, or SeriesSettledDigits() of the sum are
// settled (a Complex: part by part, Complex.h). The old stop test of loops
// summed by hand, kept for those not yet on the metered driver
// (MeteredSeries.h), whose tracker new code stops on.
bool Converged(const Float& term, const Float& sum);

// What the modified Lentz method puts in place of a zero denominator: at
// the default digits this (g_Tiny, 1e-30, is the coarser floor some
// kernels' own fractions keep); in general 10^-(WorkDigits() + 15), since
// a b0 of 0 leaves it in the value.
constexpr double kFractionFloor = 1e-60;
const Float& FractionFloor();

// Sums f's series from SeriesStart() on the metered driver (SumConvergent,
// MeteredSeries.h) until each part is settled; more than maxTerms terms
// throw CannotBeEvaluatedError. The loss meter hears what the sum keeps.
Float SumSeries(ISpecFunction& f, int maxTerms = kMaxSeriesTerms);
Complex SumSeries(IComplSpecFunction& f, int maxTerms = kMaxSeriesTerms);

// The continued fraction of f by the modified Lentz method; more than
// maxSteps steps throw CannotBeEvaluatedError. A complex fraction settles
// each part against its own size (MeteredFraction, MeteredSeries.h, also
// gives the error of each part).
Float ContinuedFraction(ISpecFunction& f, int maxSteps = kMaxFractionSteps);
Complex ContinuedFraction(IComplSpecFunction& f, int maxSteps = kMaxFractionSteps);

// ---- root searches -----------------------------------------------------------------

// x in [lo, hi] with f(x) = target, f increasing (decreasing); target must
// lie between f(lo) and f(hi). Stops on a relative width of the bracket
// (an absolute one near zero, below about 1e-400).
Float Bisection(ISpecFunctionArg& f, const Float& target, Float lo, Float hi);
Float BisectionDecreasing(ISpecFunctionArg& f, const Float& target, Float lo, Float hi);
// Bisection on [0, 1].
Float SolveOnUnitInterval(ISpecFunctionArg& f, const Float& target);
// Roots on [0, infinity): the bracket [0, 1] grows by doubling while the
// target is beyond it, then bisection. A target never reached ends at the
// bracketing cap (CannotBeEvaluatedError).
Float SolveIncreasing(ISpecFunctionArg& f, const Float& target);
Float SolveDecreasing(ISpecFunctionArg& f, const Float& target);
// The same on the whole line, from [0, 1] upward or [-1, 0] downward.
Float SolveIncreasingOnLine(ISpecFunctionArg& f, const Float& target);
// x in [lo, hi] with f(x) = target, f increasing (or decreasing, as
// `increasing` says): Newton steps from x, the bracket shrinking around the
// root and halving wherever a step would leave it. Stops on the relative
// width of the step or of the bracket.
Float NewtonInBracket(ISpecFunctionSlope& f, const Float& target, Float lo, Float hi, Float x,
                      bool increasing);

// ---- helpers -------------------------------------------------------------------------

// H_n = 1 + 1/2 + ... + 1/n for n >= 1: summed for small n, else by its
// asymptotic expansion ln n + gamma + 1/(2n) - sum B_2k / (2k n^2k).
Float Harmonic(std::int64_t n);

// C(n, k) for 0 <= k <= n (else CannotBeEvaluatedError): small rows from a
// cached Pascal triangle, larger n as a product of min(k, n - k) ratios.
Float BinomialCoefficient(std::int64_t n, std::int64_t k);

// B_n with B_1 = +1/2 (n < 0: CannotBeEvaluatedError). Small even n come from
// a cache filled by the recurrence, larger ones from
// B_2m = (-1)^(m+1) 2 (2m)! zeta(2m) / (2 pi)^2m. Beyond the number's range:
// CannotBeEvaluatedError.
Float BernoulliB(std::int64_t n);

// Empties the caches (run by InitCore).
void ClearCaches();

}  // namespace SpecFunctions

// ln |z| of a real or complex z (not zero), without overflow in |z|; any
// other kind throws CannotBeEvaluatedError.
Float LnModulus(const Value& z);

}  // namespace ZEL_CORE_NS
