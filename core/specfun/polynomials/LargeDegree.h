// Internal: Hermite, Laguerre and Legendre polynomials of a large degree by
// methods whose cost does not grow with it (LargeDegree.cpp). Each records
// the digits its sum cancels (the entry reruns at more digits) and returns
// false outside the region where it reaches the working digits.
#pragma once

#include "CoreConfig.h"

#include "NumberTraits.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Degrees from which these are tried before the recurrence, whose cost
// grows with the degree (some 0.6 us a step in the decimal build). The
// double build's recurrence runs in the 113-bit float, which keeps its
// digits even beside a zero, up to its degree limit: the expansions (a
// double's rounding of their terms) only beyond.
constexpr long long kLargeDegreeFrom = fmath::kDoubleRoutines ? 5000001 : 100000;

bool LaguerreLargeDegree(long long n, const Float& x, Float& out);
bool HermiteLargeDegree(long long n, const Float& x, Float& out);
bool LegendreLargeDegree(long long n, const Float& x, Float& out);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
