// Internal: Kummer's M(a, b, z) for a large negative a by its convergent
// expansion in Bessel functions (Tricomi), whose cost does not grow with
// -a: the large-degree Laguerre and Hermite polynomials and 1F1 there.
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// -a from which the expansion is tried (below it the series is cheaper).
constexpr double kKummerBesselFrom = 2000;
// The largest b it takes: its Bessel functions start at the order b - 1,
// whose cost grows with it. Up to kKummerBesselFirstUpToB it is the first
// method tried; beyond, only where the series cannot be summed (for a b
// that large the series is cheaper where it serves).
constexpr double kKummerBesselMaxB = 10000;
constexpr double kKummerBesselFirstUpToB = 100;

// Whether the expansion is tried at these parameters.
inline bool KummerBesselApplies(double a, double b) { return -a >= kKummerBesselFrom && b > 0 && b <= kKummerBesselMaxB; }

// M(a, b, z) at the working digits for z > 0 where KummerBesselApplies; `lost` receives the digits its sum cancelled. false
// where the expansion does not settle within its terms (z beyond about
// (b/2 - a)^(1/3) times a few): the caller takes another way or refuses.
bool KummerBessel(const Float& a, const Float& b, const Float& z, Float& result, int& lost);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
