// The special functions of one real argument (and those of a fixed real
// order) that a compiled real program may sample at more digits than a
// Value's: their real kernels run at raised working digits, each value with
// a bound of its relative error.
#include "CoreNamespace.h"

#include "Values.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_KERNELSAMPLES_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_KERNELSAMPLES_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_KERNELSAMPLES_H
#else
#define ZEL_DBL_KERNELSAMPLES_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

// (Airy's functions and J of an integer order but 0 are left out: their
// kernels keep some 50 and 101 digits of arguments as long as the samples'.)
enum class SampledKernel : unsigned char {
    kNone,
    kBesselJ0, kBesselY0, kBesselY1, kBesselI0, kBesselI1, kBesselK0, kBesselK1,
    kErf, kErfc, kDawson, kEi,
    kGamma, kLnGamma, kPsi, kZeta,
    kEllipticK, kEllipticE,
    // of an order (the first argument, a number; J's not an integer) and x
    kBesselJ, kBesselY, kBesselI, kBesselK,
};

// The kernel behind a function code of `arity` arguments (the last one the
// sampled argument), or kNone.
SampledKernel SampledKernelOf(int code, int arity);

// f(x) (f(order, x) for a kernel of an order) to about `digits` digits into
// value, with a bound of its relative error (the kernel's rounding and the
// loss it reports); false where the real kernel does not take x, fails, or
// the value is 0. Lets EvaluatingCancelled through.
bool SampleKernel(SampledKernel kernel, const Float& order, const Float& x, int digits, Float& value,
                  long double& error);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
