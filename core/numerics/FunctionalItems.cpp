// The expression items that run a numerical method: the functionals
// (integral, derivative, sum, product) and the root refinement. They live
// with the methods, so the expression engine never reaches into numerics/.
#include "CoreConfig.h"

#include <utility>

#include "Errors.h"
#include "expressions/ExpressionItem.h"
#include "numerics/NumMethods.h"

namespace ZEL_CORE_NS {

void ExpressionItem::ApplyFunctional(ItemList::iterator it, CalcContext* ctx) {
    const auto args = std::next(it);
    if (args == m_items.end()) throw Error(msgInvalidExpression, static_cast<const char*>(nullptr));
    Value v = NumMethods::EvaluateFunctional(it->m_type, *args, ctx);
    m_items.erase(args);
    it->TakeResult(std::move(v));
}

Value RunFunctional(int code, const ExpressionItem& args, ExpressionItem::CalcContext* ctx) {
    return NumMethods::EvaluateFunctional(code, args, ctx);
}

Value ExpressionItem::FindRoot(double lo, double hi) const {
    return NumMethods::FindRootOf(*this, lo, hi);
}

}  // namespace ZEL_CORE_NS
