// The Jacobi elliptic functions: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value JacSC(Value, Value) { NotAvailable(msgNameJacSC); }
Value JacSD(Value, Value) { NotAvailable(msgNameJacSD); }
Value JacSN(Value, Value) { NotAvailable(msgNameJacSN); }
Value JacDN(Value, Value) { NotAvailable(msgNameJacDN); }
Value JacDC(Value, Value) { NotAvailable(msgNameJacDC); }
Value JacDS(Value, Value) { NotAvailable(msgNameJacDS); }
Value JacCN(Value, Value) { NotAvailable(msgNameJacCN); }
Value JacCD(Value, Value) { NotAvailable(msgNameJacCD); }
Value JacCS(Value, Value) { NotAvailable(msgNameJacCS); }
Value JacNC(Value, Value) { NotAvailable(msgNameJacNC); }
Value JacND(Value, Value) { NotAvailable(msgNameJacND); }
Value JacNS(Value, Value) { NotAvailable(msgNameJacNS); }
Value JacPhi(Value, Value) { NotAvailable(msgNameJacPhi); }

}  // namespace ZEL_CORE_NS
