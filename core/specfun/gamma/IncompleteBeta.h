// Internal: the incomplete beta function B_x(a, b), its regularized form
// I_x(a, b) = B_x(a, b) / B(a, b), and the inverse of I in x.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Real kernels for a > 0, b > 0 and 0 <= x <= 1 (else CannotBeEvaluatedError).
Float BetaI(const Float& a, const Float& b, const Float& x);
Float BetaR(const Float& a, const Float& b, const Float& x);
// 1 - I_x(a, b) to its own digits at x itself (I_(1-x)(b, a) would take a
// double's rounded 1 - x).
Float BetaRUpper(const Float& a, const Float& b, const Float& x);
// The x in [0, 1] with I_x(a, b) = y, for a > 0, b > 0 and 0 <= y <= 1.
Float IBetaR(const Float& a, const Float& b, const Float& y);
// I_x(a, b) in doubles, to about 1e-14 relative, for a first look (NaN where
// the fraction does not settle).
double BetaRInDoubles(double a, double b, double x);
// The same with ln B(a, b) given (a search over x takes it once).
double BetaRInDoubles(double a, double b, double x, double lnBeta);

// Any real or complex a, b and x: the principal branches of x^a and
// (1 - x)^b, taken from above on x < 0 and from below on x > 1. A negative
// integer a throws (ComplBetaR: 1), so do x = 0 with Re a <= 0 and the
// poles of B(a, b) where the regularized form needs it.
Value ComplBetaI(const Value& a, const Value& b, const Value& x);
Value ComplBetaR(const Value& a, const Value& b, const Value& x);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
