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
// Samples per order and half-width of the sampled interval near zero.
constexpr int kDerivativeSamplesPerOrder = fmath::kArbitraryPrecision ? 7 : 6;
constexpr double kDerivativeStep = fmath::kArbitraryPrecision ? 5e-05 : 0.03;
// log10 of a sample's relative rounding: a Value's digits, a double's unit
// roundoff.
constexpr double kSampleRoundingLog10 = fmath::kArbitraryPrecision ? -kValuePlaces : -15.95;
// Digits the sample points keep inside the interval: far from zero (where
// x0 + h t would round onto few points) the step grows with |x0| to keep them.
constexpr int kPositionDigits = fmath::kArbitraryPrecision ? 30 : 9;
// Digits a result must keep after the samples' rounding, a result that
// keeps fewer is refused: in the arbitrary-precision build those it is shown
// with; the double's samples leave about this many (by this bound, which
// is some two digits pessimistic) at order 4 and none at 5.
constexpr int kDerivativeDigits = fmath::kArbitraryPrecision ? 20 : 2;
// Orders of magnitude by which the interpolant's last coefficients must lie
// below its largest: less means the samples do not resolve the function (a
// period shorter than the interval, a kink) and the result is refused.
constexpr int kResolvedDigits = fmath::kArbitraryPrecision ? 12 : 4;

// f^(order)(x0); order 0 is f(x0). An order outside 0..kMaxDerivativeOrder
// throws an Error naming the derivative; so does a result that the rounding
// of the samples (their values and points) may leave with fewer than
// kDerivativeDigits right digits (each order costs about 5.6 of them in the
// arbitrary-precision build, 3.5 in the double's), and one whose samples do
// not resolve the function. Polls the host for cancellation after every
// sample and in the coefficient phases.
Float ChebyshevDerivative(gsl_function& f, const Float& x0, long long order);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
