// Airy functions of complex argument.
#include "specfun/Airy.h"

#include "Errors.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

Value ComplAi(const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplBi(const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplAip(const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplBip(const Value&) { throw Error(nullptr, "not available yet", nullptr); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
