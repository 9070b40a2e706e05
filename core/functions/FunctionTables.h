// The built-in functions of the expression language: every entry point, and
// the two constant tables through which the evaluator reaches them by item
// code. Every argument is taken by value (the function works on its own
// copies); errors are thrown as the Error family.
#include "CoreNamespace.h"

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_FUNCTIONTABLES_H)) || \
    (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_FUNCTIONTABLES_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_FUNCTIONTABLES_H
#else
#define ZEL_DBL_FUNCTIONTABLES_H
#endif

namespace ZEL_CORE_NS {

class ValueVector;

using OneArgFunction = Value (*)(Value);
using TwoArgFunction = Value (*)(Value, Value);
using ThreeArgFunction = Value (*)(Value, Value, Value);
using FourArgFunction = Value (*)(Value, Value, Value, Value);

// A row of the one-argument table: the item code and its function.
struct OneArgFunctionRecord {
    unsigned int code;
    OneArgFunction function;
};

// A row of the multi-argument table: the item code, the message id of the
// function's display name and the function of `arity` (2, 3 or 4) arguments;
// only the pointer of that arity is set.
struct MultiArgFunctionRecord {
    unsigned int code;
    unsigned int nameId;
    int arity;
    TwoArgFunction two;
    ThreeArgFunction three;
    FourArgFunction four;

    // Calls the function with args[0 .. arity-1], in the order written.
    Value Call(const Value* args) const {
        switch (arity) {
        case 2: return two(args[0], args[1]);
        case 3: return three(args[0], args[1], args[2]);
        default: return four(args[0], args[1], args[2], args[3]);
        }
    }
};

// Row counts and the arity groups of the multi-argument table (rows counted
// from 0): rows [0, 44) take two arguments, [44, 85) three, [85, 89) four.
// The evaluator walks the one-argument table, then each group, from its last
// row to its first.
constexpr int kOneArgFunctionCount = 66;
constexpr int kMultiArgFunctionCount = 89;
constexpr int kTwoArgRowsBegin = 0;
constexpr int kThreeArgRowsBegin = 44;
constexpr int kFourArgRowsBegin = 85;

ZEL_CORE_API extern const OneArgFunctionRecord OneArgFunctionTable[kOneArgFunctionCount];
ZEL_CORE_API extern const MultiArgFunctionRecord MultiArgFunctionTable[kMultiArgFunctionCount];

// ---- operators and helpers without a row ------------------------------------
ZEL_CORE_API Value Power(Value x, Value y);        // "^"
ZEL_CORE_API Value Root(Value x, Value n);         // "\": the n-th root of x
ZEL_CORE_API Value Factorial(Value x);             // postfix "!"
ZEL_CORE_API Value Factorial2(Value x);            // postfix "!!"
ZEL_CORE_API Value Exp(Value x);
ZEL_CORE_API Value Sqrt(Value x);
ZEL_CORE_API Value PowerByFloat(Value x, Float y); // Power(x, the real y)
// The generalized hypergeometric series pFq(a; b; z) summed on Values, and
// its regularized form.
ZEL_CORE_API Value HGFSeries(ValueVector a, ValueVector b, Value z);
ZEL_CORE_API Value HGFRSeries(ValueVector a, ValueVector b, Value z);

// ---- one argument ---------------------------------------------------------------
ZEL_CORE_API Value Abs(Value x);
ZEL_CORE_API Value CArg(Value x);
ZEL_CORE_API Value CRe(Value x);
ZEL_CORE_API Value CIm(Value x);
ZEL_CORE_API Value CConj(Value x);
ZEL_CORE_API Value Sin(Value x);
ZEL_CORE_API Value Cos(Value x);
ZEL_CORE_API Value Tan(Value x);
ZEL_CORE_API Value Ctg(Value x);
ZEL_CORE_API Value Sec(Value x);
ZEL_CORE_API Value Csc(Value x);
ZEL_CORE_API Value ASin(Value x);
ZEL_CORE_API Value ACos(Value x);
ZEL_CORE_API Value ATan(Value x);
ZEL_CORE_API Value ACtg(Value x);
ZEL_CORE_API Value ASec(Value x);
ZEL_CORE_API Value ACsc(Value x);
ZEL_CORE_API Value SinH(Value x);
ZEL_CORE_API Value CosH(Value x);
ZEL_CORE_API Value TanH(Value x);
ZEL_CORE_API Value CtgH(Value x);
ZEL_CORE_API Value SecH(Value x);
ZEL_CORE_API Value CscH(Value x);
ZEL_CORE_API Value ASinH(Value x);
ZEL_CORE_API Value ACosH(Value x);
ZEL_CORE_API Value ATanH(Value x);
ZEL_CORE_API Value ACtgH(Value x);
ZEL_CORE_API Value ASecH(Value x);
ZEL_CORE_API Value ACscH(Value x);
ZEL_CORE_API Value Ln(Value x);
ZEL_CORE_API Value Log(Value x);
ZEL_CORE_API Value Log2(Value x);
ZEL_CORE_API Value Gamma(Value x);
ZEL_CORE_API Value LnGamma(Value x);
ZEL_CORE_API Value Psi(Value x);
ZEL_CORE_API Value BesselJ0(Value x);
ZEL_CORE_API Value BesselY0(Value x);
ZEL_CORE_API Value BesselJ1(Value x);
ZEL_CORE_API Value BesselY1(Value x);
ZEL_CORE_API Value BesselI0(Value x);
ZEL_CORE_API Value BesselK0(Value x);
ZEL_CORE_API Value BesselI1(Value x);
ZEL_CORE_API Value BesselK1(Value x);
ZEL_CORE_API Value Ai(Value x);
ZEL_CORE_API Value Aip(Value x);
ZEL_CORE_API Value Bi(Value x);
ZEL_CORE_API Value Bip(Value x);
ZEL_CORE_API Value Erf(Value x);
ZEL_CORE_API Value Erfc(Value x);
ZEL_CORE_API Value InvErf(Value x);
ZEL_CORE_API Value InvErfc(Value x);
ZEL_CORE_API Value Dawson(Value x);
ZEL_CORE_API Value EllIntK(Value m);
ZEL_CORE_API Value EllIntE(Value m);
ZEL_CORE_API Value Zeta(Value s);
ZEL_CORE_API Value BernoulliB(Value n);
ZEL_CORE_API Value Harmonic(Value x);
ZEL_CORE_API Value Min(Value x);
ZEL_CORE_API Value Max(Value x);
ZEL_CORE_API Value ExpInt_Ei(Value x);
// The standard forms of two distributions (one argument) ...
ZEL_CORE_API Value NormalCDF(Value x);
ZEL_CORE_API Value NormalPDF(Value x);
ZEL_CORE_API Value NormalInvCDF(Value p);
ZEL_CORE_API Value CauchyCDF(Value x);
ZEL_CORE_API Value CauchyPDF(Value x);
ZEL_CORE_API Value CauchyInvCDF(Value p);
// ... and their general forms (three arguments).
ZEL_CORE_API Value NormalCDF(Value mu, Value sigma, Value x);
ZEL_CORE_API Value NormalPDF(Value mu, Value sigma, Value x);
ZEL_CORE_API Value NormalInvCDF(Value mu, Value sigma, Value p);
ZEL_CORE_API Value CauchyCDF(Value x0, Value gamma, Value x);
ZEL_CORE_API Value CauchyPDF(Value x0, Value gamma, Value x);
ZEL_CORE_API Value CauchyInvCDF(Value x0, Value gamma, Value p);

// ---- two arguments ---------------------------------------------------------------
ZEL_CORE_API Value IGamma(Value a, Value x);
ZEL_CORE_API Value IGammaR(Value a, Value x);
ZEL_CORE_API Value IIGammaR(Value a, Value p);
ZEL_CORE_API Value Beta(Value a, Value b);
ZEL_CORE_API Value Cheb1(Value n, Value x);
ZEL_CORE_API Value Cheb2(Value n, Value x);
ZEL_CORE_API Value Hermite(Value n, Value x);
ZEL_CORE_API Value Laguerre(Value n, Value x);
ZEL_CORE_API Value Legendre(Value n, Value x);
ZEL_CORE_API Value BesselJn(Value nu, Value x);
ZEL_CORE_API Value BesselYn(Value nu, Value x);
ZEL_CORE_API Value BesselJS(Value n, Value x);
ZEL_CORE_API Value BesselYS(Value n, Value x);
ZEL_CORE_API Value BesselIn(Value nu, Value x);
ZEL_CORE_API Value BesselKn(Value nu, Value x);
ZEL_CORE_API Value IElli1(Value phi, Value m);
ZEL_CORE_API Value IElli2(Value phi, Value m);
ZEL_CORE_API Value EllIntPi(Value n, Value m);
ZEL_CORE_API Value JacSC(Value u, Value m);
ZEL_CORE_API Value JacSD(Value u, Value m);
ZEL_CORE_API Value JacSN(Value u, Value m);
ZEL_CORE_API Value JacDN(Value u, Value m);
ZEL_CORE_API Value JacDC(Value u, Value m);
ZEL_CORE_API Value JacDS(Value u, Value m);
ZEL_CORE_API Value JacCN(Value u, Value m);
ZEL_CORE_API Value JacCD(Value u, Value m);
ZEL_CORE_API Value JacCS(Value u, Value m);
ZEL_CORE_API Value JacNC(Value u, Value m);
ZEL_CORE_API Value JacND(Value u, Value m);
ZEL_CORE_API Value JacNS(Value u, Value m);
ZEL_CORE_API Value JacPhi(Value u, Value m);
ZEL_CORE_API Value HG0F1(Value b, Value z);
ZEL_CORE_API Value HG0F1R(Value b, Value z);
ZEL_CORE_API Value HG1F0(Value a, Value z);
ZEL_CORE_API Value Pochhammer(Value a, Value n);
ZEL_CORE_API Value ChiSquareCDF(Value k, Value x);
ZEL_CORE_API Value ChiSquareInvCDF(Value k, Value p);
ZEL_CORE_API Value ChiSquarePDF(Value k, Value x);
ZEL_CORE_API Value TCDF(Value nu, Value x);
ZEL_CORE_API Value TInvCDF(Value nu, Value p);
ZEL_CORE_API Value TPDF(Value nu, Value x);
ZEL_CORE_API Value ExpCDF(Value lambda, Value x);
ZEL_CORE_API Value ExpInvCDF(Value lambda, Value p);
ZEL_CORE_API Value ExpPDF(Value lambda, Value x);

// ---- three arguments ---------------------------------------------------------------
ZEL_CORE_API Value BetaI(Value a, Value b, Value x);
ZEL_CORE_API Value BetaR(Value a, Value b, Value x);
ZEL_CORE_API Value IBetaR(Value a, Value b, Value p);
ZEL_CORE_API Value HGF(Value a, Value b, Value z);
ZEL_CORE_API Value HGFR(Value a, Value b, Value z);
ZEL_CORE_API Value HG1F1(Value a, Value b, Value z);
ZEL_CORE_API Value HG1F1R(Value a, Value b, Value z);
ZEL_CORE_API Value BinomialCDF(Value k, Value n, Value p);
ZEL_CORE_API Value BinomialPDF(Value k, Value n, Value p);
ZEL_CORE_API Value CBinDist(Value k, Value n, Value p);
ZEL_CORE_API Value BinomialInvCDF(Value k, Value n, Value y);
ZEL_CORE_API Value NegBinomialCDF(Value k, Value r, Value p);
ZEL_CORE_API Value NegBinomialPDF(Value k, Value r, Value p);
ZEL_CORE_API Value CNBinDist(Value k, Value r, Value p);
ZEL_CORE_API Value NegBinomialInvCDF(Value k, Value r, Value y);
ZEL_CORE_API Value FCDF(Value d1, Value d2, Value x);
ZEL_CORE_API Value FPDF(Value d1, Value d2, Value x);
ZEL_CORE_API Value FInvCDF(Value d1, Value d2, Value p);
ZEL_CORE_API Value LogNormalCDF(Value mu, Value sigma, Value x);
ZEL_CORE_API Value LogNormalInvCDF(Value mu, Value sigma, Value p);
ZEL_CORE_API Value LogNormalPDF(Value mu, Value sigma, Value x);
ZEL_CORE_API Value WeibullCDF(Value k, Value lambda, Value x);
ZEL_CORE_API Value WeibullInvCDF(Value k, Value lambda, Value p);
ZEL_CORE_API Value WeibullPDF(Value k, Value lambda, Value x);
ZEL_CORE_API Value GammaCDF(Value k, Value theta, Value x);
ZEL_CORE_API Value GammaInvCDF(Value k, Value theta, Value p);
ZEL_CORE_API Value GammaPDF(Value k, Value theta, Value x);
ZEL_CORE_API Value BetaCDF(Value a, Value b, Value x);
ZEL_CORE_API Value BetaInvCDF(Value a, Value b, Value p);
ZEL_CORE_API Value BetaPDF(Value a, Value b, Value x);
ZEL_CORE_API Value LaplaceCDF(Value b, Value mu, Value x);
ZEL_CORE_API Value LaplaceInvCDF(Value b, Value mu, Value p);
ZEL_CORE_API Value LaplacePDF(Value b, Value mu, Value x);
ZEL_CORE_API Value HGU(Value a, Value b, Value z);
ZEL_CORE_API Value IElli3(Value n, Value phi, Value m);

// ---- four arguments ---------------------------------------------------------------
ZEL_CORE_API Value HG2F1(Value a, Value b, Value c, Value z);
ZEL_CORE_API Value HG2F1R(Value a, Value b, Value c, Value z);
ZEL_CORE_API Value HG1F2(Value a, Value b1, Value b2, Value z);
ZEL_CORE_API Value HG1F2R(Value a, Value b1, Value b2, Value z);

}  // namespace ZEL_CORE_NS

#endif
