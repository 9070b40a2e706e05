/*
 * Halves the bracket until f is exactly 0 or the bracket stops shrinking; keeping f's value at lo
 * means each halving costs one evaluation.
 */
#include "RootHalving.h"

#include <cmath>

#include "QuadratureConstants.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

bool NarrowEnough(const Float& lo, const Float& width) {
    return fmath::BracketSettled(lo, width, fmath::kRootSettledWidthExponent);
}

bool OppositeSigns(const Float& a, const Float& b) { return (a < 0 && b > 0) || (b < 0 && a > 0); }

}  // namespace

Float HalveToRoot(gsl_function& f, double loD, double hiD) {
    Float lo(loD);
    Float hi(hiD);
    Float flo = f.Evaluate(lo);
    if (fmath::IsZero(flo)) return lo;
    const Float fhi = f.Evaluate(hi);
    if (fmath::IsZero(fhi)) return hi;

    const Float& half = Quad().half;
    for (int halvings = 0;; ++halvings) {
        const Float width = hi - lo;
        const Float mid = lo + width * half;
        // A midpoint equal to an end means no float lies between lo and hi; the halving cap ends a
        // bracket that narrows toward a root at 0.
        if (hi == lo || NarrowEnough(lo, width) || mid == lo || mid == hi || halvings >= kMaxRootHalvings)
            return mid;
        const Float fmid = f.Evaluate(mid);
        if (fmath::IsZero(fmid)) return mid;
        // A sign change from lo to mid keeps the root below mid; otherwise lo and flo move up
        // together.
        if (OppositeSigns(flo, fmid)) {
            hi = mid;
        } else {
            lo = mid;
            flo = fmid;
        }
    }
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
