// Internal: what the distribution kernels share beyond the gamma family's
// terms and the quantile search: a quantile moved and scaled, constants.
#pragma once

#include "CoreConfig.h"

#include "Values.h"
#include "specfun/framework/QuantileSearch.h"
#include "specfun/gamma/SaddlePointTerms.h"

namespace ZEL_CORE_NS {
namespace Distributions {

// location + offset (a quantile moved and scaled): where the two cancel,
// what the sum lost is recorded, so the entry computes it again with the
// digits that keeps.
Float Located(const Float& location, const Float& offset);

// sqrt 2 and sqrt(2 pi) at the working digits (kept per thread: the core's
// constants are shared, and carry 46 digits).
Float Sqrt2();
Float Sqrt2Pi();

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
