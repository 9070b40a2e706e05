// A quantile moved and scaled, with what its sum cancels metered; the
// constants the families share.
#include "specfun/distributions/DistributionSupport.h"

#include <algorithm>

#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/framework/ThreadCache.h"

namespace ZEL_CORE_NS {
namespace Distributions {

using namespace SpecFunctions;

Float Located(const Float& location, const Float& offset) {
    const Float sum = Trimmed(location + offset);
    if constexpr (kCarriesLostDigits) {
        // Only two non-zero pieces cancel.
        if (!IsZero(location) && !IsZero(offset)) {
            const int larger = std::max(DecimalExponent(location), DecimalExponent(offset));
            RecordLoss(IsZero(sum) ? WorkDigits() : larger - DecimalExponent(sum));
        }
    }
    return sum;
}

Float Sqrt2() {
    static const ThreadCache<Float> kept;
    return kept.At(WorkDigits(), [](int digits) { return Sqrt(Float(2), digits); });
}

Float Sqrt2Pi() {
    static const ThreadCache<Float> kept;
    return kept.At(WorkDigits(), [](int digits) { return Sqrt(Trimmed(PiW(digits) * Float(2)), digits); });
}

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
