// Internal: sums of series whose terms follow t(n) = t(n-1) y num(n) / den(n)
// with small integers num and den (erf, Dawson's integral, Ei). The terms go
// in blocks over a common integer denominator, so a block of up to eight
// terms costs one division instead of one or two per term. Also the
// asymptotic expansions of the same functions, stopped at their smallest term.
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#include "Values.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// The integer factors of term n's ratio to term n - 1 (n >= 1); both
// positive and below 2^31.
struct RatioFactors {
    std::int64_t num;
    std::int64_t den;
};

class IRatioTerms {
public:
    virtual RatioFactors Factors(int n) const = 0;
protected:
    IRatioTerms() = default;
    IRatioTerms(const IRatioTerms&) = default;
    IRatioTerms& operator=(const IRatioTerms&) = default;
    ~IRatioTerms() = default;
};

// t0 + t1 + ..., t0 the first term (n = 0), carrying `digits` significant
// digits (the double's own in the double build); stops once a block's last
// term is settledDigits below the sum (the terms must fall from there on)
// or is zero. Polls for cancel; CannotBeEvaluatedError past the series cap.
// The next block of terms n + 1 ... n + k of a ratio series: their factors and
// the numerators' prefix products N_j = num(n+1) ... num(n+j), k as long as
// every product stays below 4e18 (at least one term).
struct RatioBlock {
    static constexpr int kMaxTerms = 8;
    int k = 0;
    std::int64_t num[kMaxTerms + 1];
    std::int64_t den[kMaxTerms + 1];
    std::int64_t prefix[kMaxTerms + 1];
};
void GatherRatioBlock(const IRatioTerms& terms, int n, RatioBlock& block);

// The loss meter hears of the largest term against the sum.
Float SumRatioSeries(const Float& t0, const Float& y, const IRatioTerms& terms, int settledDigits, int digits);
inline Float SumRatioSeries(const Float& t0, const Float& y, const IRatioTerms& terms, int settledDigits) {
    return SumRatioSeries(t0, y, terms, settledDigits, WorkDigits());
}

// 1 + t(1) + t(2) + ... with t(n) = t(n-1) (a n + b) w: an asymptotic
// expansion on the metered driver (MeteredSeries.h), stopped before its
// terms grow or once each part is settled; the caller reports it.
MeteredSum<Float> SumToSmallestTerm(const Float& w, int a, int b);
MeteredSum<Complex> SumToSmallestTerm(const Complex& w, int a, int b);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
