// Internal: the exponential integrals E1 and Ei.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// E1(x) for x > 0.
Float E1(const Float& x);
// Ei(x) for x != 0 (Ei(x) = -E1(-x) for x < 0).
Float Ei(const Float& x);
// Ei(z) = EulerGamma + (ln z - ln(1/z))/2 + sum z^n / (n n!).
Value ComplEi(const Value& z);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
