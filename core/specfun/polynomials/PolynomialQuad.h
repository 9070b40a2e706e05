// Internal to the orthogonal polynomials of the double build: a value of a
// double argument in the 113-bit binary float, for long recurrences and for
// results beside a zero. There the double recurrences keep an absolute
// accuracy of about 1e-16 of the terms they sum (less with each step), the
// closed forms of the angle; 113 bits keep some 1e-33 of them, which leaves
// the double's digits over millions of steps and even at the double nearest
// a zero. Compiled into the double build only (PolynomialQuad.cpp).
#pragma once

#include "CoreConfig.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

enum class PolynomialFamily { kChebyshev1, kChebyshev2, kHermite, kLaguerre, kLegendre };

// A double result below this share of the larger piece of the recurrence's
// last step (of 1 for the closed forms) has lost more than two of its
// digits: it is computed again.
constexpr double kPolynomialBesideZeroShare = 1e-2;

// Recurrence degrees beyond this are not run here (the double build's
// highest; Chebyshev's closed forms take any degree).
constexpr long long kMaxQuadRecurrenceDegree = 5000000;

// The value in the 113-bit float, rounded to a double; false where it is
// beyond a double (the caller keeps its own value).
bool QuadPolynomial(PolynomialFamily family, long long n, double x, double& out);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
