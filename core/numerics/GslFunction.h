// The integrand seen by the integration kernels: a real function of one real
// variable.
#include "CoreNamespace.h"

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_GSLFUNCTION_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_GSLFUNCTION_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_GSLFUNCTION_H
#else
#define ZEL_DBL_GSLFUNCTION_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

struct gsl_function {
    virtual Float Evaluate(const Float& x) = 0;

protected:
    ~gsl_function() = default;
};

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
