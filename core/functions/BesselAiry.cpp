// The Bessel and Airy functions: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value BesselJ0(Value) { NotAvailable(249); }
Value BesselY0(Value) { NotAvailable(250); }
Value BesselJ1(Value) { NotAvailable(251); }
Value BesselY1(Value) { NotAvailable(252); }
Value BesselI0(Value) { NotAvailable(258); }
Value BesselK0(Value) { NotAvailable(259); }
Value BesselI1(Value) { NotAvailable(260); }
Value BesselK1(Value) { NotAvailable(261); }
Value Ai(Value) { NotAvailable(266); }
Value Aip(Value) { NotAvailable(267); }
Value Bi(Value) { NotAvailable(268); }
Value Bip(Value) { NotAvailable(269); }
Value BesselJn(Value, Value) { NotAvailable(254); }
Value BesselYn(Value, Value) { NotAvailable(256); }
Value BesselJS(Value, Value) { NotAvailable(279); }
Value BesselYS(Value, Value) { NotAvailable(281); }
Value BesselIn(Value, Value) { NotAvailable(263); }
Value BesselKn(Value, Value) { NotAvailable(264); }

}  // namespace ZEL_CORE_NS
