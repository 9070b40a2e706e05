// Internal: the constants of the quadrature and the extrapolation. The
// number type's operations are in NumberTraits.h.
#pragma once

#include "CoreConfig.h"

#include "NumberTraits.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

// Made from doubles (so 15 significant digits in the arbitrary-precision build).
struct QuadratureConstants {
    Float eps;        // the double machine epsilon
    Float big;        // the largest double
    Float half;       // 0.5
    Float hundredth;  // 0.01
    Float hundred;    // 100
};
const QuadratureConstants& Quad();

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
