// The gamma, beta and zeta families: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value Gamma(Value) { NotAvailable(msgNameGamma); }
Value LnGamma(Value) { NotAvailable(msgNameGamma); }
Value Psi(Value) { NotAvailable(msgNamePsi); }
Value IGamma(Value, Value) { NotAvailable(msgNameIGamma); }
Value IGammaR(Value, Value) { NotAvailable(msgNameIGammaR); }
Value IIGammaR(Value, Value) { NotAvailable(msgNameIIGammaR); }
Value Beta(Value, Value) { NotAvailable(msgNameBeta); }
Value BetaI(Value, Value, Value) { NotAvailable(msgNameBetaI); }
Value BetaR(Value, Value, Value) { NotAvailable(msgNameBetaR); }
Value IBetaR(Value, Value, Value) { NotAvailable(msgNameIBetaR); }
Value Harmonic(Value) { ThrowNotAvailable(NamedByText("harmonic")); }
Value Pochhammer(Value, Value) { NotAvailable(msgNamePochhammer); }
Value BernoulliB(Value) { NotAvailable(msgNameBernoulliB); }
Value Zeta(Value) { NotAvailable(msgNameZeta); }

}  // namespace ZEL_CORE_NS
