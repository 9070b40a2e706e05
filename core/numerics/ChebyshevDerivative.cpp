#include "ChebyshevDerivative.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Constants.h"
#include "NumberTraits.h"
#include "FunctionalErrors.h"
#include "Host.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

using SpecFunctions::DecimalExponent;
using SpecFunctions::Rnd;

// cos(pi m / (2 count)) for m = 0 .. 4 count - 1. These are all the cosines
// the method needs: pi (k - 0.5) j / count is pi ((2k - 1) j mod 4 count) /
// (2 count) up to whole turns. Only m <= count are computed; the rest follow
// from cos(pi - a) = -cos(a) and cos(2 pi - a) = cos(a).
class CosineTable {
public:
    explicit CosineTable(int count) : m_period(4 * count), m_values(4 * count) {
        const Float denominator(2 * count);
        for (int m = 0; m <= count; ++m) {
            // a few guard digits beyond a Value's, not all of pi's
            const Float angle = Rnd(g_Pi * Float(m) / denominator, kValueDigits + 10);
            m_values[m] = Rnd(fmath::Cos(angle), kValueDigits);
        }
        for (int m = count + 1; m <= 2 * count; ++m) m_values[m] = -m_values[2 * count - m];
        for (int m = 2 * count + 1; m < 4 * count; ++m) m_values[m] = m_values[4 * count - m];
    }
    // cos(pi (k - 0.5) j / count)
    const Float& At(int k, int j) const {
        return m_values[static_cast<int>((static_cast<long long>(2 * k - 1) * j) % m_period)];
    }

private:
    int m_period;
    std::vector<Float> m_values;
};

// b such that sum c[j] T_j(t) = sum b[j] t^j (exact on MAPM numbers: only
// additions, subtractions and multiplications).
void ChebyshevToPowers(const std::vector<Float>& c, std::vector<Float>& b) {
    const int m = static_cast<int>(c.size()) - 1;
    Float d = 0;
    Float e;
    for (int i = 0; i <= m; ++i) {
        for (int k = i; k <= m; ++k) {
            e = b[k];
            b[k] = 0;
            if (i <= 1 && k == i) {
                b[k] = 1;
            } else {
                if (i != 0) b[k] = d + d;
                if (k > i + 1) b[k] = b[k] - b[k - 2];
            }
            d = e;
        }
        d = b[i];
        e = 0;
        for (int k = i; k <= m; k += 2) e += b[k] * c[k];
        b[i] = e;
        CheckCancelled();
    }
}

// log10 of sum over j < count of |[t^n] T_j(t)|: how much an error in the
// Chebyshev coefficients can grow in the power coefficient b[n]. The
// magnitudes of the power coefficients add along T_{j+1} = 2t T_j - T_{j-1}.
double Log10PowerCoefficientSum(int count, int n) {
    std::vector<double> before(n + 1, 0.0), current(n + 1, 0.0), next(n + 1);
    before[0] = 1;                       // T_0
    if (n >= 1) current[1] = 1;          // T_1
    double sum = before[n] + current[n];
    for (int j = 2; j < count; ++j) {
        next[0] = before[0];
        for (int k = 1; k <= n; ++k) next[k] = 2 * current[k - 1] + before[k];
        sum += next[n];
        before.swap(current);
        current.swap(next);
    }
    return std::log10(sum);
}

// Orders of magnitude the Chebyshev coefficients' rounding may stand above a
// sample's.
constexpr double kRoundingMargin = 3;

double Log10Magnitude(const Float& x) { return fmath::IsZero(x) ? -1e300 : DecimalExponent(x) + 0.5; }

// The half-width of the sampled interval: the fixed step, or where x0 is so
// large that the points x0 + h t would keep fewer than kPositionDigits
// digits inside the interval, |x0| times the share that keeps them.
Float DerivativeStep(const Float& x0) {
    const double positionShare = std::pow(10.0, kSampleRoundingLog10 + kPositionDigits);
    if (fmath::IsZero(x0) || Log10Magnitude(x0) + std::log10(positionShare) < std::log10(kDerivativeStep))
        return Float(kDerivativeStep);
    return Rnd(fmath::Abs(x0) * Float(positionShare), 2);
}

// Refuses a result that the samples' rounding may have spoilt: each sample
// carries a relative error of 10^kSampleRoundingLog10 and the rounding of its
// point, |x0| 10^kSampleRoundingLog10 times the slope (at most sum j^2 |c_j|
// / h, Markov's bound on the interpolant); each Chebyshev coefficient so at
// most twice the largest of these, and the result that times the coefficient
// sum and n! / h^n. The result must keep kDerivativeDigits digits of the
// larger of itself and the samples over max(1, |x0|)^n (the size of an
// n-th derivative of a function that varies on the scale of x0).
void CheckRounding(const std::vector<Float>& y, const std::vector<Float>& c, const Float& x0, const Float& h,
                   const Float& r, int n) {
    const int count = static_cast<int>(y.size());
    Float largest = 0;
    for (const Float& v : y) largest = std::max(largest, fmath::Abs(v));
    Float slopeBound = 0;
    for (int j = 1; j < count; ++j) slopeBound += fmath::Abs(c[j]) * Float(static_cast<long long>(j) * j);
    const double log10Sample = std::max(Log10Magnitude(largest), Log10Magnitude(fmath::Abs(x0) * slopeBound / h));
    const double error = std::log10(4.0) + Log10PowerCoefficientSum(count, n) + log10Sample + kSampleRoundingLog10 +
                         std::lgamma(n + 1.0) / std::log(10.0) - n * fmath::ApproxLog10Abs(h);
    const double lengthScale = std::max(0.0, Log10Magnitude(x0) - 0.5);
    const double scale = std::max(Log10Magnitude(r), Log10Magnitude(largest) - n * lengthScale);
    if (error > scale - kDerivativeDigits) ThrowDerivativeLost(n);
}

// Refuses samples that do not resolve the function: the interpolant's last
// two coefficients (one of each parity), where they stand above the
// samples' rounding, must lie kResolvedDigits below its largest but the
// constant one.
void CheckResolved(const std::vector<Float>& y, const std::vector<Float>& c, int n) {
    const int count = static_cast<int>(c.size());
    Float largestSample = 0, varying = 0;
    for (const Float& v : y) largestSample = std::max(largestSample, fmath::Abs(v));
    for (int j = 1; j < count; ++j) varying = std::max(varying, fmath::Abs(c[j]));
    const Float tail = std::max(fmath::Abs(c[count - 1]), fmath::Abs(c[count - 2]));
    const double log10Tail = Log10Magnitude(tail);
    if (log10Tail < Log10Magnitude(largestSample) + kSampleRoundingLog10 + kRoundingMargin) return;
    if (Log10Magnitude(varying) - log10Tail < kResolvedDigits) ThrowDerivativeLost(n);
}

}  // namespace

Float ChebyshevDerivative(gsl_function& f, const Float& x0, long long order) {
    if (order < 0 || order > kMaxDerivativeOrder) ThrowDerivativeOrder(kMaxDerivativeOrder);
    if (order == 0) return f.Evaluate(x0);

    const Float h = DerivativeStep(x0);
    const int n = static_cast<int>(order);
    const int count = kDerivativeSamplesPerOrder * n;
    const Float countF(count);
    const CosineTable cosines(count);

    // samples at the Chebyshev points x0 + h cos(pi (k - 0.5) / count)
    std::vector<Float> y(count);
    for (int k = 1; k <= count; ++k) {
        y[k - 1] = f.Evaluate(x0 + h * cosines.At(k, 1));
        CheckCancelled();
    }

    // Chebyshev coefficients, the first one halved
    std::vector<Float> c(count);
    for (int j = 0; j < count; ++j) {
        Float sum = 0;
        for (int k = 1; k <= count; ++k) sum += y[k - 1] * cosines.At(k, j);
        c[j] = j == 0 ? sum / countF : (sum + sum) / countF;
        CheckCancelled();
    }

    std::vector<Float> b(count);
    ChebyshevToPowers(c, b);

    Float r = b[n];
    for (int q = 1; q <= n; ++q) r = (r * Float(q)) / h;
    CheckResolved(y, c, n);
    CheckRounding(y, c, x0, h, r, n);
    return r;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
