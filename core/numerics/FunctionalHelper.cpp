/*
 * Evaluates one expression at a point for the numerical functionals, either at a real value or at
 * an integer index. Each call first checks for cancellation, then stores the point in the context
 * variable selected by m_nVariable, then runs a compiled program of the expression. The program is
 * cached by the expression's address, so passing a different expression recompiles it. When there
 * is no program, a copy of the expression is reduced instead.
 */
#include "numerics/NumMethods.h"

#include "expressions/CompiledExpression.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

constexpr unsigned kInvalidExpressionId = msgInvalidExpression;

// Indices 0 to 2 select x, t and z. Any other index leaves ctx untouched, so the expression is
// evaluated at whatever values ctx already holds.
void SetRealVariable(CalcContext* ctx, int variable, const Float& x) {
    switch (variable) {
    case 0: ctx->x = x; break;
    case 1: ctx->t = x; break;
    case 2: ctx->z = x; break;
    default: break;
    }
}

// Indices 3 to 5 select n, m and k. The real-variable indices 0 to 2 fall through here and change
// nothing, just as 3 to 5 do in SetRealVariable.
void SetIntegerVariable(CalcContext* ctx, int variable, std::int64_t i) {
    switch (variable) {
    case 3: ctx->n = i; break;
    case 4: ctx->m = i; break;
    case 5: ctx->k = i; break;
    default: break;
    }
}

// The expression's value in ctx: its program, else a copy of it reduced.
Value ValueIn(CompiledExpression* program, const ExpressionItem& expr, CalcContext* ctx) {
    if (program) return program->Run(ctx);
    ExpressionItem copy(expr);
    copy.Calculate(ctx);
    return static_cast<Value&&>(copy);
}

}  // namespace

void RequireNumber(const Value& v) {
    // A vector has no number to integrate, differentiate or count with.
    if (v.GetType() == Value::kVector) throw Error(kInvalidExpressionId, static_cast<const char*>(nullptr));
}

// The cache holds only one program. If callers alternate between two expressions, each is compiled
// again on every switch. A null program is passed on to ValueIn, which then reduces a copy of the
// expression.
CompiledExpression* Helper::Program(const ExpressionItem& expr) const {
    if (m_programSource != &expr) {
        m_program = CompiledExpression::Compile(expr);
        m_programSource = &expr;
    }
    return m_program.get();
}

// A vector result is rejected by RequireNumber before the cast, so only scalar values are turned
// into a real sample.
Float Helper::EvaluateReal(const Float& x, const ExpressionItem& expr, CalcContext* ctx) const {
    CheckCancelled();
    CompiledExpression* program = Program(expr);
    SetRealVariable(ctx, m_nVariable, x);
    Value v = ValueIn(program, expr, ctx);
    RequireNumber(v);
    v.Cast(Value::kReal);
    return v.m_fValue;
}

Value Helper::EvaluateAt(std::int64_t i, const ExpressionItem& expr, CalcContext* ctx) const {
    CheckCancelled();
    CompiledExpression* program = Program(expr);
    SetIntegerVariable(ctx, m_nVariable, i);
    return ValueIn(program, expr, ctx);
}

// With a program, the terms are streamed straight into sink. Without one, the reduced value is
// added to sink as a single term.
void Helper::EvaluateAt(std::int64_t i, const ExpressionItem& expr, CalcContext* ctx, TermSink& sink) const {
    CheckCancelled();
    CompiledExpression* program = Program(expr);
    SetIntegerVariable(ctx, m_nVariable, i);
    if (program) program->RunInto(ctx, sink);
    else sink.Add(ValueIn(nullptr, expr, ctx));
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
