// The Jacobi elliptic functions: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value JacSC(Value, Value) { NotAvailable(326); }
Value JacSD(Value, Value) { NotAvailable(328); }
Value JacSN(Value, Value) { NotAvailable(293); }
Value JacDN(Value, Value) { NotAvailable(295); }
Value JacDC(Value, Value) { NotAvailable(322); }
Value JacDS(Value, Value) { NotAvailable(324); }
Value JacCN(Value, Value) { NotAvailable(294); }
Value JacCD(Value, Value) { NotAvailable(312); }
Value JacCS(Value, Value) { NotAvailable(314); }
Value JacNC(Value, Value) { NotAvailable(316); }
Value JacND(Value, Value) { NotAvailable(318); }
Value JacNS(Value, Value) { NotAvailable(320); }
Value JacPhi(Value, Value) { NotAvailable(296); }

}  // namespace ZEL_CORE_NS
