// Integrals over [start, inf) of sin(w y + phi) g(y), g completely monotone
// beyond start: the integrals over the half periods between the sine's zeros
// alternate in sign, and where g is a mixture of decaying exponentials (as a
// completely monotone function is) each is a moment of one positive measure
// on [0, 1] (a half period multiplies e^(-s y) by e^(-s h)). Cohen, Rodriguez
// Villegas and Zagier's weights sum such a series from its first n terms
// within |first term| / T_n(3) (T_n(3) > (3 + sqrt 8)^n / 2), whatever the
// rate of decay: 42 terms for 1e-30, 18 for 1e-12.
#include "CoreNamespace.h"

#include "numerics/AdaptiveIntegrator.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_ALTERNATINGSERIES_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_ALTERNATINGSERIES_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_ALTERNATINGSERIES_H
#else
#define ZEL_DBL_ALTERNATINGSERIES_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

// The integral of the function over [lo, hi] with its error.
struct PieceRule {
    virtual IntegrationResult Integrate(const Float& lo, const Float& hi) = 0;

protected:
    ~PieceRule() = default;
};

// Terms the weights need for a relative error of epsrel.
int AlternatingTerms(const Float& epsrel);

// The sum over the half periods [zero + k h, zero + (k + 1) h], k >= 0,
// where the function vanishes at each end and has the form above; abserr
// holds the weights' bound and the pieces' own errors. False where the
// terms do not alternate with falling size (the form was misread): the
// caller takes another route.
bool SumHalfPeriods(PieceRule& rule, const Float& zero, const Float& h, const Float& epsrel, int digits,
                    IntegrationResult& out);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
