// Internal: Kummer's function M(a, b, z) = 1F1(a; b; z), its regularized form
// M(a, b, z) / Gamma(b), and Tricomi's U(a, b, z), real and complex; the
// complex 0F1.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// b a pole (0, -1, ...): CannotBeEvaluatedError unless a = 0, -1, ... ends
// the series first.
Float HG1F1(const Float& a, const Float& b, const Float& z);
Value ComplHG1F1(const Value& a, const Value& b, const Value& z);
// Finite for every b.
Float HG1F1Regularized(const Float& a, const Float& b, const Float& z);
Value ComplHG1F1Regularized(const Value& a, const Value& b, const Value& z);

// Real z > 0 (z <= 0: CannotBeEvaluatedError); the complex form for every
// z but 0 (principal branch, cut along the negative axis).
Float HGU(const Float& a, const Float& b, const Float& z);
Value ComplHGU(const Value& a, const Value& b, const Value& z);

// 0F1(; b; z) of a complex b or z by its series (its regularized form over
// Gamma(b)); the double build's wide route where a part cancels.
Value ComplHG0F1(const Value& b, const Value& z, bool regularized);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
