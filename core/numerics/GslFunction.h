// The integrand seen by the integration kernels: a real function of one real
// variable, and its samples at chosen digits.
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

// The same function where a sample may be asked at other digits than a
// Value's (fewer for a rule's short nodes, more where a cancellation needs
// them).
struct DigitSamples {
    // f(x) within 10^-digits of itself into out; false where it cannot vouch
    // for them (the caller asks f then, or does without).
    virtual bool Evaluate(const Float& x, int digits, Float& out) = 0;
    // Whether the function may hold a periodic part (sin, cos, tan).
    virtual bool MayOscillate() { return true; }

protected:
    ~DigitSamples() = default;
};

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
