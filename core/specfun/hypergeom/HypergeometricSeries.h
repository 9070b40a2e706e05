// Internal: the generalized hypergeometric series pFq(a; b; z) and the kernels
// that are nothing more than it (2F0, 0F1), on reals and on complex Values.
#pragma once

#include "CoreConfig.h"

#include <vector>

#include "FloatHelpers.h"
#include "Values.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/hypergeom/HypergeometricSupport.h"

namespace ZEL_CORE_NS {

// pFq of real lists and a real z; CannotBeEvaluatedError when the series
// diverges, meets a pole of a b_j before it ends, or needs more than 1001 terms.
Float HypergeometricPFQ(const FloatVector& a, const FloatVector& b, const Float& z);
// The same divided by Gamma(b_1) ... Gamma(b_q): finite for every b, the
// limit at the poles.
Float HypergeometricPFQRegularized(const FloatVector& a, const FloatVector& b, const Float& z);

namespace SpecFunctions {

Float HG2F0(const Float& a, const Float& b, const Float& z);
Value ComplHG2F0(const Value& a, const Value& b, const Value& z);

// 0F1(; b; z), for every z (the series converges everywhere); b a pole:
// CannotBeEvaluatedError.
Float HG0F1(const Float& b, const Float& z);
// 0F1(; b; z) / Gamma(b), finite for every b.
Float HG0F1Regularized(const Float& b, const Float& z);
Value ComplHG0F1(const Value& b, const Value& z);

namespace hypergeom {

// Most terms a series may take: the language's general series, and the
// kernels that know their series converges (0F1, terminating and
// transformed series).
constexpr int kSeriesTerms = 1001;
constexpr int kLongSeriesTerms = 20000;

// Digits a metered sum summed at the working digits cancelled: its largest
// term's exponent against its smaller part (each part of a complex result
// is shown in its own form); 0 for a zero sum.
// The decimal exponent of its largest term.
template <class N>
int LargestTerm(const MeteredSum<N>& s) {
    return s.rounding.Larger() + WorkDigits() - kSumRoundingDigits;
}
template <class N>
int CancelledIn(const MeteredSum<N>& s) {
    return IsZeroN(s.value) ? 0 : LargestTerm(s) - SmallerPart(s.value);
}

// The watch (SumConvergentWatched) of a logarithmic series whose term is a
// coefficient times logarithms and psi values: a term may be small where
// that bracket nears zero, so a settled sum goes on until the coefficient
// too lies more than `settled` below the sum's size (`size`: its smaller
// part, or its modulus).
// Its limits: settled more than TargetDigits() + 2 below the sum, the
// first term and maxTerms more, one quiet term (the watch's coefficient
// stands for a second).
inline SumLimits LogSeriesLimits(int maxTerms) {
    SumLimits limits;
    limits.settled = TargetDigits() + 3;
    limits.maxTerms = maxTerms + 1;
    limits.quietTerms = 1;
    return limits;
}
template <class N>
struct CoefficientWatch {
    const N& coefficient;
    int settled;
    int (*size)(const N&);
    void Term(int, const N&, const N&) {}
    bool RisesAgain(int, const N&, const N& sum) const {
        return IsZeroN(sum) || size(sum) - Magnitude(coefficient) <= settled;
    }
};

// pFq with the working precision raised until the cancellation is covered;
// `more`: digits settled (and carried) beyond the target, for a pass that
// carries more than the start digits.
Float PFQ(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z, int maxTerms = kSeriesTerms,
          int more = 0);
Complex PFQ(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z, int maxTerms = kSeriesTerms,
            int more = 0);
// pFq and sum k t_k (z times its derivative) in one pass where the binary
// float of WideFloat.h serves; false elsewhere (sum the two apart).
bool PFQWithWeighted(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z, int maxTerms,
                     Complex& f, Complex& weighted);
Float PFQRegularized(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z,
                     int maxTerms = kSeriesTerms);
Complex PFQRegularized(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z,
                  int maxTerms = kSeriesTerms);

// A divergent (asymptotic) series pFq summed up to its smallest term at the
// working digits, on the metered driver (MeteredSeries.h): each part settles
// against its own size, and its errors say what each part holds (the
// rounding of its largest term, the smallest term it kept), so that a caller
// judges each part of the result the sum feeds (ReachesIn). `truncation`:
// the errors more digits cannot mend (that smallest term). false when it
// needs more terms than it may take.
template <class N>
struct AsymptoticSum {
    MeteredSum<N> sum;
    PartErrors truncation;
};
bool SumAsymptotic(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z,
                   AsymptoticSum<Float>& sum);
bool SumAsymptotic(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z,
                   AsymptoticSum<Complex>& sum);

}  // namespace hypergeom
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
