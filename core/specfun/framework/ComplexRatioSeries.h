// Internal: sums of series of a complex variable whose terms follow
// t(n) = t(n-1) y num(n) / den(n) with small integers num and den (the
// complex erf and Ei), at a chosen number of digits, so that a series which
// cancels carries just the digits it loses.
#pragma once

#include "CoreConfig.h"

#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/RatioSeries.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// t0 + t1 + ..., t0 the first term (n = 0), in blocks of up to eight terms
// over a common integer denominator (one division a block), carrying
// `digits` significant digits (the double's own in the double build);
// stops once each part of a block's last term is settledDigits below the
// same part of the sum, is zero, or fell below the rounding of that part's
// largest term (the terms must fall from there on). The sum is trimmed to
// the working digits and carries its error in each part (MeteredSeries.h):
// the caller reports it to the meter. Polls for cancel;
// CannotBeEvaluatedError past the series cap.
MeteredSum<Complex> SumComplexRatioSeries(const Complex& t0, const Complex& y, const IRatioTerms& terms,
                                          int settledDigits, int digits);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
