// The probability distributions: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value NormalCDF(Value) { NotAvailable(msgNameNormalCDF); }
Value NormalPDF(Value) { NotAvailable(msgNameNormalPDF); }
Value NormalInvCDF(Value) { NotAvailable(msgNameNormalInvCDF); }
Value CauchyCDF(Value) { NotAvailable(msgNameCauchyCDF); }
Value CauchyPDF(Value) { NotAvailable(msgNameCauchyPDF); }
Value CauchyInvCDF(Value) { NotAvailable(msgNameCauchyInvCDF); }
Value ChiSquareCDF(Value, Value) { NotAvailable(msgNameChiSquareCDF); }
Value ChiSquareInvCDF(Value, Value) { NotAvailable(msgNameChiSquareInvCDF); }
Value ChiSquarePDF(Value, Value) { NotAvailable(msgNameChiSquarePDF); }
Value TCDF(Value, Value) { NotAvailable(msgNameTCDF); }
Value TInvCDF(Value, Value) { NotAvailable(msgNameTInvCDF); }
Value TPDF(Value, Value) { NotAvailable(msgNameTPDF); }
Value ExpCDF(Value, Value) { NotAvailable(msgNameExpCDF); }
Value ExpInvCDF(Value, Value) { NotAvailable(msgNameExpInvCDF); }
Value ExpPDF(Value, Value) { NotAvailable(msgNameExpPDF); }
Value BinomialCDF(Value, Value, Value) { NotAvailable(msgNameBinomialCDF); }
Value BinomialPDF(Value, Value, Value) { NotAvailable(msgNameBinomialPDF); }
Value CBinDist(Value, Value, Value) { NotAvailable(msgNameCBinDist); }
Value BinomialInvCDF(Value, Value, Value) { NotAvailable(msgNameBinomialInvCDF); }
Value NegBinomialCDF(Value, Value, Value) { NotAvailable(msgNameNegBinomialCDF); }
Value NegBinomialPDF(Value, Value, Value) { NotAvailable(msgNameNegBinomialPDF); }
Value CNBinDist(Value, Value, Value) { NotAvailable(msgNameCNBinDist); }
Value NegBinomialInvCDF(Value, Value, Value) { NotAvailable(msgNameNegBinomialInvCDF); }
Value FCDF(Value, Value, Value) { NotAvailable(msgNameFCDF); }
Value FPDF(Value, Value, Value) { NotAvailable(msgNameFPDF); }
Value FInvCDF(Value, Value, Value) { NotAvailable(msgNameFInvCDF); }
Value NormalCDF(Value, Value, Value) { NotAvailable(msgNameNormalCDF); }
Value NormalInvCDF(Value, Value, Value) { NotAvailable(msgNameNormalInvCDF); }
Value NormalPDF(Value, Value, Value) { NotAvailable(msgNameNormalPDF); }
Value LogNormalCDF(Value, Value, Value) { NotAvailable(msgNameLogNormalCDF); }
Value LogNormalInvCDF(Value, Value, Value) { NotAvailable(msgNameLogNormalInvCDF); }
Value LogNormalPDF(Value, Value, Value) { NotAvailable(msgNameLogNormalPDF); }
Value CauchyCDF(Value, Value, Value) { NotAvailable(msgNameCauchyCDF); }
Value CauchyInvCDF(Value, Value, Value) { NotAvailable(msgNameCauchyInvCDF); }
Value CauchyPDF(Value, Value, Value) { NotAvailable(msgNameCauchyPDF); }
Value WeibullCDF(Value, Value, Value) { NotAvailable(msgNameWeibullCDF); }
Value WeibullInvCDF(Value, Value, Value) { NotAvailable(msgNameWeibullInvCDF); }
Value WeibullPDF(Value, Value, Value) { NotAvailable(msgNameWeibullPDF); }
Value GammaCDF(Value, Value, Value) { NotAvailable(msgNameGammaCDF); }
Value GammaInvCDF(Value, Value, Value) { NotAvailable(msgNameGammaInvCDF); }
Value GammaPDF(Value, Value, Value) { NotAvailable(msgNameGammaPDF); }
Value BetaCDF(Value, Value, Value) { NotAvailable(msgNameBetaCDF); }
Value BetaInvCDF(Value, Value, Value) { NotAvailable(msgNameBetaInvCDF); }
Value BetaPDF(Value, Value, Value) { NotAvailable(msgNameBetaPDF); }
Value LaplaceCDF(Value, Value, Value) { NotAvailable(msgNameLaplaceCDF); }
Value LaplaceInvCDF(Value, Value, Value) { NotAvailable(msgNameLaplaceInvCDF); }
Value LaplacePDF(Value, Value, Value) { NotAvailable(msgNameLaplacePDF); }

}  // namespace ZEL_CORE_NS
