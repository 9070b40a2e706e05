// Internal: the Riemann zeta function (real, complex, integer), the
// Pochhammer symbol and the rising factorial.
#pragma once

#include "CoreConfig.h"

#include <cstdint>
#include <optional>

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// zeta(s); s = 1 throws CannotBeEvaluatedError, and so does a value beyond
// the number's range.
Float Zeta(const Float& s);
Value ComplZeta(const Value& s);
Float ZetaInteger(std::int64_t n);
// zeta'(s) where zeta(s) rounds to 1 at the working digits (s far out on the
// right), else nothing: there -sum ln k / k^s settles within a few terms.
std::optional<Float> ZetaSlopeFarOut(const Float& s);

// (x)_n = Gamma(x + n) / Gamma(x) of real or complex Values; an integral
// n <= 0 throws, and so do the poles (x + n a pole where x is none).
Value Pochhammer(const Value& x, const Value& n);
// a (a + 1) ... (a + n - 1) for a whole n (n <= 0 gives 1).
Float RisingFactorial(const Float& a, const Float& n);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
