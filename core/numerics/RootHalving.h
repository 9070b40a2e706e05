// Refines a root of a real function inside a bracket by interval halving.
#include "CoreNamespace.h"

#include "GslFunction.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_ROOTHALVING_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_ROOTHALVING_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_ROOTHALVING_H
#else
#define ZEL_DBL_ROOTHALVING_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

// Halvings after which the search stops whatever the bracket: only a bracket
// closing in on a root at 0 (where no relative width can shrink) gets there,
// and it is then narrower than 10^-600 times its first width.
constexpr int kMaxRootHalvings = 2000;

// The root of f in [lo, hi]: an end where f is exactly 0, a midpoint where f
// is exactly 0, or the midpoint of the bracket once its width relative to lo
// is below 10^-29 (10^-15 in the double build), once the midpoint equals an
// end, or after kMaxRootHalvings halvings. Signs at the ends are not checked.
Float HalveToRoot(gsl_function& f, double lo, double hi);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
