// The tanh-sinh (double-exponential) rule over a finite range: the first try
// of the arbitrary-precision integral, ahead of the adaptive scheme.
#include "CoreNamespace.h"

#include "AdaptiveIntegrator.h"
#include "GslFunction.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_DOUBLEEXPONENTIAL_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_DOUBLEEXPONENTIAL_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_DOUBLEEXPONENTIAL_H
#else
#define ZEL_DBL_DOUBLEEXPONENTIAL_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

// The integral of f over [a, b] (a < b) within epsrel of the larger of its
// modulus and the integral of |f|, into out. False when the rule does not
// settle within its budget (a singularity inside the range, a kink, many
// oscillations, an integrand that throws at a node): the caller integrates
// by the adaptive scheme then. A cancel passes out. shortSamples, where
// given, is asked before f.
bool IntegrateDoubleExponential(gsl_function& f, DigitSamples* shortSamples, const Float& a, const Float& b, const Float& epsrel,
                                IntegrationResult& out);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
