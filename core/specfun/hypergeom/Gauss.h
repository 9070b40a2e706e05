// Internal: the Gauss hypergeometric function 2F1(a, b; c; z) and its
// regularized form 2F1 / Gamma(c), real and complex.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Real z < 1 (z >= 1 lies on the branch cut: CannotBeEvaluatedError); c a
// pole: CannotBeEvaluatedError unless a or b ends the series first.
Float HG2F1(const Float& a, const Float& b, const Float& c, const Float& z);
Value ComplHG2F1(const Value& a, const Value& b, const Value& c, const Value& z);
// Finite for every c.
Float HG2F1Regularized(const Float& a, const Float& b, const Float& c, const Float& z);
Value ComplHG2F1Regularized(const Value& a, const Value& b, const Value& c, const Value& z);
// At x + i0, x > 1, where 2F1 is a power times a polynomial (c - a or
// c - b a non-positive integer, a, b and c no poles): true and the value
// (the power's turn exact, so a part it leaves zero is zero); false
// elsewhere.
bool HG2F1AboveCut(const Float& a, const Float& b, const Float& c, const Float& x, bool regularized, Value& out);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
