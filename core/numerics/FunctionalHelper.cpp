#include "numerics/NumMethods.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

constexpr unsigned kInvalidExpressionId = msgInvalidExpression;

void SetRealVariable(CalcContext* ctx, int variable, const Float& x) {
    switch (variable) {
    case 0: ctx->x = x; break;
    case 1: ctx->t = x; break;
    case 2: ctx->z = x; break;
    default: break;
    }
}

void SetIntegerVariable(CalcContext* ctx, int variable, std::int64_t i) {
    switch (variable) {
    case 3: ctx->n = i; break;
    case 4: ctx->m = i; break;
    case 5: ctx->k = i; break;
    default: break;
    }
}

}  // namespace

void RequireNumber(const Value& v) {
    // A vector has no number to integrate, differentiate or count with.
    if (v.GetType() == Value::kVector) throw Error(kInvalidExpressionId, static_cast<const char*>(nullptr));
}

Float Helper::EvaluateReal(const Float& x, const ExpressionItem& expr, CalcContext* ctx) const {
    CheckCancelled();
    ExpressionItem copy(expr);
    SetRealVariable(ctx, m_nVariable, x);
    copy.Calculate(ctx);
    RequireNumber(copy);
    copy.Cast(Value::kReal);
    return copy.m_fValue;
}

Value Helper::EvaluateAt(std::int64_t i, const ExpressionItem& expr, CalcContext* ctx) const {
    CheckCancelled();
    ExpressionItem copy(expr);
    SetIntegerVariable(ctx, m_nVariable, i);
    copy.Calculate(ctx);
    return static_cast<Value&&>(copy);
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
