// Internal: the binomial and Poisson terms in Loader's saddle-point form and
// their pieces, without a difference of large logarithms (the incomplete
// gamma and beta functions' prefactors, the distributions' densities).
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// ln Gamma(n+1) - (n + 1/2) ln n + n - ln(2 pi)/2, n > 0.
Float StirlingError(const Float& n);
// x ln(x/m) + m - x, without its cancellation for x near m.
Float Deviance(const Float& x, const Float& m);
// n! / (x! (n-x)!) p^x q^(n-x) for real 0 <= x <= n, 0 < p < 1, q = 1 - p
// (given, so that a small q keeps its digits).
Float BinomialTerm(const Float& x, const Float& n, const Float& p, const Float& q);
// e^-l l^x / x! for real x >= 0, l > 0.
Float PoissonTerm(const Float& x, const Float& lambda);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
