// The binomial and negative binomial distributions.
//
// CDFs and upper tails: the regularized incomplete beta function,
// P(X <= k) = I_(1-p)(n-k, k+1) and P(X > k) = I_p(k+1, n-k) (binomial),
// I_p(r, k+1) and I_(1-p)(k+1, r) (negative binomial). Of a tail and its
// complement the one whose argument (p or 1 - p) is exact is computed
// first; when that one is the larger, the wanted smaller one is computed
// directly rather than as 1 minus it.
// Probabilities of one value: Loader's saddle-point form
//   b(x; n, p) = e^(stirlerr(n) - stirlerr(x) - stirlerr(n-x)
//                  - bd0(x, np) - bd0(n-x, nq)) / sqrt(2 pi x (n-x) / n),
// stirlerr(n) = ln Gamma(n+1) - (n + 1/2) ln n + n - ln(2 pi)/2 (Stirling's
// series from 25 on), bd0(x, m) = x ln(x/m) + m - x (a series beside
// x = m): no binomial coefficient, no overflow and constant time for any
// count; the negative binomial as r/(r+k) b(r; r+k, p).
// Inverses in p: the incomplete beta function's inverse.
// Accuracy: AP about 30 digits; double a few ulps.
#include "specfun/Distributions.h"

#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "FloatMath.h"
#include "specfun/DistributionSupport.h"
#include "specfun/GammaFunctions.h"
#include "specfun/IncompleteBeta.h"
#include "specfun/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace Distributions {

using namespace SpecFunctions;

namespace {

const Float& Half() {
    static const Float half(0.5);
    return half;
}

Float FromCount(std::int64_t n) { return fmath::FromInt(n); }

// I_x(a, b) (lower) or its complement I_(1-x)(b, a).
Float BetaSide(const Float& a, const Float& b, const Float& x, bool lower) {
    const Float one(1);
    const bool small = x <= Half();
    // x is exact, and so is 1 - x above 1/2.
    const Float first = small ? BetaR(a, b, x) : BetaR(b, a, one - x);
    if (small == lower) return first;
    if (first <= Half()) return one - first;
    return small ? BetaR(b, a, one - x) : BetaR(a, b, x);
}

// ln Gamma(n+1) - (n + 1/2) ln n + n - ln(2 pi)/2, n > 0.
Float StirlingError(const Float& n) {
    static const Float half(0.5);
    if (n < Float(kStirlingFrom)) {
        return Trimmed(LnGamma(n + Float(1)) - (n + half) * WorkLn(n) + n - g_Ln2Pi * half);
    }
    // sum B_2k / (2k (2k-1) n^(2k-1)).
    const Float inverse = Trimmed(Float(1) / n);
    const Float inverseSquare = Trimmed(inverse * inverse);
    Float power = inverse, sum(0);
    for (const Float& coefficient : StirlingCoefficients()) {
        const Float term = Trimmed(coefficient * power);
        sum += term;
        if (Converged(term, sum)) break;
        power = Trimmed(power * inverseSquare);
    }
    return Trimmed(sum);
}

// x ln(x/m) + m - x, without its cancellation for x near m.
Float Deviance(const Float& x, const Float& m) {
    const Float difference = x - m;
    const Float total = x + m;
    static const Float near(0.1);
    if (fmath::Abs(difference) >= Trimmed(near * total)) return Trimmed(x * WorkLn(Trimmed(x / m)) + m - x);
    // (x - m) v + 2x (v^3/3 + v^5/5 + ...), v = (x - m) / (x + m).
    const Float v = Trimmed(difference / total);
    const Float vv = Trimmed(v * v);
    Float sum = Trimmed(difference * v);
    Float power = Trimmed((x + x) * v);
    LoopGuard guard(kMaxSeriesTerms);
    for (int j = 1;; ++j) {
        guard.Step();
        power = Trimmed(power * vv);
        const Float term = Trimmed(power / Float(2 * j + 1));
        sum += term;
        if (Converged(term, sum)) return Trimmed(sum);
    }
}

// The binomial probability of x successes in n trials, 0 < p < 1, for real
// 0 <= x <= n.
Float BinomialProbability(const Float& x, const Float& n, const Float& p) {
    const Float one(1);
    const Float q = one - p;
    if (IsZero(x)) return WorkExp(Trimmed(n * Log1p(-p)));
    if (x == n) return WorkExp(Trimmed(n * WorkLn(p)));
    const Float rest = n - x;
    const Float exponent = StirlingError(n) - StirlingError(x) - StirlingError(rest) -
                           Deviance(x, Trimmed(n * p)) - Deviance(rest, Trimmed(n * q));
    const Float lnSpread = Trimmed(g_Ln2Pi + WorkLn(x) + Log1p(-Trimmed(x / n)));
    return WorkExp(Trimmed(exponent - lnSpread * Half()));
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
    return BinomialProbability(FromCount(k), FromCount(n), p);
}

Float BinomialInvCDF(std::int64_t k, std::int64_t n, const Float& y) {
    CheckProbability(y);
    if (k < 0 || k >= n) throw CannotBeEvaluatedError();
    const Float one(1);
    const Float a = FromCount(k + 1), b = FromCount(n - k);
    if (k == 0) {
        // 1 - y^(1/n).
        if (IsZero(y)) return one;
        return -ExpM1(Trimmed(WorkLn(y) / FromCount(n)));
    }
    // The CDF at p = 1/2 tells which form inverts the smaller tail.
    if (BetaR(b, a, Half()) > Half()) return IBetaR(a, b, one - y);
    return one - IBetaR(b, a, y);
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
    const Float n = r + kk;
    return Trimmed(r / n * BinomialProbability(r, n, p));
}

Float NegBinomialInvCDF(std::int64_t k, const Float& r, const Float& y) {
    CheckProbability(y);
    if (k < 0) throw CannotBeEvaluatedError();
    return IBetaR(r, FromCount(k + 1), y);
}

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
