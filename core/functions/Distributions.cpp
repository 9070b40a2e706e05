// The probability distributions: not built yet, each raises a clear error.
#include "functions/FunctionTables.h"

#include "functions/EntryContract.h"

namespace ZEL_CORE_NS {

Value NormalCDF(Value) { NotAvailable(277); }
Value NormalPDF(Value) { NotAvailable(280); }
Value NormalInvCDF(Value) { NotAvailable(278); }
Value CauchyCDF(Value) { NotAvailable(143); }
Value CauchyPDF(Value) { NotAvailable(145); }
Value CauchyInvCDF(Value) { NotAvailable(144); }
Value ChiSquareCDF(Value, Value) { NotAvailable(140); }
Value ChiSquareInvCDF(Value, Value) { NotAvailable(141); }
Value ChiSquarePDF(Value, Value) { NotAvailable(142); }
Value TCDF(Value, Value) { NotAvailable(180); }
Value TInvCDF(Value, Value) { NotAvailable(179); }
Value TPDF(Value, Value) { NotAvailable(178); }
Value ExpCDF(Value, Value) { NotAvailable(146); }
Value ExpInvCDF(Value, Value) { NotAvailable(182); }
Value ExpPDF(Value, Value) { NotAvailable(181); }
Value BinomialCDF(Value, Value, Value) { NotAvailable(297); }
Value BinomialPDF(Value, Value, Value) { NotAvailable(298); }
Value CBinDist(Value, Value, Value) { NotAvailable(299); }
Value BinomialInvCDF(Value, Value, Value) { NotAvailable(301); }
Value NegBinomialCDF(Value, Value, Value) { NotAvailable(303); }
Value NegBinomialPDF(Value, Value, Value) { NotAvailable(304); }
Value CNBinDist(Value, Value, Value) { NotAvailable(305); }
Value NegBinomialInvCDF(Value, Value, Value) { NotAvailable(307); }
Value FCDF(Value, Value, Value) { NotAvailable(150); }
Value FPDF(Value, Value, Value) { NotAvailable(152); }
Value FInvCDF(Value, Value, Value) { NotAvailable(151); }
Value NormalCDF(Value, Value, Value) { NotAvailable(277); }
Value NormalInvCDF(Value, Value, Value) { NotAvailable(278); }
Value NormalPDF(Value, Value, Value) { NotAvailable(280); }
Value LogNormalCDF(Value, Value, Value) { NotAvailable(191); }
Value LogNormalInvCDF(Value, Value, Value) { NotAvailable(192); }
Value LogNormalPDF(Value, Value, Value) { NotAvailable(193); }
Value CauchyCDF(Value, Value, Value) { NotAvailable(143); }
Value CauchyInvCDF(Value, Value, Value) { NotAvailable(144); }
Value CauchyPDF(Value, Value, Value) { NotAvailable(145); }
Value WeibullCDF(Value, Value, Value) { NotAvailable(183); }
Value WeibullInvCDF(Value, Value, Value) { NotAvailable(190); }
Value WeibullPDF(Value, Value, Value) { NotAvailable(184); }
Value GammaCDF(Value, Value, Value) { NotAvailable(194); }
Value GammaInvCDF(Value, Value, Value) { NotAvailable(196); }
Value GammaPDF(Value, Value, Value) { NotAvailable(195); }
Value BetaCDF(Value, Value, Value) { NotAvailable(202); }
Value BetaInvCDF(Value, Value, Value) { NotAvailable(203); }
Value BetaPDF(Value, Value, Value) { NotAvailable(204); }
Value LaplaceCDF(Value, Value, Value) { NotAvailable(198); }
Value LaplaceInvCDF(Value, Value, Value) { NotAvailable(200); }
Value LaplacePDF(Value, Value, Value) { NotAvailable(201); }

}  // namespace ZEL_CORE_NS
