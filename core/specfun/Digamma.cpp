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

// ln x - 1/(2x) - sum B_2k / (2k x^2k), x >= 25.
Float AsymptoticPsi(const Float& x) {
    const std::vector<Float>& c = StirlingCoefficients();
    const Float inverse = Trimmed(Float(1) / x);
    const Float inverseSquare = Trimmed(inverse * inverse);
    Float power = inverseSquare;
    Float sum(0);
    for (std::size_t k = 1; k <= c.size(); ++k) {
        const Float term = Trimmed(Coefficient(c, k) * power);
        sum += term;
        if (Converged(term, sum)) break;
        power = Trimmed(power * inverseSquare);
    }
    return Trimmed(WorkLn(x) - inverse * Float(0.5) - sum);
}

Complex AsymptoticPsi(const Complex& z) {
    const std::vector<Float>& c = StirlingCoefficients();
    const Complex inverse = Complex(Float(1)) / z;
    const Complex inverseSquare = inverse * inverse;
    Complex power = inverseSquare;
    Complex sum;
    for (std::size_t k = 1; k <= c.size(); ++k) {
        const Complex term = power * Coefficient(c, k);
        sum += term;
        if (Converged(term, sum)) break;
        power *= inverseSquare;
    }
    return Ln(z) - inverse * Float(0.5) - sum;
}

// sum_{i<n} 1/(x + i) as one fraction: numerator / denominator.
Complex ShiftSum(const Complex& x, int n) {
    Complex numerator, denominator(Float(1));
    Complex factor = x;
    const Complex one(Float(1));
    for (int i = 0; i < n; ++i) {
        numerator = numerator * factor + denominator;
        denominator = denominator * factor;
        factor = factor + one;
    }
    return numerator / denominator;
}

Float ShiftSum(const Float& x, int n) {
    Float numerator(0), denominator(1);
    Float factor = x;
    const Float one(1);
    for (int i = 0; i < n; ++i) {
        numerator = Trimmed(numerator * factor + denominator);
        denominator = Trimmed(denominator * factor);
        factor += one;
    }
    return Trimmed(numerator / denominator);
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
        const Float reflection = fmath::IsZero(cosine) ? Float(0) : Trimmed(g_Pi * cosine / SinPi(x));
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
    if (n > 0) oddSum = Trimmed(Harmonic(2 * n) - Harmonic(n) * Float(0.5));
    return Trimmed(oddSum + oddSum - g_EulerGamma - g_Ln4);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
