// Internal: the upper incomplete gamma function Gamma(a, x), its regularized
// form Q(a, x) = Gamma(a, x) / Gamma(a), and the inverse of Q in x.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Real kernels for a > 0 and x >= 0 (else CannotBeEvaluatedError).
Float IGamma(const Float& a, const Float& x);
Float IGammaR(const Float& a, const Float& x);
// The lower regularized P(a, x) = 1 - Q(a, x), keeping a small P's digits.
Float IGammaP(const Float& a, const Float& x);
// The x >= 0 with Q(a, x) = q, for a > 0 and 0 < q < 1.
Float IIGammaR(const Float& a, const Float& q);
// The x with P(a, x) = p and Q(a, x) = q = 1 - p, 0 < p < 1: both given, so
// that whichever tail is small keeps its digits.
Float GammaQuantile(const Float& a, const Float& p, const Float& q);
// Its first estimate in doubles: ln x from ln p and ln q (which the double
// holds however small they are).
double GammaQuantileLnEstimate(double k, double lnP, double lnQ);
// dP(a, x)/dx = x^(a-1) e^-x / Gamma(a), a > 0, x >= 0 (the gamma density
// of scale 1); unbounded at x = 0 for a < 1 (CannotBeEvaluatedError).
Float GammaDensity(const Float& a, const Float& x);

// Any real or complex a and x (a real result where it is real). Gamma(a, 0)
// with Re a <= 0 throws; Q at a non-positive integer a is its limit 0.
Value ComplIGamma(const Value& a, const Value& x);
Value ComplIGammaR(const Value& a, const Value& x);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
