// Internal: what the distribution kernels share: the quantile search, the
// double-precision first estimates it starts from, the saddle-point forms
// of the binomial and Poisson terms, and e^x - 1.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace Distributions {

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

// ln Gamma(n+1) - (n + 1/2) ln n + n - ln(2 pi)/2, n > 0.
Float StirlingError(const Float& n);
// x ln(x/m) + m - x, without its cancellation for x near m.
Float Deviance(const Float& x, const Float& m);
// n! / (x! (n-x)!) p^x q^(n-x) for real 0 <= x <= n, 0 < p < 1, q = 1 - p
// (given, so that a small q keeps its digits).
Float BinomialTerm(const Float& x, const Float& n, const Float& p, const Float& q);
// e^-l l^x / x! for real x >= 0, l > 0.
Float PoissonTerm(const Float& x, const Float& lambda);

// location + offset (a quantile moved and scaled): where the two cancel,
// what the sum lost is recorded, so the entry computes it again with the
// digits that keeps.
Float Located(const Float& location, const Float& offset);

// e^x - 1, keeping a small x's digits.
Float ExpM1(const Float& x);
// ln(1 + x), x > -1, keeping a small x's digits.
Float Log1p(const Float& x);
// ln x as a double (any x > 0 of the number's range).
double LnAsDouble(const Float& x);

// First estimates, in doubles, from logarithms of probabilities (which the
// double holds however small the probability is).
// z > 0 with the standard normal upper tail Q(z) = q, q <= 1/2.
double NormalTailEstimate(double lnQ);
// ln x with the regularized lower incomplete gamma P(k, x) = p = 1 - q.
double GammaQuantileLnEstimate(double k, double lnP, double lnQ);

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
