// Internal: the probability distributions' kernels: CDFs, densities (for the
// discrete families the probability of one value) and inverse CDFs of the
// thirteen families, parameters first and the point or probability last.
//
// The kernels trust the entry points' parameter checks (positive scales,
// shapes and degrees of freedom, probabilities in range) and check only
// what makes a formula meaningless: a density unbounded at its end point,
// binomial counts out of order. They throw CannotBeEvaluatedError there and
// EvaluatingCancelled from the cancel polls of their loops.
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#include "Values.h"

namespace ZEL_CORE_NS {
namespace Distributions {

// ---- normal and lognormal (mean and standard deviation of x, resp. ln x) ----
Float SNormalCDF(const Float& x);
Float SNormalPDF(const Float& x);
Float SNormalInvCDF(const Float& p);
Float NormalCDF(const Float& mu, const Float& sigma, const Float& x);
Float NormalPDF(const Float& mu, const Float& sigma, const Float& x);
Float NormalInvCDF(const Float& mu, const Float& sigma, const Float& p);
Float LogNormalCDF(const Float& mu, const Float& sigma, const Float& x);
Float LogNormalPDF(const Float& mu, const Float& sigma, const Float& x);
Float LogNormalInvCDF(const Float& mu, const Float& sigma, const Float& p);

// ---- closed forms: Cauchy (location, scale), Laplace (scale, location) ----
Float SCauchyCDF(const Float& x);
Float SCauchyPDF(const Float& x);
Float SCauchyInvCDF(const Float& p);
Float CauchyCDF(const Float& x0, const Float& gamma, const Float& x);
Float CauchyPDF(const Float& x0, const Float& gamma, const Float& x);
Float CauchyInvCDF(const Float& x0, const Float& gamma, const Float& p);
Float LaplaceCDF(const Float& b, const Float& mu, const Float& x);
Float LaplacePDF(const Float& b, const Float& mu, const Float& x);
Float LaplaceInvCDF(const Float& b, const Float& mu, const Float& p);

// ---- the incomplete gamma family: chi-square (degrees of freedom), gamma
// (shape, scale), exponential (rate), Weibull (shape, scale) ----
Float ChiSquareCDF(const Float& k, const Float& x);
Float ChiSquarePDF(const Float& k, const Float& x);
Float ChiSquareInvCDF(const Float& k, const Float& p);
Float GammaCDF(const Float& k, const Float& theta, const Float& x);
Float GammaPDF(const Float& k, const Float& theta, const Float& x);
Float GammaInvCDF(const Float& k, const Float& theta, const Float& p);
Float ExpCDF(const Float& lambda, const Float& x);
Float ExpPDF(const Float& lambda, const Float& x);
Float ExpInvCDF(const Float& lambda, const Float& p);
Float WeibullCDF(const Float& k, const Float& lambda, const Float& x);
Float WeibullPDF(const Float& k, const Float& lambda, const Float& x);
Float WeibullInvCDF(const Float& k, const Float& lambda, const Float& p);

// ---- the incomplete beta family: beta (shapes), F (degrees of freedom),
// Student's t (degrees of freedom) ----
Float BetaCDF(const Float& a, const Float& b, const Float& x);
Float BetaPDF(const Float& a, const Float& b, const Float& x);
Float BetaInvCDF(const Float& a, const Float& b, const Float& p);
Float FCDF(const Float& d1, const Float& d2, const Float& x);
Float FPDF(const Float& d1, const Float& d2, const Float& x);
Float FInvCDF(const Float& d1, const Float& d2, const Float& p);
Float TCDF(const Float& nu, const Float& x);
Float TPDF(const Float& nu, const Float& x);
Float TInvCDF(const Float& nu, const Float& p);

// ---- discrete: binomial (k successes in n trials), negative binomial (k
// failures before the r-th success); success probability p. The inverses
// return the p at which the CDF at k reaches y. ----
Float BinomialCDF(std::int64_t k, std::int64_t n, const Float& p);
Float CBinDist(std::int64_t k, std::int64_t n, const Float& p);   // P(X > k)
Float BinomialPDF(std::int64_t k, std::int64_t n, const Float& p);
Float BinomialInvCDF(std::int64_t k, std::int64_t n, const Float& y);
Float NegBinomialCDF(std::int64_t k, const Float& r, const Float& p);
Float CNBinDist(std::int64_t k, const Float& r, const Float& p);  // P(X > k)
Float NegBinomialPDF(std::int64_t k, const Float& r, const Float& p);
Float NegBinomialInvCDF(std::int64_t k, const Float& r, const Float& y);

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
