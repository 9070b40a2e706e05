// Bessel functions of complex argument.
#include "specfun/Bessel.h"

#include "Errors.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Each complex-argument Bessel entry here ignores its arguments and throws an Error carrying only
// the message text. No value is ever returned, so any caller reaching these for a complex input
// gets an exception and must catch it or route around it.
Value ComplBesselI0(const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplBesselI1(const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplBesselI(const Value&, const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplBesselJ(const Value&, const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplBesselK(const Value&, const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplBesselY(const Value&, const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplBesselJS(const Value&, const Value&) { throw Error(nullptr, "not available yet", nullptr); }
Value ComplBesselYS(const Value&, const Value&) { throw Error(nullptr, "not available yet", nullptr); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
