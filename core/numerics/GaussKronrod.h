// The 15- and 21-point Gauss-Kronrod rules (7- and 10-point Gauss) and their
// error estimate.
#include "CoreNamespace.h"

#include "GslFunction.h"

#if (ZEL_CORE_IS_AP && !defined(ZEL_AP_GAUSSKRONROD_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_GAUSSKRONROD_H))
#if ZEL_CORE_IS_AP
#define ZEL_AP_GAUSSKRONROD_H
#else
#define ZEL_DBL_GAUSSKRONROD_H
#endif

namespace ZEL_CORE_NS {
namespace NumMethods {

// What a rule gives on one interval.
struct RuleResult {
    Float result;   // Kronrod estimate of the integral
    Float abserr;   // error estimate
    Float resabs;   // Kronrod estimate of the integral of |f| (0 when not wanted)
    Float resasc;   // Kronrod estimate of the integral of |f - mean|
    // Set by the caller: whether it reads resabs. The double build's error
    // estimate reads it on every interval, so there it is always made.
    bool wantAbs = true;
};

// Abscissae (positive half, decreasing, the last one 0; the Gauss points at
// the odd positions), Gauss weights and Kronrod weights of one rule.
struct GaussKronrodTable {
    int n;              // 8 or 11
    const Float* x;     // n abscissae
    const Float* wg;    // n / 2 Gauss weights
    const Float* wk;    // n Kronrod weights
};
const GaussKronrodTable& GaussKronrod15Table();
const GaussKronrodTable& GaussKronrod21Table();

// Applies a rule to [a, b]: f is called 2n - 1 times, at the center, then at
// the Gauss abscissae and then the other Kronrod abscissae, from the
// outermost inwards, left before right.
void GaussKronrodRule(const GaussKronrodTable& table, gsl_function& f, const Float& a,
                                   const Float& b, RuleResult& out);

using GaussKronrodRuleFn = void (*)(gsl_function& f, const Float& a, const Float& b, RuleResult& out);
void GaussKronrod15(gsl_function& f, const Float& a, const Float& b, RuleResult& out);
void GaussKronrod21(gsl_function& f, const Float& a, const Float& b, RuleResult& out);

// The error estimate of a rule from the raw difference of its two estimates.
Float RescaleError(const Float& err, const Float& resabs, const Float& resasc);

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS

#endif
