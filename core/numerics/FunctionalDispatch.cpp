#include "numerics/NumMethods.h"

#include "FunctionalErrors.h"
#include "NumberTraits.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

Value RunMethod(int code, const ExpressionItem& args, CalcContext* ctx) {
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

const char* FunctionalName(int code) {
    if (code >= etIntX && code <= etIntZ) return kIntegralName;
    if (code >= etDerX && code <= etDerZ) return kDerivativeName;
    if (code >= etProdN && code <= etProdK) return kProductName;
    return kSumName;
}

}  // namespace

Value EvaluateFunctional(int code, const ExpressionItem& args, CalcContext* ctx) {
    // An overflow or a division by zero inside a method is no value: the
    // number would answer it with 0 and a warning on standard error.
    try {
        [[maybe_unused]] const fmath::ExceptionalResultsThrow exceptionalResultsThrow;
        return RunMethod(code, args, ctx);
    } catch (const fmath::ExceptionalResult&) {
        throw FunctionalFailure(FunctionalName(code));
    }
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
