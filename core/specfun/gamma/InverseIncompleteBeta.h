// Internal: the inverse of the regularized incomplete beta function with
// the root's complement, and the search that serves its far cases.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// x with I_x(a, b) = y, and 1 - x to its own digits (a root beside 1).
struct BetaRoot {
    Float x;
    Float complement;
};

// The root for a > 0, b > 0 and 0 <= y <= 1 (else CannotBeEvaluatedError).
BetaRoot IBetaRRoot(const Float& a, const Float& b, const Float& y);

// The same for 0 < y < 1 by the quantile search on ln I against ln x (or
// ln(1 - x)), from a first estimate of x in doubles (NaN if none): any
// shapes and any y of the number's range.
BetaRoot InverseBetaBySearch(const Float& a, const Float& b, const Float& y, double estimate);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
