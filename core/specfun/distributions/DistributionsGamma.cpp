// Distributions on [0, infinity) built on the incomplete gamma function and
// the exponential: chi-square, gamma, exponential and Weibull.
//
// CDFs: P(a, x) directly (not 1 - Q), so small probabilities keep their
// digits; the exponential and Weibull CDFs as -expm1(-s).
// Densities: Poisson terms in Loader's saddle-point form, never a ratio of
// Gammas or a difference of large logarithms (no overflow and no lost
// digits in the double build for large shapes). At x = 0 a density that
// is unbounded (shape below 1, chi-square below 2 degrees) has no value.
// Quantiles: the chi-square and gamma ones by SolveQuantile on P (p <= 1/2)
// or Q (p > 1/2) from the Wilson-Hilferty estimate; exponential and
// Weibull in closed form with log1p.
// Accuracy: AP about 30 digits (the incomplete gamma's); double a few ulps.
#include "specfun/distributions/Distributions.h"

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/gamma/IncompleteGamma.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace Distributions {

using namespace SpecFunctions;

namespace {

// The x with P(a, x) = p, for scale 1.
Float UnitGammaQuantile(const Float& a, const Float& p) {
    if (IsZero(p)) return Float(0);
    return GammaQuantile(a, p, Float(1) - p);
}

}  // namespace

Float ChiSquareCDF(const Float& k, const Float& x) {
    if (!IsPositive(x)) return Float(0);
    return IGammaP(Trimmed(k * g_Half), Trimmed(x * g_Half));
}

Float ChiSquarePDF(const Float& k, const Float& x) {
    if (IsNegative(x)) return Float(0);
    return Trimmed(GammaDensity(Trimmed(k * g_Half), Trimmed(x * g_Half)) * g_Half);
}

Float ChiSquareInvCDF(const Float& k, const Float& p) {
    const Float x = UnitGammaQuantile(Trimmed(k * g_Half), p);
    return x + x;
}

Float GammaCDF(const Float& k, const Float& theta, const Float& x) {
    if (!IsPositive(x)) return Float(0);
    return IGammaP(k, Div(x, theta));
}

Float GammaPDF(const Float& k, const Float& theta, const Float& x) {
    if (IsNegative(x)) return Float(0);
    return Div(GammaDensity(k, Div(x, theta)), theta);
}

Float GammaInvCDF(const Float& k, const Float& theta, const Float& p) {
    return Trimmed(theta * UnitGammaQuantile(k, p));
}

Float ExpCDF(const Float& lambda, const Float& x) {
    if (!IsPositive(x)) return Float(0);
    return -ExpM1W(-Trimmed(lambda * x));
}

Float ExpPDF(const Float& lambda, const Float& x) {
    if (IsNegative(x)) return Float(0);
    return Trimmed(lambda * Exp(-Trimmed(lambda * x)));
}

Float ExpInvCDF(const Float& lambda, const Float& p) {
    if (IsZero(p)) return Float(0);
    return Div(-Ln1pW(-p), lambda);
}

Float WeibullCDF(const Float& k, const Float& lambda, const Float& x) {
    if (!IsPositive(x)) return Float(0);
    const Float s = Exp(Trimmed(k * Ln(Div(x, lambda))));
    return -ExpM1W(-s);
}

Float WeibullPDF(const Float& k, const Float& lambda, const Float& x) {
    if (IsNegative(x)) return Float(0);
    const Float one(1);
    if (IsZero(x)) {
        if (k < one) throw CannotBeEvaluatedError();
        return k == one ? Div(one, lambda) : Float(0);
    }
    const Float lnT = Ln(Div(x, lambda));
    const Float s = Exp(Trimmed(k * lnT));
    return Trimmed(Div(k, lambda) * Exp(Trimmed((k - one) * lnT - s)));
}

Float WeibullInvCDF(const Float& k, const Float& lambda, const Float& p) {
    if (IsZero(p)) return Float(0);
    const Float s = -Ln1pW(-p);
    return Trimmed(lambda * Exp(Div(Ln(s), k)));
}

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
