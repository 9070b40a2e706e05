// The digamma function.
//
// Method, real x:
//   x >= 25       ln x - 1/(2x) - sum B_2k / (2k x^2k), the coefficients
//                 shared with Stirling's series (at most about 20 terms).
//   0 < x < 25    shifted up: psi(x) = psi(x + n) - sum_{i<n} 1/(x + i), the
//                 sum kept as one fraction (one division).
//   x < 0         reflection psi(x) = psi(1 - x) - pi cos(pi x) / sin(pi x),
//                 the sine and cosine of the exactly reduced argument.
// Complex z: the same, with the reflection for every Re z < 0 (so the
// asymptotic series is never used beside the poles) and the shift below
// |z| = 25. psi(n) = -gamma + H_(n-1) and psi(n + 1/2) = -gamma - 2 ln 2
// + 2 (H_2n - H_n / 2) through the harmonic numbers, constant time.
// Accuracy: about 40 digits in the AP build (absolute 1e-43 beside the zeros
// of psi), a few units of the last place in the double build.
#include "specfun/Digamma.h"

#include <cmath>
#include <vector>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/Complex.h"
#include "specfun/GammaFunctions.h"
#include "specfun/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

int ShiftCount(const Float& x) {
    const double d = fmath::ToDouble(x);
    return d >= kStirlingFrom ? 0 : static_cast<int>(std::ceil(kStirlingFrom - d));
}

// B_2k / (2k), from Stirling's coefficient B_2k / (2k (2k - 1)).
Float Coefficient(const std::vector<Float>& stirling, std::size_t k) {
    return Trimmed(stirling[k - 1] * Float(static_cast<long long>(2 * k - 1)));
}

// The logarithm at the working digits, real (x > 0) or complex.
Float LnOf(const Float& x) { return WorkLn(x); }
Complex LnOf(const Complex& z) { return Ln(z); }

// ln z - 1/(2z) - sum B_2k / (2k z^2k), |z| >= 25, real or complex: a
// Float's sum and last line are exact (where the number is) and rounded
// once, a Complex rounds each operation.
template <class N>
N AsymptoticPsi(const N& z) {
    const std::vector<Float>& c = StirlingCoefficients();
    const N inverse = Div(N(Float(1)), z);
    const N inverseSquare = Trimmed(inverse * inverse);
    N power = inverseSquare;
    N sum(Float(0));
    for (std::size_t k = 1; k <= c.size(); ++k) {
        const N term = Trimmed(power * Coefficient(c, k));
        sum += term;
        if (Converged(term, sum)) break;
        power = Trimmed(power * inverseSquare);
    }
    return Trimmed(LnOf(z) - inverse * g_Half - sum);
}

// sum_{i<n} 1/(z + i) as one fraction: numerator / denominator.
template <class N>
N ShiftSum(const N& z, int n) {
    N numerator(Float(0)), denominator(Float(1));
    N factor = z;
    const N one(Float(1));
    for (int i = 0; i < n; ++i) {
        numerator = Trimmed(numerator * factor + denominator);
        denominator = Trimmed(denominator * factor);
        factor += one;
    }
    return Div(numerator, denominator);
}

Complex Psi(const Complex& z) {
    if (z.IsReal()) return Complex(Digamma(z.re));
    if (IsNegative(z.re)) {
        const Complex oneMinus = Complex(Float(1)) - z;
        return Psi(oneMinus) - CosPi(z) / SinPi(z) * g_Pi;
    }
    if (Abs(z) >= Float(kStirlingFrom)) return AsymptoticPsi(z);
    const int n = ShiftCount(z.re);
    return AsymptoticPsi(z + Complex(Float(n))) - ShiftSum(z, n);
}

}  // namespace

Float Digamma(const Float& x) {
    if (IsNonPositiveInteger(x)) throw CannotBeEvaluatedError();
    if (IsNegative(x)) {
        const Float cosine = CosPi(x);
        const Float reflection = fmath::IsZero(cosine) ? Float(0) : Quotient(g_Pi * cosine, SinPi(x));
        return Trimmed(Digamma(Float(1) - x) - reflection);
    }
    const int n = ShiftCount(x);
    if (n == 0) return AsymptoticPsi(x);
    return Trimmed(AsymptoticPsi(x + Float(n)) - ShiftSum(x, n));
}

Value ComplDigamma(const Value& z) {
    const Complex c = Complex::Of(z);
    if (c.IsReal() && IsNonPositiveInteger(c.re)) throw CannotBeEvaluatedError();
    return Psi(c).ToValue();
}

Float PsiInteger(std::int64_t n) {
    if (n < 1) throw CannotBeEvaluatedError();
    if (n == 1) return -g_EulerGamma;
    return Trimmed(Harmonic(n - 1) - g_EulerGamma);
}

Float PsiHalfInteger(std::int64_t n) {
    if (n < 0) throw CannotBeEvaluatedError();
    Float oddSum(0);   // sum_{k=1..n} 1/(2k - 1) = H_2n - H_n / 2
    if (n > 0) oddSum = Trimmed(Harmonic(2 * n) - Harmonic(n) * g_Half);
    return Trimmed(oddSum + oddSum - g_EulerGamma - g_Ln4);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
