// Internal: the Airy functions Ai, Bi and their derivatives, real (Float)
// and complex (Value).
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

Float Ai(const Float& x);
Float Bi(const Float& x);
Float Aip(const Float& x);
Float Bip(const Float& x);

Value ComplAi(const Value& z);
Value ComplBi(const Value& z);
Value ComplAip(const Value& z);
Value ComplBip(const Value& z);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
