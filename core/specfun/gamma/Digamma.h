// Internal: the digamma function psi = Gamma' / Gamma, real and complex, and
// its values at the integers and half-integers.
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// psi(x); zero and the negative integers throw CannotBeEvaluatedError.
Float Digamma(const Float& x);
// psi(z) of a real or complex Value; the poles throw.
Value ComplDigamma(const Value& z);
// H_x = psi(x + 1) + gamma for x not a negative integer (exactly 0 at 0),
// real and complex.
Float HarmonicNumber(const Float& x);
Value ComplHarmonicNumber(const Value& z);
// psi(n) for n >= 1 and psi(n + 1/2) for n >= 0, in constant time.
Float PsiInteger(std::int64_t n);
Float PsiHalfInteger(std::int64_t n);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
