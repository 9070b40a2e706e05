// The normal (standard and general) and lognormal distributions.
//
// The standard normal tail is Q(z) = erfc(z / sqrt 2) / 2 with the error
// function's own erfc (a series below 6, Laplace's fraction beyond), which
// keeps the digits of a far tail at a fraction of the cost of the equal
// Q(1/2, z^2/2) / 2; the CDF is the tail of -x, or 1 minus the tail.
// Quantiles: beside the median (|p - 1/2| <= 1/4) sqrt 2 erfinv(2p - 1),
// whose argument is exact; beyond, z with Q(z) = min(p, 1 - p) by
// SolveQuantile from the Abramowitz-Stegun estimate polished in doubles
// (about 15 digits, so two or three steps reach the AP build's precision),
// odd about p = 1/2; the
// general normal and the lognormal in closed form, mu + sigma z and
// e^(mu + sigma z), good to small and large scales alike.
// Accuracy: AP about 30 digits; double a few ulps (the tail's argument
// z^2/2 carries the function's own condition number z^2).
#include "specfun/distributions/Distributions.h"

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/distributions/DistributionSupport.h"
#include "specfun/errorfn/ErrorFunctions.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace Distributions {

using namespace SpecFunctions;

namespace {

// P(Z > z) for z >= 0.
Float StandardTail(const Float& z) {
    return Trimmed(Erfc(Div(z, Sqrt2())) * g_Half);
}

class StandardNormalTail : public IProbability {
public:
    Float Probability(const Float& z) override { return StandardTail(z); }
    Float Density(const Float& z) override { return SNormalPDF(z); }
};

}  // namespace

Float SNormalCDF(const Float& x) {
    if (IsNegative(x)) return StandardTail(-x);
    return Float(1) - StandardTail(x);
}

Float SNormalPDF(const Float& x) { return Div(Exp(-Trimmed(x * x * g_Half)), Sqrt2Pi()); }

Float SNormalInvCDF(const Float& p) {
    if (p == g_Half) return Float(0);
    // Beside the median z = sqrt 2 erfinv(2 (p - 1/2)): p - 1/2 is exact, so a
    // tiny z keeps its digits, which 1 - p would lose.
    const Float d = p - g_Half;
    if (fmath::Abs(d) <= g_Quarter) return Trimmed(Sqrt2() * InvErf(d + d));
    const bool upper = p > g_Half;
    const Float q = upper ? Float(1) - p : p;
    StandardNormalTail tail;
    const Float z = SolveQuantile(tail, q, false, NormalTailEstimate(LnAsDouble(q)));
    return upper ? z : -z;
}

Float NormalCDF(const Float& mu, const Float& sigma, const Float& x) {
    return SNormalCDF(Div((x - mu), sigma));
}

Float NormalPDF(const Float& mu, const Float& sigma, const Float& x) {
    return Div(SNormalPDF(Div((x - mu), sigma)), sigma);
}

Float NormalInvCDF(const Float& mu, const Float& sigma, const Float& p) {
    return Located(mu, sigma * SNormalInvCDF(p));
}

Float LogNormalCDF(const Float& mu, const Float& sigma, const Float& x) {
    if (!IsPositive(x)) return Float(0);
    return SNormalCDF(Div((Ln(x) - mu), sigma));
}

Float LogNormalPDF(const Float& mu, const Float& sigma, const Float& x) {
    if (!IsPositive(x)) return Float(0);
    return Div(SNormalPDF(Div((Ln(x) - mu), sigma)), (x * sigma));
}

Float LogNormalInvCDF(const Float& mu, const Float& sigma, const Float& p) {
    if (IsZero(p)) return Float(0);
    return Exp(Trimmed(mu + sigma * SNormalInvCDF(p)));
}

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
