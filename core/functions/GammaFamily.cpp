// The gamma, beta and zeta families: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value Gamma(Value) { NotAvailable(227); }
Value LnGamma(Value) { NotAvailable(227); }
Value Psi(Value) { NotAvailable(234); }
Value IGamma(Value, Value) { NotAvailable(230); }
Value IGammaR(Value, Value) { NotAvailable(231); }
Value IIGammaR(Value, Value) { NotAvailable(232); }
Value Beta(Value, Value) { NotAvailable(235); }
Value BetaI(Value, Value, Value) { NotAvailable(237); }
Value BetaR(Value, Value, Value) { NotAvailable(329); }
Value IBetaR(Value, Value, Value) { NotAvailable(239); }
Value Harmonic(Value) { ThrowNotAvailable(NamedByText("harmonic")); }
Value Pochhammer(Value, Value) { NotAvailable(176); }
Value BernoulliB(Value) { NotAvailable(132); }
Value Zeta(Value) { NotAvailable(170); }

}  // namespace ZEL_CORE_NS
