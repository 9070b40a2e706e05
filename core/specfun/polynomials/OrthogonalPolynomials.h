// Internal: the classical orthogonal polynomials of a real argument.
#pragma once

#include "CoreConfig.h"

#include "NumberTraits.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Degrees from 1 to kMaxPolynomialDegree; beyond, CannotBeEvaluatedError.
constexpr long long kMaxPolynomialDegree = 2147483647;

// Hermite, Laguerre and Legendre take large degrees by expansions whose
// cost does not grow with the degree (LargeDegree.h); outside their regions
// they run their recurrences, one step a degree (the double build's in the
// 113-bit float, some 0.15 us a step): beyond this degree they throw
// CannotBeEvaluatedError rather than run for more than about a second.
constexpr long long kMaxRecurrenceDegree = fmath::kDoubleRoutines ? 5000000 : 500000;

// kind 1: T_n(x); other kinds: sqrt(1 - x^2) U_(n-1)(x) = sin(n arccos x),
// for |x| <= 1 only.
Float Chebyshev(int kind, long long n, const Float& x);
Float Hermite(long long n, const Float& x);     // physicists' H_n
Float Laguerre(long long n, const Float& x);
Float Legendre(long long n, const Float& x);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
