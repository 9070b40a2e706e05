// FindRoot: interval halving by the numerical methods.
#include "CoreConfig.h"

#include "expressions/ExpressionItem.h"
#include "numerics/NumMethods.h"

namespace ZEL_CORE_NS {

Value ExpressionItem::FindRoot(double lo, double hi) const {
    return NumMethods::FindRootOf(*this, lo, hi);
}

}  // namespace ZEL_CORE_NS
