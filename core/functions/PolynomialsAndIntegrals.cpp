// Orthogonal polynomials, error functions, Dawson's integral, the exponential
// integral and the elliptic integrals: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value Cheb1(Value, Value) { NotAvailable(241); }
Value Cheb2(Value, Value) { NotAvailable(241); }
Value Hermite(Value, Value) { NotAvailable(243); }
Value Laguerre(Value, Value) { NotAvailable(245); }
Value Legendre(Value, Value) { NotAvailable(247); }
Value Erf(Value) { NotAvailable(274); }
Value Erfc(Value) { NotAvailable(275); }
Value InvErf(Value) { NotAvailable(276); }
Value InvErfc(Value) { NotAvailable(310); }
Value Dawson(Value) { NotAvailable(282); }
Value ExpInt_Ei(Value) { NotAvailable(205); }
Value EllIntK(Value) { NotAvailable(283); }
Value EllIntE(Value) { NotAvailable(284); }
Value EllIntPi(Value, Value) { NotAvailable(288); }
Value IElli1(Value, Value) { NotAvailable(285); }
Value IElli2(Value, Value) { NotAvailable(286); }
Value IElli3(Value, Value, Value) { NotAvailable(287); }

}  // namespace ZEL_CORE_NS
