// The hypergeometric functions: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "FloatHelpers.h"
#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value HGF(Value, Value, Value) { NotAvailable(345); }
Value HGFR(Value, Value, Value) { NotAvailable(346); }
Value HG1F1(Value, Value, Value) { NotAvailable(270); }
Value HG1F1R(Value, Value, Value) { NotAvailable(349); }
Value HG2F1(Value, Value, Value, Value) { NotAvailable(271); }
Value HG2F1R(Value, Value, Value, Value) { NotAvailable(351); }
Value HG0F1(Value, Value) { NotAvailable(334); }
Value HG0F1R(Value, Value) { NotAvailable(336); }
Value HG1F0(Value, Value) { NotAvailable(338); }
Value HG1F2(Value, Value, Value, Value) { NotAvailable(340); }
Value HG1F2R(Value, Value, Value, Value) { NotAvailable(342); }
Value HGU(Value, Value, Value) { NotAvailable(347); }

Value HGFSeries(ValueVector, ValueVector, Value) { NotAvailable(345); }
Value HGFRSeries(ValueVector, ValueVector, Value) { NotAvailable(346); }

}  // namespace ZEL_CORE_NS
