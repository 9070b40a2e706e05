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

// Highest order accepted: beyond it the cost (the square of the sample
// count at each step) explodes.
constexpr int kMaxDerivativeOrder = 50;
// Sample points beyond the order: the interpolant's error falls as the
// step to this power.
constexpr int kDerivativeExtraPoints = fmath::kArbitraryPrecision ? 16 : 6;

// f^(order)(x0); order 0 is f(x0). An order outside 0..kMaxDerivativeOrder
// throws an Error naming the derivative.
// The samples are Chebyshev points around x0, the step starting from |x0|
// (1 at zero) and changed until the interpolant's own error and the
// rounding of the samples leave the digits a Value shows (the double's: as
// many as its samples allow), confirmed by the step before. A step whose
// samples cannot be evaluated is moved inside x0's side of zero; where the
// function ends at x0 the samples lie on its one side (a power of the
// distance there extrapolated to its limit); where it ends just beside x0 a
// step inside is sought; else the step shrinks. Where the fits look like a
// kink at x0, the derivative is the common limit of both sides' where every
// lower order's sides meet too (x |x| at 0: 0), else there is none. A
// function that cannot be evaluated at x0 itself throws its own error. The
// result keeps only the digits the estimate says are right; a derivative
// below the rounding of samples that visibly vary like a higher power is 0,
// as is that of a function constant far out and nearer zero too. A function the samples
// never resolve (a kink, a jump, a power whose derivative grows without
// bound at an end) and one whose derivative keeps too few digits (samples
// that vary below their rounding) are refused with an Error naming the
// derivative. Where the samples' rounding leaves fewer digits than the
// target, the search runs again with samples of twice a Value's digits and
// more from wideSamples (where given and it can vouch for them). Polls the
// host for cancellation after every sample and every coefficient.
Float ChebyshevDerivative(gsl_function& f, const Float& x0, long long order, DigitSamples* wideSamples = nullptr);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
