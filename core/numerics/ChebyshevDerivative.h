// The n-th derivative of a function at a point, read off the Chebyshev
// interpolation polynomial of samples taken close around the point.
#include "CoreNamespace.h"

#include "GslFunction.h"
#include "NumberTraits.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_CHEBYSHEVDERIVATIVE_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_CHEBYSHEVDERIVATIVE_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_CHEBYSHEVDERIVATIVE_H
#else
#define ZEL_DBL_CHEBYSHEVDERIVATIVE_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

// Highest order accepted: beyond it the samples cannot carry the digits the
// derivative needs and the cost (the square of the sample count) explodes.
constexpr int kMaxDerivativeOrder = 50;
// Samples per order and half-width of the sampled interval.
constexpr int kDerivativeSamplesPerOrder = fmath::kArbitraryPrecision ? 7 : 6;
constexpr double kDerivativeStep = fmath::kArbitraryPrecision ? 5e-05 : 0.03;
// Digits a result must keep after the samples' rounding (the digits a
// result is shown with); a result that keeps fewer is refused (the
// arbitrary-precision build's test).
constexpr int kDerivativeDigits = 20;

// f^(order)(x0); order 0 is f(x0). An order outside 0..kMaxDerivativeOrder
// throws an Error naming the derivative; so does, in the arbitrary-precision
// build, a result that the rounding of the samples may leave with fewer than
// kDerivativeDigits right digits (each order costs about 5.6 of them). Polls the host for cancellation
// after every sample and in the coefficient phases.
Float ChebyshevDerivative(gsl_function& f, const Float& x0, long long order);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
