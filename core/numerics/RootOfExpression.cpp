#include "numerics/RootOfExpression.h"

#include "numerics/FunctionalErrors.h"
#include "numerics/NumMethods.h"
#include "NumberTraits.h"
#include "numerics/RootHalving.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

// The expression as a real function of x, the other variables 0.
struct RootFunction : gsl_function {
    explicit RootFunction(const ExpressionItem& expr) : expr(expr) {}
    Float Evaluate(const Float& x) override {
        ExpressionItem copy(expr);
        CalcContext ctx;
        ctx.x = x;
        copy.Calculate(&ctx);
        RequireNumber(copy);
        copy.Cast(Value::kReal);
        return copy.m_fValue;
    }
    const ExpressionItem& expr;
};

}  // namespace

Value FindRootOf(const ExpressionItem& expr, double lo, double hi) {
    RootFunction f(expr);
    // (an overflow or a division by zero inside is no root: the number would
    // answer it with 0 and a warning on standard error)
    try {
        [[maybe_unused]] const fmath::ExceptionalResultsThrow exceptionalResultsThrow;
        return Value(HalveToRoot(f, lo, hi));
    } catch (const fmath::ExceptionalResult&) {
        throw FunctionalFailure(kRootName);
    }
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
