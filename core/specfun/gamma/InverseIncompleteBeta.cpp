// The inverse of I_x(a, b) by the quantile search, for the cases the direct
// Halley iteration cannot carry: shapes beyond the doubles' estimates, y
// beyond a double's range, or a root beside 1 while y is small (1 - y would
// lose y's digits).
//
// Method: the smaller of y and 1 - y is the target (exact: the other may
// be rounded). I_(1/2)(a, b) tells the root's side of 1/2; beyond it the
// variable is t = 1 - x, with I_x(a, b) = 1 - I_t(b, a): the lower tail of
// one is the upper tail of the other. The search then runs on ln of that
// tail against ln of a variable below 1/2, both tails evaluated without a
// difference (the lower one I_t(a, b), the upper one 1 - I_t at t itself), from
// the doubles' root, or the normal approximation about the mean, or for a
// small lower tail the leading term t^a / (a B(a, b)).
// Accuracy: the search's root width of the working digits (1e-33 at the
// default 45; a double's few ulps), as far as I keeps its own.
#include "specfun/gamma/InverseIncompleteBeta.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/framework/QuantileSearch.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/gamma/BetaPowerQuad.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/gamma/IncompleteBeta.h"
#include "specfun/gamma/SaddlePointTerms.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

// A tail of I_t(a, b) in t (the lower one I_t, or the upper one 1 - I_t)
// and the density t^(a-1) (1-t)^(b-1) / B(a, b); 1 and 0 from t = 1 on,
// where the search's growing bracket may step.
class BetaTail : public IProbability {
public:
    BetaTail(const Float& a, const Float& b, bool lower) : m_a(a), m_b(b), m_lower(lower), m_lnBeta(LnBeta(a, b)) {}
    Float Probability(const Float& t) override {
        const Float one(1);
        if (t >= one) return m_lower ? one : Float(0);
        return m_lower ? BetaR(m_a, m_b, t) : BetaRUpper(m_a, m_b, t);
    }
    Float Density(const Float& t) override {
        const Float one(1);
        if (t >= one) return Float(0);
        Float lopsided;
        if (LopsidedBetaPower(m_a, m_b, t, BetaPower::kDensity, lopsided)) return lopsided;
        const Float oneMinusT = one - t;
        const Float from(kStirlingFrom);
        if (m_a >= from || m_b >= from) {
            // a b / (a + b) b(a; a + b, t) / (t (1 - t)): no large logarithms.
            const Float n = m_a + m_b;
            return Div(Div(m_a * m_b, n) * BinomialTerm(m_a, n, t, oneMinusT), t * oneMinusT);
        }
        return Exp(Trimmed((m_a - one) * Ln(t) + (m_b - one) * Ln1pW(-t) - m_lnBeta));
    }
private:
    const Float& m_a;
    const Float& m_b;
    bool m_lower;
    Float m_lnBeta;
};

// The root of e^lnTerm(u) = e^target over [lo, hi] in u = ln t, lnTerm
// monotone there, by bisection in doubles.
template <class Term>
double BisectLn(Term lnTerm, double target, double lo, double hi) {
    const bool rising = lnTerm(hi) > lnTerm(lo);
    for (int i = 0; i < 100 && hi - lo > 1e-12 * std::fabs(hi); ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((lnTerm(mid) < target) == rising) lo = mid;
        else hi = mid;
    }
    return 0.5 * (lo + hi);
}

// ln t, t <= 1/2, where the lower (or upper) tail of I_t(a, b) is
// e^lnTarget: the root of the tail's leading term, t^a (1-t)^b / (a B(a, b))
// below the mean (resp. / (b B(a, b)) above it), which holds over any
// range of t and any shapes; the normal approximation about the mean
// where that term cannot reach the target on its side.
double LnStart(double a, double b, bool lower, double lnTarget, double lnBeta) {
    const double s = a + b;
    const double mean = a / s;
    const double deviation = std::sqrt(a * b / (s * s * (s + 1)));
    const double z = NormalTailEstimate(std::min(lnTarget, std::log(0.5)));
    const double lnHalf = std::log(0.5);
    const double lnMean = std::log(mean);
    const auto lnTerm = [a, b](double u) { return a * u + b * std::log1p(-std::exp(u)); };
    if (lower) {
        const double target = lnTarget + std::log(a) + lnBeta;
        const double top = std::min(lnMean, lnHalf);
        if (lnTerm(top) >= target) return BisectLn(lnTerm, target, std::min(target / a, top), top);
        const double normal = mean - z * deviation;
        return normal > 0 ? std::min(std::log(normal), lnHalf) : top;
    }
    const double target = lnTarget + std::log(b) + lnBeta;
    if (mean < 0.5 && lnTerm(lnHalf) <= target && lnTerm(lnMean) >= target)
        return BisectLn(lnTerm, target, lnMean, lnHalf);
    return std::log(std::min(mean + z * deviation, 0.5));
}

}  // namespace

BetaRoot InverseBetaBySearch(const Float& a, const Float& b, const Float& y, double estimate) {
    const Float one(1);
    const bool lowerTarget = y <= g_Half;
    const Float target = lowerTarget ? y : Trimmed(one - y);
    // The root lies below 1/2 where I_(1/2)(a, b) reaches y, i.e. where
    // I_(1/2)(b, a) stays below 1 - y.
    const bool below = lowerTarget ? y <= BetaR(a, b, g_Half) : target >= BetaR(b, a, g_Half);
    const Float& p = below ? a : b;
    const Float& q = below ? b : a;
    const bool lower = below == lowerTarget;
    BetaTail tail(p, q, lower);
    const double lnTarget = LnAsDouble(target);
    double lnStart;
    const double start = below ? estimate : 1 - estimate;
    if (std::isfinite(estimate) && start > 0 && start < 1 && estimate < 0.999 && estimate > 1e-300) {
        lnStart = std::log(std::min(start, 0.5));
    } else {
        lnStart = LnStart(fmath::ToDouble(p), fmath::ToDouble(q), lower, lnTarget, fmath::ToDouble(LnBeta(p, q)));
    }
    // A root below the number's range (a tiny shape): 0, and x beside 1 is 1.
    const Float t = lnStart < fmath::kLnUnderflow ? Float(0) : SolveQuantileFromLn(tail, target, lower, lnStart);
    const Float rest = Trimmed(one - t);
    return below ? BetaRoot{t, rest} : BetaRoot{rest, t};
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
