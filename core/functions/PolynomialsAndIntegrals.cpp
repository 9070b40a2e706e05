// Orthogonal polynomials, error functions, Dawson's integral, the exponential
// integral and the elliptic integrals: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value Cheb1(Value, Value) { NotAvailable(msgNameCheb); }
Value Cheb2(Value, Value) { NotAvailable(msgNameCheb); }
Value Hermite(Value, Value) { NotAvailable(msgNameHermite); }
Value Laguerre(Value, Value) { NotAvailable(msgNameLaguerre); }
Value Legendre(Value, Value) { NotAvailable(msgNameLegendre); }
Value Erf(Value) { NotAvailable(msgNameErf); }
Value Erfc(Value) { NotAvailable(msgNameErfc); }
Value InvErf(Value) { NotAvailable(msgNameInvErf); }
Value InvErfc(Value) { NotAvailable(msgNameInvErfc); }
Value Dawson(Value) { NotAvailable(msgNameDawson); }
Value ExpInt_Ei(Value) { NotAvailable(msgNameExpIntEi); }
Value EllIntK(Value) { NotAvailable(msgNameEllIntK); }
Value EllIntE(Value) { NotAvailable(msgNameEllIntE); }
Value EllIntPi(Value, Value) { NotAvailable(msgNameEllIntPi); }
Value IElli1(Value, Value) { NotAvailable(msgNameIElli1); }
Value IElli2(Value, Value) { NotAvailable(msgNameIElli2); }
Value IElli3(Value, Value, Value) { NotAvailable(msgNameIElli3); }

}  // namespace ZEL_CORE_NS
