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

double Log10Magnitude(const Float& x) { return fmath::IsZero(x) ? -1e300 : DecimalExponent(x) + 0.5; }

// Refuses a result that the samples' rounding may have spoilt: each sample
// carries a relative error of 10^-kValuePlaces, each Chebyshev coefficient
// so at most 2 max|y| 10^-kValuePlaces, and the result that times the
// coefficient sum and n! / h^n. The result must keep kDerivativeDigits
// digits of the larger of itself and the samples.
void CheckRounding(const std::vector<Float>& y, const Float& r, int n, int count) {
    Float largest = 0;
    for (const Float& v : y) largest = std::max(largest, fmath::Abs(v));
    const double error = std::log10(2.0) + Log10PowerCoefficientSum(count, n) + Log10Magnitude(largest) -
                         kValuePlaces + std::lgamma(n + 1.0) / std::log(10.0) - n * std::log10(kDerivativeStep);
    const double scale = std::max(Log10Magnitude(r), Log10Magnitude(largest));
    if (error > scale - kDerivativeDigits) ThrowDerivativeLost(n);
}

}  // namespace

Float ChebyshevDerivative(gsl_function& f, const Float& x0, long long order) {
    if (order < 0 || order > kMaxDerivativeOrder) ThrowDerivativeOrder(kMaxDerivativeOrder);
    if (order == 0) return f.Evaluate(x0);

    const Float h(kDerivativeStep);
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
    // The test assumes samples of kValueDigits digits: the arbitrary-precision build's.
    if constexpr (fmath::kArbitraryPrecision) CheckRounding(y, r, n, count);
    return r;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
