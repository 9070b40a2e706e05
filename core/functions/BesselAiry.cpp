// The Bessel and Airy functions: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value BesselJ0(Value) { NotAvailable(msgNameBesselJ0); }
Value BesselY0(Value) { NotAvailable(msgNameBesselY0); }
Value BesselJ1(Value) { NotAvailable(msgNameBesselJ1); }
Value BesselY1(Value) { NotAvailable(msgNameBesselY1); }
Value BesselI0(Value) { NotAvailable(msgNameBesselI0); }
Value BesselK0(Value) { NotAvailable(msgNameBesselK0); }
Value BesselI1(Value) { NotAvailable(msgNameBesselI1); }
Value BesselK1(Value) { NotAvailable(msgNameBesselK1); }
Value Ai(Value) { NotAvailable(msgNameAi); }
Value Aip(Value) { NotAvailable(msgNameAip); }
Value Bi(Value) { NotAvailable(msgNameBi); }
Value Bip(Value) { NotAvailable(msgNameBip); }
Value BesselJn(Value, Value) { NotAvailable(msgNameBesselJn); }
Value BesselYn(Value, Value) { NotAvailable(msgNameBesselYn); }
Value BesselJS(Value, Value) { NotAvailable(msgNameBesselJS); }
Value BesselYS(Value, Value) { NotAvailable(msgNameBesselYS); }
Value BesselIn(Value, Value) { NotAvailable(msgNameBesselIn); }
Value BesselKn(Value, Value) { NotAvailable(msgNameBesselKn); }

}  // namespace ZEL_CORE_NS
