// Globally adaptive Gauss-Kronrod integration with epsilon extrapolation
// (the QAGS scheme), over finite, half-infinite and infinite ranges.
// Every failure throws CannotBeEvaluatedError; no partial result is returned.
#include "CoreNamespace.h"

#include "GaussKronrod.h"
#include "GslFunction.h"
#include "IntegrationWorkspace.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_ADAPTIVEINTEGRATOR_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_ADAPTIVEINTEGRATOR_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_ADAPTIVEINTEGRATOR_H
#else
#define ZEL_DBL_ADAPTIVEINTEGRATOR_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

struct IntegrationResult {
    Float result;
    Float abserr;
    Float scale;   // the integral of |f| as far as the method resolved it (0: not known)
};

IntegrationResult IntegrateAdaptive(gsl_function& f, const Float& a, const Float& b,
                                                 const Float& epsabs, const Float& epsrel,
                                                 unsigned limit, IntegrationWorkspace& workspace,
                                                 GaussKronrodRuleFn rule);

// [a, b] with the 21-point rule.
IntegrationResult IntegrateFinite(gsl_function& f, const Float& a, const Float& b,
                                               const Float& epsabs, const Float& epsrel, unsigned limit,
                                               IntegrationWorkspace& workspace);
// (-inf, +inf), (-inf, b] and [a, +inf), mapped onto (0, 1] with the 15-point rule.
IntegrationResult IntegrateInfinite(gsl_function& f, const Float& epsabs,
                                                 const Float& epsrel, unsigned limit,
                                                 IntegrationWorkspace& workspace);
IntegrationResult IntegrateBelow(gsl_function& f, const Float& b, const Float& epsabs,
                                              const Float& epsrel, unsigned limit,
                                              IntegrationWorkspace& workspace);
IntegrationResult IntegrateAbove(gsl_function& f, const Float& a, const Float& epsabs,
                                              const Float& epsrel, unsigned limit,
                                              IntegrationWorkspace& workspace);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
