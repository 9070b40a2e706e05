// The hypergeometric functions: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "FloatHelpers.h"
#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value HGF(Value, Value, Value) { NotAvailable(msgNameHGF); }
Value HGFR(Value, Value, Value) { NotAvailable(msgNameHGFR); }
Value HG1F1(Value, Value, Value) { NotAvailable(msgNameHG1F1); }
Value HG1F1R(Value, Value, Value) { NotAvailable(msgNameHG1F1R); }
Value HG2F1(Value, Value, Value, Value) { NotAvailable(msgNameHG2F1); }
Value HG2F1R(Value, Value, Value, Value) { NotAvailable(msgNameHG2F1R); }
Value HG0F1(Value, Value) { NotAvailable(msgNameHG0F1); }
Value HG0F1R(Value, Value) { NotAvailable(msgNameHG0F1R); }
Value HG1F0(Value, Value) { NotAvailable(msgNameHG1F0); }
Value HG1F2(Value, Value, Value, Value) { NotAvailable(msgNameHG1F2); }
Value HG1F2R(Value, Value, Value, Value) { NotAvailable(msgNameHG1F2R); }
Value HGU(Value, Value, Value) { NotAvailable(msgNameHGU); }

Value HGFSeries(ValueVector, ValueVector, Value) { NotAvailable(msgNameHGF); }
Value HGFRSeries(ValueVector, ValueVector, Value) { NotAvailable(msgNameHGFR); }

}  // namespace ZEL_CORE_NS
