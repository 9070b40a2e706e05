#include "ChebyshevDerivative.h"
#include "FunctionalErrors.h"
#include "NumberTraits.h"
#include "numerics/NumMethods.h"
#include "numerics/ProgramSamples.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

Value PolyInterDiff::Evaluate(const ExpressionItem& args, CalcContext* ctx) {
    const int count = args.ArgList_GetCount();
    ExpressionItem expr;
    args.ArgList_GetExpression(0, expr);
    Value x0 = args.ArgList_GetValue(1, ctx);
    RequireNumber(x0);
    x0.Cast(Value::kReal);

    long long order = 1;
    if (count >= 3) {
        Value n = args.ArgList_GetValue(2, ctx);
        RequireNumber(n);
        n.Cast(Value::kInteger);
        order = n.GetInt();
    }

    IntFunction f(m_nVariable, expr, ctx);
    Float r;
    try {
        if constexpr (fmath::kArbitraryPrecision) {
            ProgramSamples wide(m_nVariable, expr, ctx, KernelUse::kBeyondValuesOrInSums);
            r = ChebyshevDerivative(f, x0.m_fValue, order, &wide);
        } else {
            r = ChebyshevDerivative(f, x0.m_fValue, order);
        }
    } catch (const FunctionalFailure&) {
        throw;   // a nested functional's own text
    } catch (const CannotBeEvaluatedError&) {
        throw FunctionalFailure(kDerivativeName);
    } catch (const fmath::DigitCeilingError&) {
        throw FunctionalFailure(kDerivativeName);   // samples whose digits outgrow the number
    }
    return Value(r);
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
