// Internal: the search that inverts a monotone probability (the quantiles of
// the distributions and the inverses of the incomplete gamma and beta
// functions), and the first estimates in doubles it starts from.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// A monotone probability of x > 0 (a CDF, or an upper tail) and the
// modulus of its derivative, as the quantile search sees them.
class IProbability {
public:
    virtual Float Probability(const Float& x) = 0;
    virtual Float Density(const Float& x) = 0;
protected:
    IProbability() = default;
    IProbability(const IProbability&) = default;
    IProbability& operator=(const IProbability&) = default;
    ~IProbability() = default;
};

// The x > 0 with f.Probability(x) = y, 0 < y < 1, f increasing or
// decreasing, from a first estimate. Newton's method on ln P against ln x,
// kept inside a bracket that grows (and shrinks) by factors of 16 while it
// has an open end, then by geometric bisection; stops on a relative step of
// the kernels' root width. Polls the host; a search that cannot settle ends
// at its cap (CannotBeEvaluatedError).
Float SolveQuantile(IProbability& f, const Float& y, bool increasing, double estimate);
// The same from ln of the estimate, which a double holds however far from 1
// the quantile lies.
Float SolveQuantileFromLn(IProbability& f, const Float& y, bool increasing, double lnEstimate);

// ln x as a double (any x > 0 of the number's range).
double LnAsDouble(const Float& x);
// The z > 0 with the standard normal upper tail Q(z) = q, q <= 1/2, from
// ln q (which the double holds however small q is).
double NormalTailEstimate(double lnQ);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
