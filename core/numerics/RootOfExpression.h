// A root of a parsed expression in x by interval halving.
#include "CoreNamespace.h"

#include "expressions/ExpressionItem.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_ROOTOFEXPRESSION_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_ROOTOFEXPRESSION_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_ROOTOFEXPRESSION_H
#else
#define ZEL_DBL_ROOTOFEXPRESSION_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

// What ExpressionItem::FindRoot returns: a root in x of the parsed expression
// inside [lo, hi] by interval halving (HalveToRoot), over copies evaluated
// with x set and the other variables 0, each value cast to real (a complex
// value: CastError 188; an overflow or a division by zero of the number
// inside: the CannotBeEvaluatedError "Root: ..."). expr is not changed.
Value FindRootOf(const ExpressionItem& expr, double lo, double hi);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
