// An integrand of the form sin(alpha y + beta) (or cos) times a completely
// monotone factor of y, where x = y (or x = -y, reflected): a sum of
// products of positive numbers, e^(c y) with c < 0 and (a y + b)^-p
// (p > 0), the last for y > -b/a only. Read off a compiled program
// (CompiledExpression::RealOscillation).
#include "CoreNamespace.h"

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_OSCILLATIONFORM_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_OSCILLATIONFORM_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_OSCILLATIONFORM_H
#else
#define ZEL_DBL_OSCILLATIONFORM_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

struct OscillationForm {
    Float alpha, beta;      // the angle, alpha != 0
    bool cosine = false;
    bool bounded = false;   // the factor is completely monotone for y > from only
    Float from = 0;
    bool decays = false;    // the factor tends to 0
};

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
