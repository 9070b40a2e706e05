#include "ChebyshevDerivative.h"

#include <vector>

#include "Constants.h"
#include "FloatMath.h"
#include "FunctionalErrors.h"
#include "Host.h"

namespace ZEL_CORE_NS {
namespace NumMethods {

namespace {

// cos(pi m / (2 count)) for m = 0 .. 4 count - 1. These are all the cosines
// the method needs: pi (k - 0.5) j / count is pi ((2k - 1) j mod 4 count) /
// (2 count) up to whole turns. Only m <= count are computed; the rest follow
// from cos(pi - a) = -cos(a) and cos(2 pi - a) = cos(a).
class CosineTable {
public:
    explicit CosineTable(int count) : m_period(4 * count), m_values(4 * count) {
        const Float denominator(2 * count);
        for (int m = 0; m <= count; ++m) {
#if ZEL_CORE_IS_AP
            // a few guard digits beyond a Value's, not all of pi's
            const Float angle = (g_Pi * Float(m) / denominator).round(kValuePlaces + 10);
            m_values[m] = fmath::Cos(angle).round(kValuePlaces);
#else
            m_values[m] = fmath::Cos(g_Pi * Float(m) / denominator);
#endif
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
    return r;
}

}  // namespace NumMethods
}  // namespace ZEL_CORE_NS
