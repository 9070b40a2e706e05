// Internal to the Bessel and Airy kernels: the doubles of their estimates
// (term counts, regions, digits), one spelling each.
#pragma once

#include "CoreConfig.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace bessel {

constexpr double kPiDouble = 3.141592653589793;
constexpr double kLn10 = 2.302585092994046;
constexpr double kLog10E = 0.4342944819032518;   // 1 / ln 10

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
