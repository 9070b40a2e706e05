#include "ChebyshevDerivative.h"

#include <memory>

#include "expressions/CompiledExpression.h"
#include "FunctionalErrors.h"
#include "Host.h"
#include "NumberTraits.h"
#include "numerics/NumMethods.h"
#include "numerics/ProgramSamples.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

// Digits a derivative by Taylor arithmetic is bounded to: those the sampled
// search's first step must prove.
constexpr int kTaylorDigits = 32;

// f^(order)(x0) by Taylor arithmetic over expr's program, where it takes
// the program there (a value with rounding only: no step to choose).
bool TaylorDerivative(int variable, const ExpressionItem& expr, const Float& x0, long long order, Float& out) {
    if (order < 1 || order > kMaxDerivativeOrder) return false;
    CheckCancelled();
    std::unique_ptr<CompiledExpression> program;
    try {
        program = CompiledExpression::Compile(expr);
    } catch (const Error&) {
        return false;   // the samples by Values throw the shape's error
    }
    return program && program->RunTaylor(variable, x0, static_cast<int>(order), kTaylorDigits, out);
}

}  // namespace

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

    Float r;
    if (TaylorDerivative(m_nVariable, expr, x0.m_fValue, order, r)) {
        (m_nVariable == 0 ? ctx->x : m_nVariable == 1 ? ctx->t : ctx->z) = x0.m_fValue;
        return Value(r);
    }
    IntFunction f(m_nVariable, expr, ctx);
    try {
        if constexpr (fmath::kWideDerivativeSamples) {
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
