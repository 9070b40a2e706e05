// Distributions built on the regularized incomplete beta function I_x(a, b):
// beta, F and Student's t.
//
// CDFs: the beta CDF is I_x(a, b). The F CDF is I_z(d1/2, d2/2) with
// z = d1 x / (d2 + d1 x) below z = 1/2, and above it 1 - I_(1-z)(d2/2, d1/2),
// 1 - z formed as d2 / (d2 + d1 x), where that upper tail is below 0.999
// (else I_z itself): neither loses a small tail. Student's
// t: the tail (1/2) I_w(nu/2, 1/2), w = nu / (nu + x^2), for x^2 >= nu;
// below, for nu from the working digits on, a series about the normal tail
// in 1/nu (TTailSeries: erfc and positive terms, no cancellation, any nu
// the number holds), and for a smaller nu the centre 1/2 +- (1/2)
// I_(1-w)(1/2, nu/2) (the same function, without the cancellation of 1 - w
// for small x); where w is below the digits kept, the fraction's leading
// term w^(nu/2) / ((nu/2) B(nu/2, 1/2)), with ln w = -ln(1 + x^2/nu) taken
// from logarithms where x^2 or x^2/nu would leave a double's range.
// Densities: binomial terms in Loader's saddle-point form (beta with both
// shapes >= 1, F; the double build's lopsided shapes in the 128-bit float,
// BetaPowerQuad.h), Stirling errors and deviances (t), else logarithms with
// B(a, b); never a ratio of Gammas or a difference of large ln Gammas (no
// overflow and no lost digits in the double build). A density unbounded at
// an end point (a shape below 1, d1 below 2) has no value there.
// Quantiles: the beta one by the incomplete beta's own inverse; F as
// d2 z / (d1 (1 - z)) with z that inverse at p (and 1 - z to its own
// digits: F quantiles of tiny degrees of freedom reach 1e+-24000); t by
// SolveQuantile on the upper tail below 1/2, from a Cornish-Fisher and
// power-tail estimate, for nu < 1 (tails heavier than Cauchy's, beyond the
// search's reach from an estimate) x^2 = nu (1 - w) / w with I_w(nu/2, 1/2)
// = 2q (a w below the number's range from its leading term's logarithm);
// the t quantile is odd about p = 1/2, and beside the median
// (|p - 1/2| <= 1/4, where 1 - p would lose a tiny quantile's digits) it
// is sqrt(nu w / (1 - w)) with w the inverse incomplete beta at 2 |p - 1/2|
// (for nu above 1e6 the search on the tail series, its loss of the digits
// of p - 1/2 rerun at more digits).
// Accuracy: AP about 30 digits (the incomplete beta's); double a few ulps.
#include "specfun/distributions/Distributions.h"

#include <cmath>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "Host.h"
#include "NumberTraits.h"
#include "specfun/distributions/DistributionSupport.h"
#include "specfun/errorfn/ErrorFunctions.h"
#include "specfun/gamma/BetaPowerQuad.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/gamma/IncompleteBeta.h"
#include "specfun/gamma/IncompleteGamma.h"
#include "specfun/gamma/InverseIncompleteBeta.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace Distributions {

using namespace SpecFunctions;

namespace {

// ---- F ----

// The F density at x > 0, a binomial term in p = d1 x / (d2 + d1 x).
Float FDensity(const Float& d1, const Float& d2, const Float& x) {
    Float lopsided;
    if (LopsidedFDensity(d1, d2, x, lopsided)) return lopsided;
    const Float d1x = Trimmed(d1 * x);
    const Float total = d2 + d1x;
    const Float p = Div(d1x, total), q = Div(d2, total);
    const Float two(2);
    if (d1 >= two) {
        const Float term = BinomialTerm(Trimmed((d1 - two) * g_Half), Trimmed((d1 + d2 - two) * g_Half), p, q);
        return Trimmed(d1 * q * g_Half * term);
    }
    const Float term = BinomialTerm(Trimmed(d1 * g_Half), Trimmed((d1 + d2) * g_Half), p, q);
    return Trimmed(d1 * d1 * q / (two * p * (d1 + d2)) * term);
}

// P(X > x) for x > 0.
Float FUpperTail(const Float& d1, const Float& d2, const Float& x) {
    const Float d1x = Trimmed(d1 * x);
    return BetaR(Trimmed(d2 * g_Half), Trimmed(d1 * g_Half), Div(d2, (d2 + d1x)));
}

// ---- t ----

// ln(1 + x^2 / nu), also where x^2 or x^2 / nu leaves the double's range.
Float LnOnePlusSquare(const Float& nu, const Float& x) {
    // log10 of x^2 / nu beyond which the quotient is formed from logarithms
    constexpr double kFarRatioLog10 = 200;
    const Float ax = fmath::Abs(x);
    if (IsZero(ax)) return Float(0);
    if (2 * fmath::ApproxLog10Abs(ax) - fmath::ApproxLog10Abs(nu) < kFarRatioLog10)
        return Ln1pW(Div(Trimmed(x * x), nu));
    const Float lnX = Ln(ax);
    return Trimmed(lnX + lnX - Ln(nu) + Ln1pW(Div(Div(nu, ax), ax)));
}

// Gamma((nu+1)/2) / (Gamma(nu/2) sqrt(pi nu)) (1 + x^2/nu)^(-(nu+1)/2) as
// e^(t - u) / sqrt(2 pi (1 + x^2/nu)), t and u from Stirling errors and
// deviances: no difference of large ln Gammas.
Float TDensity(const Float& nu, const Float& x) {
    const Float one(1);
    const Float halfNu = Trimmed(nu * g_Half);
    const Float halfNuPlus = Trimmed((nu + one) * g_Half);
    const Float t = Trimmed(StirlingError(halfNuPlus) - StirlingError(halfNu) - Deviance(halfNu, halfNuPlus));
    const Float lnOnePlus = LnOnePlusSquare(nu, x);
    static const Float near = fmath::KeptForProcess(Float(0.2));
    // (A double's x^2 may overflow to infinity: the first form.)
    const Float xx = Trimmed(x * x);
    const Float u = Div(xx, nu) > near ? Trimmed(halfNu * lnOnePlus)
                                            : Trimmed(xx * g_Half - Deviance(halfNu, Trimmed((nu + xx) * g_Half)));
    return Div(Exp(Trimmed(t - u - lnOnePlus * g_Half)), Sqrt2Pi());
}

// ln w, w = nu / (nu + x^2), below which I_w(nu/2, 1/2) is its leading term
// w^a / (a B(a, 1/2)) to every digit carried (the next is w times at most 2).
double LeadingTailLnW() { return -(WorkDigits() + 3) * 2.302585092994046; }

// Terms the large-nu series may take before it must have settled.
constexpr int kTSeriesMaxTerms = 120;
// ln of the smallest Float the tail series' factor e^-y may reach (the
// double's range; the decimal number's is beyond any y it meets).
constexpr double kTSeriesLnUnderflow = fmath::kLnUnderflow;

// P(T > x) for 0 <= x^2 < nu, nu at least the working digits, as a series
// in 1/nu about the normal tail. With a = nu/2, T = a - 1/4, u = ln(1 +
// x^2/nu), y = T u and s = -ln t in the beta integral,
//   P = (1/2) / B(a, 1/2) int_u^inf e^(-T s) s^(-1/2) (sinh(s/2) / (s/2))^(-1/2) ds,
// and the last factor is sum d_k s^(2k) (radius 2 pi), so
//   P = (1/2) / (B(a, 1/2) sqrt(T)) Gamma(1/2, y) sum d_k g_2k,
//   g_n = Gamma(1/2 + n, y) / (T^n Gamma(1/2, y)),
//   g_(n+1) = (1/2 + n) / T g_n + r u^n / T, r = sqrt(y) e^-y / Gamma(1/2, y),
// Gamma(1/2, y) = sqrt(pi) erfc(sqrt y). The terms fall as (u / 2 pi)^2k
// and (2k)! / (2 pi T)^2k: no cancellation (every g_n is positive) and
// no incomplete beta with a huge shape. False where the terms do not settle.
bool TTailSeries(const Float& nu, const Float& x, Float& tail) {
    const Float t = Trimmed(nu * g_Half - g_Quarter);
    const Float u = LnOnePlusSquare(nu, x);
    const Float y = Trimmed(t * u);
    if (-fmath::ToDouble(y) < kTSeriesLnUnderflow) {
        tail = Float(0);   // below the number's range
        return true;
    }
    const Float rootY = Sqrt(y);
    const Float upperGamma = Trimmed(SqrtPi() * Erfc(rootY));
    const Float r = Div(Trimmed(rootY * Exp(-y)), upperGamma);
    const Float tInverse = Div(Float(1), t);
    const Float ru = Trimmed(r * tInverse);   // r u^n / T, n = 0
    // (sinh z / z)^(-1/2) = sum d_k (2z)^(2k): the power rule of series on
    // sinh z / z = sum a_j (2z)^(2j), a_j = 1 / ((2j+1)! 4^j).
    std::vector<Float> a{Float(1)}, d{Float(1)};
    Float g = Float(1), powerTerm = ru, sum = Float(1), previous = Float(1);
    const int settle = WorkDigits() + 2;
    for (int k = 1; k <= kTSeriesMaxTerms; ++k) {
        CheckCancelled();
        a.push_back(Div(a.back(), Float(static_cast<long long>(8 * k * (2 * k + 1)))));
        Float dk = Float(0);
        for (int j = 1; j <= k; ++j) dk += Float(static_cast<long long>(j - 2 * k)) * a[j] * d[k - j];
        d.push_back(Div(dk, Float(static_cast<long long>(2 * k))));
        for (int n = 2 * k - 2; n < 2 * k; ++n) {   // g_(2k-2) to g_2k
            g = Trimmed(Div(Float(2 * n + 1), Float(2)) * tInverse * g + powerTerm);
            powerTerm = Trimmed(powerTerm * u);
        }
        const Float term = Trimmed(d[k] * g);
        sum += term;
        const Float size = fmath::Abs(term);
        if (fmath::IsZero(size) || Magnitude(sum) - Magnitude(size) > settle) {
            const Float inverseBeta = Trimmed(TDensity(nu, Float(0)) * Sqrt(nu));
            tail = Trimmed(inverseBeta * Sqrt(tInverse) * upperGamma * sum * g_Half);
            return true;
        }
        if (k > 2 && size > previous) return false;   // the asymptotic terms grow again
        previous = size;
    }
    return false;
}

// P(T > x) for x >= 0. (The shape 1/2 is a number of the call's own: the
// kernels copy their arguments, and the core's constants are shared.)
Float TUpperTail(const Float& nu, const Float& x) {
    const Float halfNu = Trimmed(nu * g_Half);
    const Float lnOnePlus = LnOnePlusSquare(nu, x);
    if (fmath::ToDouble(lnOnePlus) > -LeadingTailLnW())
        return Trimmed(Exp(Trimmed(-halfNu * lnOnePlus - Ln(halfNu) - LnBeta(halfNu, Float(0.5)))) * g_Half);
    const Float xx = Trimmed(x * x);
    Float tail;
    if (xx < nu && nu >= Float(WorkDigits()) && TTailSeries(nu, x, tail)) return tail;
    const Float total = nu + xx;
    if (xx >= nu) {
        // The tail is below w^a / (a B(a, 1/2)) < w^a sqrt(a): past the range, zero.
        if (fmath::ToDouble(halfNu * lnOnePlus) > -kTSeriesLnUnderflow + fmath::ApproxLog10Abs(halfNu) * 1.2)
            return Float(0);
        return Trimmed(BetaR(halfNu, Float(0.5), Div(nu, total)) * g_Half);
    }
    return Trimmed((Float(1) - BetaR(Float(0.5), halfNu, Div(xx, total))) * g_Half);
}

class TTail : public IProbability {
public:
    explicit TTail(const Float& nu) : m_nu(nu) {}
    Float Probability(const Float& x) override { return TUpperTail(m_nu, x); }
    Float Density(const Float& x) override { return TDensity(m_nu, x); }
private:
    const Float& m_nu;
};

// Degrees of freedom beyond which ln Gamma((nu+1)/2) - ln Gamma(nu/2) in
// doubles loses more than its asymptotic form's error, and beyond which the
// quantile beside the median is searched on the tail series rather than
// taken from the inverse incomplete beta.
constexpr double kLargeNu = 1e6;

// ln x, x > 0 with P(T > x) = q, q < 1/2.
double TTailLnEstimate(double nu, double lnQ) {
    const double z = NormalTailEstimate(lnQ);
    const double z2 = z * z;
    // Cornish-Fisher, four terms.
    const double g1 = (z2 + 1.0) * z / 4.0;
    const double g2 = ((5.0 * z2 + 16.0) * z2 + 3.0) * z / 96.0;
    const double g3 = (((3.0 * z2 + 19.0) * z2 + 17.0) * z2 - 15.0) * z / 384.0;
    const double g4 = ((((79.0 * z2 + 776.0) * z2 + 1482.0) * z2 - 1920.0) * z2 - 945.0) * z / 92160.0;
    const double series = z + (g1 + (g2 + (g3 + g4 / nu) / nu) / nu) / nu;
    const double lnSeries = series > 0 ? std::log(series) : 0.0;
    if (lnQ > std::log(0.05)) return lnSeries;
    // Far tail: P(T > x) ~ K nu^((nu-1)/2) x^-nu / ... with K the density's
    // normalisation (for a large nu -ln(2 pi)/2 less 1/(4 nu), where the
    // lgamma difference would cancel); a power law only where x^2 exceeds nu.
    const double lnK = nu > kLargeNu ? -0.9189385332046727 - 0.25 / nu
                                     : LnGammaOfDouble(0.5 * (nu + 1.0)) - LnGammaOfDouble(0.5 * nu) -
                                           0.5 * std::log(3.141592653589793 * nu);
    const double lnTail = (lnK + 0.5 * (nu - 1.0) * std::log(nu) - lnQ) / nu;
    return std::isfinite(lnTail) && lnTail > lnSeries && lnTail > 0.5 * std::log(nu) + 1.0 ? lnTail : lnSeries;
}

}  // namespace

// ---- beta ----

Float BetaCDF(const Float& a, const Float& b, const Float& x) { return BetaR(a, b, x); }

Float BetaPDF(const Float& a, const Float& b, const Float& x) {
    const Float one(1);
    // At an end point the density is 0, the shape's limit, or unbounded.
    const auto endPoint = [&](const Float& shape, const Float& other) -> Float {
        if (shape < one) throw CannotBeEvaluatedError();
        return shape == one ? other : Float(0);
    };
    if (IsZero(x)) return endPoint(a, b);
    if (x == one) return endPoint(b, a);
    Float lopsided;
    if (LopsidedBetaPower(a, b, x, BetaPower::kDensity, lopsided)) return lopsided;
    if (a >= one && b >= one) {
        // (a + b - 1) b(a - 1; a + b - 2, x).
        const Float n = a + b - Float(2);
        return Trimmed((n + one) * BinomialTerm(a - one, n, x, one - x));
    }
    return Exp(Trimmed((a - one) * Ln(x) + (b - one) * Ln1pW(-x) - Ln(Beta(a, b))));
}

Float BetaInvCDF(const Float& a, const Float& b, const Float& p) { return IBetaR(a, b, p); }

// ---- F ----

Float FCDF(const Float& d1, const Float& d2, const Float& x) {
    if (!IsPositive(x)) return Float(0);
    const Float d1x = Trimmed(d1 * x);
    if (d1x >= d2) {
        // 1 - the upper tail unless the lower one is below 1e-3 (a large d1
        // leaves a small lower tail above z = 1/2): I_z, whose z beside 1
        // a double rounds, only there.
        static const Float largestUpper = fmath::KeptForProcess(Float(0.999));
        const Float upper = FUpperTail(d1, d2, x);
        if (upper <= largestUpper) return Float(1) - upper;
    }
    return BetaR(Trimmed(d1 * g_Half), Trimmed(d2 * g_Half), Div(d1x, (d2 + d1x)));
}

Float FPDF(const Float& d1, const Float& d2, const Float& x) {
    if (IsNegative(x)) return Float(0);
    if (IsZero(x)) {
        const Float two(2);
        if (d1 < two) throw CannotBeEvaluatedError();
        return d1 == two ? Float(1) : Float(0);
    }
    return FDensity(d1, d2, x);
}

Float FInvCDF(const Float& d1, const Float& d2, const Float& p) {
    // x = d2 z / (d1 (1 - z)) with I_z(d1/2, d2/2) = p, 1 - z to its own digits.
    const BetaRoot z = IBetaRRoot(Trimmed(d1 * g_Half), Trimmed(d2 * g_Half), p);
    if (IsZero(z.complement)) throw CannotBeEvaluatedError();   // beyond the range
    return Div(d2 * z.x, d1 * z.complement);
}

// ---- Student's t ----

Float TCDF(const Float& nu, const Float& x) {
    if (IsZero(x)) return Detached(g_Half);
    const Float tail = TUpperTail(nu, fmath::Abs(x));
    return IsNegative(x) ? tail : Float(1) - tail;
}

Float TPDF(const Float& nu, const Float& x) { return TDensity(nu, x); }

Float TInvCDF(const Float& nu, const Float& p) {
    // The quantile at 0 is minus infinity: no value.
    if (!IsPositive(p)) throw CannotBeEvaluatedError();
    if (p == g_Half) return Float(0);
    const bool upper = p > g_Half;
    // Beside the median x^2 = nu w / (1 - w) with I_w(1/2, nu/2) = 2 |p - 1/2|
    // (exact): a tiny quantile keeps its digits, which 1 - p would lose.
    const Float d = fmath::Abs(p - g_Half);
    if (d <= g_Quarter && nu > Float(kLargeNu)) {
        // (the inverse beta of so large a shape is not to be trusted): the
        // search below on the tail 1/2 - d, which costs the digits of d.
        RecordLoss(g_Half, d);
    } else if (d <= g_Quarter) {
        try {
            const BetaRoot w = IBetaRRoot(Float(0.5), Trimmed(nu * g_Half), d + d);
            if (IsPositive(w.complement)) {
                const Float x = Sqrt(Div(nu * w.x, w.complement));
                return upper ? x : -x;
            }
        } catch (const CannotBeEvaluatedError&) {
            // (a double's inverse beta of a huge shape): the search below
        }
    }
    const Float q = upper ? Float(1) - p : p;
    if (nu < Float(1)) {
        // Tails heavier than Cauchy's: the quantile lies orders beyond any
        // estimate's reach. x^2 = nu (1 - w) / w, I_w(nu/2, 1/2) = 2q.
        // (A double's w below its range: the search below.)
        const Float halfNu = Trimmed(nu * g_Half);
        const BetaRoot w = IBetaRRoot(halfNu, Float(0.5), q + q);
        if (IsPositive(w.x)) {
            const Float x = Sqrt(Div(nu * w.complement, w.x));
            return upper ? x : -x;
        }
        // w below the number's range, where the leading term w^a / (a B(a,
        // 1/2)) is I to every digit: ln w from it, x = sqrt(nu / w) (beyond
        // the range, no value).
        const Float lnW = Div(Trimmed(Ln(q + q) + Ln(halfNu) + LnBeta(halfNu, Float(0.5))), halfNu);
        RecordLoss(lnW, Float(1));
        const Float x = Exp(Trimmed((Ln(nu) - lnW) * g_Half));
        return upper ? x : -x;
    }
    TTail tail(nu);
    const Float x = SolveQuantileFromLn(tail, q, false, TTailLnEstimate(fmath::ToDouble(nu), LnAsDouble(q)));
    return upper ? x : -x;
}

}  // namespace Distributions
}  // namespace ZEL_CORE_NS
