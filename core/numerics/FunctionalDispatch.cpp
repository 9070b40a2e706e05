#include "numerics/NumMethods.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

Value EvaluateFunctional(int code, const ExpressionItem& args, CalcContext* ctx) {
    switch (code) {
    case etIntX: case etIntT: case etIntZ: {
        QuadratureAdaptiveInt method(code - etIntX);
        return method.Evaluate(args, ctx);
    }
    case etDerX: case etDerT: case etDerZ: {
        PolyInterDiff method(code - etDerX);
        return method.Evaluate(args, ctx);
    }
    case etProdN: case etProdM: case etProdK: {
        Production method(3 + code - etProdN);
        return method.Evaluate(args, ctx);
    }
    case etSumN: case etSumM: case etSumK: {
        Summa method(3 + code - etSumN);
        return method.Evaluate(args, ctx);
    }
    default:
        throw Error(msgUnexpected, static_cast<const char*>(nullptr));   // not a functional code
    }
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
