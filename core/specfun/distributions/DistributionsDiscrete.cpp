// The binomial and negative binomial distributions.
//
// CDFs and upper tails: the regularized incomplete beta function,
// P(X <= k) = I_(1-p)(n-k, k+1) and P(X > k) = I_p(k+1, n-k) (binomial),
// I_p(r, k+1) and I_(1-p)(k+1, r) (negative binomial). Of a tail and its
// complement the one whose argument (p or 1 - p) is exact is computed
// first (below 1/2 the upper tail at p itself, not at a double's rounded
// 1 - p); when that one is the larger, the wanted smaller one is computed
// directly rather than as 1 minus it.
// Probabilities of one value: Loader's saddle-point form (BinomialTerm):
// no binomial coefficient, no overflow and constant time for any count; the
// negative binomial as r/(r+k) b(r; r+k, p) (the double build's r far below
// k in the 128-bit float, BetaPowerQuad.h: r + k drops r's digits).
// Inverses in p: the incomplete beta function's inverse.
// Accuracy: AP about 30 digits; double a few ulps.
#include "specfun/distributions/Distributions.h"

#include <cmath>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/distributions/DistributionSupport.h"
#include "specfun/gamma/BetaPowerQuad.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/gamma/IncompleteBeta.h"
#include "specfun/gamma/InverseIncompleteBeta.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace Distributions {

using namespace SpecFunctions;

namespace {

Float FromCount(std::int64_t n) { return fmath::FromInt(n); }

// I_x(a, b) (lower) or its complement I_(1-x)(b, a).
Float BetaSide(const Float& a, const Float& b, const Float& x, bool lower) {
    const Float one(1);
    const bool small = x <= g_Half;
    // x is exact, and so is 1 - x above 1/2; below it the complement at x.
    if (small) return lower ? BetaR(a, b, x) : BetaRUpper(a, b, x);
    const Float first = BetaR(b, a, one - x);
    if (!lower) return first;
    if (first <= g_Half) return one - first;
    return BetaR(a, b, x);
}

void CheckProbability(const Float& p) {
    if (IsNegative(p) || p > Float(1)) throw CannotBeEvaluatedError();
}

}  // namespace

// ---- binomial ----

Float BinomialCDF(std::int64_t k, std::int64_t n, const Float& p) {
    CheckProbability(p);
    if (k < 0 || k > n) throw CannotBeEvaluatedError();
    if (k == n) return Float(1);
    return BetaSide(FromCount(k + 1), FromCount(n - k), p, false);
}

Float CBinDist(std::int64_t k, std::int64_t n, const Float& p) {
    CheckProbability(p);
    if (k < 0) return Float(1);
    if (k > n) throw CannotBeEvaluatedError();
    if (k == n) return Float(0);
    return BetaSide(FromCount(k + 1), FromCount(n - k), p, true);
}

Float BinomialPDF(std::int64_t k, std::int64_t n, const Float& p) {
    if (k < 0 || k > n) throw CannotBeEvaluatedError();
    CheckProbability(p);
    if (IsZero(p)) return Float(k == 0 ? 1 : 0);
    if (p == Float(1)) return Float(k == n ? 1 : 0);
    return BinomialTerm(FromCount(k), FromCount(n), p, Float(1) - p);
}

Float BinomialInvCDF(std::int64_t k, std::int64_t n, const Float& y) {
    CheckProbability(y);
    if (k < 0 || k >= n) throw CannotBeEvaluatedError();
    const Float one(1);
    const Float a = FromCount(k + 1), b = FromCount(n - k);
    if (k == 0) {
        // 1 - y^(1/n).
        if (IsZero(y)) return one;
        if (y == one) return Float(0);
        return -ExpM1W(Div(Ln(y), FromCount(n)));
    }
    // P(X <= k) = I_(1-p)(n - k, k + 1): p is the root's complement, which
    // keeps its digits whichever tail y is.
    return IBetaRRoot(b, a, y).complement;
}

// ---- negative binomial ----

Float NegBinomialCDF(std::int64_t k, const Float& r, const Float& p) {
    CheckProbability(p);
    if (k < 0) throw CannotBeEvaluatedError();
    return BetaSide(r, FromCount(k + 1), p, true);
}

Float CNBinDist(std::int64_t k, const Float& r, const Float& p) {
    CheckProbability(p);
    if (k < 0) throw CannotBeEvaluatedError();
    return BetaSide(r, FromCount(k + 1), p, false);
}

Float NegBinomialPDF(std::int64_t k, const Float& r, const Float& p) {
    if (k < 0) throw CannotBeEvaluatedError();
    CheckProbability(p);
    if (IsZero(p)) return Float(0);
    if (p == Float(1)) return Float(k == 0 ? 1 : 0);
    const Float kk = FromCount(k);
    Float lopsided;
    if (LopsidedNegBinomialTerm(kk, r, p, lopsided)) return lopsided;
    const Float n = r + kk;
    return Trimmed(r / n * BinomialTerm(r, n, p, Float(1) - p));
}

Float NegBinomialInvCDF(std::int64_t k, const Float& r, const Float& y) {
    CheckProbability(y);
    if (k < 0) throw CannotBeEvaluatedError();
    return IBetaR(r, FromCount(k + 1), y);
}

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
