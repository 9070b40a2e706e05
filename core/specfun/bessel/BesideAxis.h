// Internal: the Bessel and Airy functions at a complex z just above or below
// the real axis, each part of the value to the working digits relative to
// itself (BesideAxis.cpp).
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

enum class AxisFunction { kJ, kY, kI, kK, kSphericalJ, kSphericalY, kAi, kAip, kBi, kBip };

// f(z) of a real order (ignored by the Airy functions) at a complex z whose
// imaginary part lies far below its real part, into `out`; false where z is
// not that close to the axis or the order or the branch is not one this
// form takes (the complex kernels then run).
bool BesideRealAxis(AxisFunction f, const Float& order, const Value& z, Value& out);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
