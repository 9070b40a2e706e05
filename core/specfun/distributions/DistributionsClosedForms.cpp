// The Cauchy (location, scale) and Laplace (scale, location) distributions,
// in closed form.
//
// Cauchy CDF: 1/2 + atan(u)/pi for |u| <= 1, else atan(1/|u|)/pi from the
// nearer end (no cancellation in a far left tail); quantile x0 + gamma
// tan(pi (p - 1/2)) near the centre and x0 -+ gamma / tan(pi p') with p' the
// smaller tail beyond a quarter, so the tails keep their digits. Laplace:
// exponentials from the nearer end; the quantile mu + b ln(2p), resp.
// mu - b ln(2 (1 - p)): 2p and 2 (1 - p) are exact, and the logarithm
// beside 1 keeps a tiny quantile's digits.
// Accuracy: the number's own functions (AP about 40 digits, double a few
// ulps).
#include "specfun/distributions/Distributions.h"

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/distributions/DistributionSupport.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace Distributions {

using namespace SpecFunctions;

// ---- Cauchy ----

Float CauchyCDF(const Float& x0, const Float& gamma, const Float& x) {
    const Float u = Div((x - x0), gamma);
    const Float one(1);
    const Float pi = Pi();
    if (fmath::Abs(u) <= one) return Trimmed(Float(0.5) + Div(fmath::ATan(u), pi));
    const Float tail = Div(fmath::ATan(Div(one, fmath::Abs(u))), pi);
    return IsNegative(u) ? tail : one - tail;
}

Float CauchyPDF(const Float& x0, const Float& gamma, const Float& x) {
    const Float u = Div((x - x0), gamma);
    return Div(Float(1), Trimmed(gamma * Pi() * (Float(1) + u * u)));
}

Float CauchyInvCDF(const Float& x0, const Float& gamma, const Float& p) {
    const Float one(1);
    const Float pi = Pi();
    if (p < g_Quarter) return Located(x0, -Div(gamma, fmath::Tan(Trimmed(pi * p))));
    if (p > one - g_Quarter) return Located(x0, Div(gamma, fmath::Tan(Trimmed(pi * (one - p)))));
    const Float d = p - g_Half;
    // tan(+-pi/4) = +-1 exactly: a location it cancels gives an exact 0.
    if (p == g_Quarter || d == g_Quarter) return Trimmed(IsPositive(d) ? x0 + gamma : x0 - gamma);
    return Located(x0, gamma * fmath::Tan(Trimmed(pi * d)));
}

Float SCauchyCDF(const Float& x) { return CauchyCDF(Float(0), Float(1), x); }
Float SCauchyPDF(const Float& x) { return CauchyPDF(Float(0), Float(1), x); }
Float SCauchyInvCDF(const Float& p) { return CauchyInvCDF(Float(0), Float(1), p); }

// ---- Laplace ----

Float LaplaceCDF(const Float& b, const Float& mu, const Float& x) {
    const Float half = Trimmed(Exp(-Div(fmath::Abs(x - mu), b)) * g_Half);
    return x < mu ? half : Float(1) - half;
}

Float LaplacePDF(const Float& b, const Float& mu, const Float& x) {
    return Div(Exp(-Div(fmath::Abs(x - mu), b)), (b + b));
}

Float LaplaceInvCDF(const Float& b, const Float& mu, const Float& p) {
    if (p == g_Half) return mu;
    if (p < g_Half) return Located(mu, b * Ln(p + p));
    const Float q = Float(1) - p;
    return Located(mu, -(b * Ln(q + q)));
}

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
