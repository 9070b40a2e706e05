// The integral, derivative, sum and product functionals behind INumMethod,
// and the root refinement of a parsed expression.
//
// The evaluator runs a functional item through EvaluateFunctional, which
// makes the method object of the item's code with the index of the variable
// it runs over (0 x, 1 t, 2 z, 3 n, 4 m, 5 k) and calls its Evaluate with
// the argument list.
#include "CoreNamespace.h"

#include <cstdint>
#include <memory>

#include "expressions/ExpressionItem.h"
#include "numerics/GslFunction.h"
#include "numerics/RootOfExpression.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_NUMMETHODS_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_NUMMETHODS_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_NUMMETHODS_H
#else
#define ZEL_DBL_NUMMETHODS_H
#endif

namespace ZEL_CORE_NS {
class CompiledExpression;
class TermSink;

namespace NumMethods {

using CalcContext = ExpressionItem::CalcContext;

// Evaluates copies of an operand expression at values of one variable; the
// variable keeps the last value set. Each evaluation polls the host's
// cancel request first.
struct ZEL_CORE_API Helper {
    explicit Helper(int variable) : m_nVariable(variable) {}

    // x stored into x, t or z; the value as a real (a complex value:
    // CastError 188; a vector: Error 139).
    Float EvaluateReal(const Float& x, const ExpressionItem& expr, CalcContext* ctx) const;
    // i stored into n, m or k; the value of any kind.
    Value EvaluateAt(std::int64_t i, const ExpressionItem& expr, CalcContext* ctx) const;
    // The same into sink, a quotient of integers ending the term undivided
    // where sink takes it.
    void EvaluateAt(std::int64_t i, const ExpressionItem& expr, CalcContext* ctx, TermSink& sink) const;

    int m_nVariable;

private:
    // expr compiled once (shared by copies of the helper); none where the
    // compiler leaves the shape to the reduction.
    CompiledExpression* Program(const ExpressionItem& expr) const;
    mutable std::shared_ptr<CompiledExpression> m_program;
    mutable const ExpressionItem* m_programSource = nullptr;
};

// The integrand or derivative operand as a function: each value is EvaluateReal.
struct ZEL_CORE_API IntFunction : Helper, gsl_function {
    IntFunction(int variable, const ExpressionItem& expr, CalcContext* ctx)
        : Helper(variable), m_pExpr(&expr), m_pContext(ctx) {}
    Float Evaluate(const Float& x) override { return EvaluateReal(x, *m_pExpr, m_pContext); }

    const ExpressionItem* m_pExpr;
    CalcContext* m_pContext;
};

// int(f, a, b): a bound may be inf, +inf or -inf.
struct ZEL_CORE_API QuadratureAdaptiveInt : INumMethod {
    explicit QuadratureAdaptiveInt(int variable) : m_nVariable(variable) {}
    Value Evaluate(const ExpressionItem& args, CalcContext* ctx) override;
    int m_nVariable;
};

// der(f, x0[, order]).
struct ZEL_CORE_API PolyInterDiff : INumMethod, Helper {
    explicit PolyInterDiff(int variable) : Helper(variable) {}
    Value Evaluate(const ExpressionItem& args, CalcContext* ctx) override;
};

// sum(f, from, to[, step]).
struct ZEL_CORE_API Summa : INumMethod, Helper {
    explicit Summa(int variable) : Helper(variable) {}
    Value Evaluate(const ExpressionItem& args, CalcContext* ctx) override;
};

// prod(f, from, to[, step]).
struct ZEL_CORE_API Production : INumMethod, Helper {
    explicit Production(int variable) : Helper(variable) {}
    Value Evaluate(const ExpressionItem& args, CalcContext* ctx) override;
};

// Runs the functional of item code etIntX..etSumK on its argument list.
ZEL_CORE_API Value EvaluateFunctional(int code, const ExpressionItem& args, CalcContext* ctx);

// Error 139 for a vector where a number is needed (an operand or a bound).
ZEL_CORE_API void RequireNumber(const Value& v);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
