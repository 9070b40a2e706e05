// Internal: the generalized hypergeometric series pFq(a; b; z) and the kernels
// that are nothing more than it (2F0, 0F1), on reals and on complex Values.
#pragma once

#include "CoreConfig.h"

#include <vector>

#include "FloatHelpers.h"
#include "Values.h"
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

// One summation at `digits`; `loss` receives the digits lost to
// cancellation (largest term against the sum). The series starts with term
// `first` at index `start` (0 and 1 for the plain series).
Float SumSeries(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z, int digits,
                int& loss, int maxTerms, int start = 0, const Float& first = Float(1));
Complex SumSeries(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z, int digits, int& loss,
             int maxTerms, int start = 0, const Complex& first = Complex(1));

// pFq with the working precision raised until the cancellation is covered;
// the result is rounded to `digits` (at least the start digits).
Float PFQ(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z,
          int maxTerms = kSeriesTerms, int digits = StartDigits());
Complex PFQ(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z, int maxTerms = kSeriesTerms,
       int digits = StartDigits());
// pFq and sum k t_k (z times its derivative) in one pass where the binary
// float of WideFloat.h serves; false elsewhere (sum the two apart).
bool PFQWithWeighted(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z, int maxTerms,
                     Complex& f, Complex& weighted);
Float PFQRegularized(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z,
                     int maxTerms = kSeriesTerms);
Complex PFQRegularized(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z,
                  int maxTerms = kSeriesTerms);

// A divergent (asymptotic) series pFq summed up to its smallest term:
// true when that term fell below the target relative to the sum.
bool SumAsymptotic(const std::vector<Float>& a, const std::vector<Float>& b, const Float& z, int digits,
                   Float& sum);
bool SumAsymptotic(const std::vector<Complex>& a, const std::vector<Complex>& b, const Complex& z, int digits,
                   Complex& sum);

}  // namespace hypergeom
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
