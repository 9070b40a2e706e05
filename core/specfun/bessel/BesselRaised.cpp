// Bessel functions of a complex order at a raised precision (arbitrary-
// precision build), for the sums and differences that cancel beyond the
// working digits: J and I by the power series
// (z/2)^nu / Gamma(nu + 1) sum (-+z^2/4)^k / (k! (nu + 1)_k), K and Y by the
// reflection formulas K = (pi/2) (I_-nu - I_nu) / sin(nu pi),
// Y = (cos(nu pi) J_nu - J_-nu) / sin(nu pi), with
// 1 / Gamma(1 - nu) = sin(nu pi) Gamma(1 + nu) / (nu pi). Every operation
// rounds to the working digits, which the caller's rerun driver raises by
// what the sums and the difference lose; the loss is measured again here.
// The value keeps the raised digits (the caller rounds it back).
// 1 / Gamma(w) = w (w + 1) ... (w + N - 1) e^(-ln Gamma(w + N)), the shift
// taking Re to the digits carried, where Stirling's series reaches them
// within about 0.36 digits terms; its Bernoulli numbers come from the
// exact tangent numbers. Accuracy: the digits asked for less the loss
// measured (callers keep at least 34); at most kMaxRaisedDigits.
#include "specfun/bessel/BesselSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Host.h"
#include "specfun/hypergeom/HypergeometricSupport.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace bessel {

namespace {


// Guard digits of the intermediate steps.
constexpr int kGuard = 4;

std::mutex g_tangentLock;
std::vector<Float> g_tangent;   // T_1, T_2, ...: 1, 2, 16, 272, ...

// B_2k, k = 1 .. count, to `digits`:
// B_2k = (-1)^(k-1) 2k T_k / (4^k (4^k - 1)).
std::vector<Float> BernoulliNumbers(int count, int digits) {
    std::lock_guard<std::mutex> lock(g_tangentLock);
    if (static_cast<int>(g_tangent.size()) < count) {
        // Brent and Harvey's recurrence: exact sums of small multiples.
        std::vector<Float> t(static_cast<std::size_t>(count) + 1);
        t[1] = Float(1);
        for (int k = 2; k <= count; ++k) t[k] = t[k - 1] * Float(k - 1);
        for (int k = 2; k <= count; ++k) {
            CheckCancelled();
            for (int j = k; j <= count; ++j) t[j] = t[j - 1] * Float(j - k) + t[j] * Float(j - k + 2);
        }
        g_tangent.assign(t.begin() + 1, t.end());
    }
    std::vector<Float> b(static_cast<std::size_t>(count));
    Float power(1);
    for (int k = 1; k <= count; ++k) {
        power = power * Float(4);
        const Float v = Div(g_tangent[k - 1] * Float(2 * k), power * (power - Float(1)), digits);
        b[k - 1] = k % 2 == 1 ? v : -v;
    }
    return b;
}

// ln Gamma(x) by Stirling's series, Re x >= d.
Complex StirlingLnGamma(const Complex& x, int d) {
    const int count = static_cast<int>(0.4 * d) + 8;
    const std::vector<Float> b = BernoulliNumbers(count, d);
    const Complex inverse = Div(Complex(1), x, d);
    const Complex inverseSquare = Mul(inverse, inverse, d);
    const Float halfLn2Pi = Rnd(Ln(PiToDigits(d + 2) * Float(2), d) * g_Half, d);
    Complex sum = Sub(Mul(Sub(x, Complex(g_Half, Float(0)), d), Ln(x, d), d), x, d);
    sum = Add(sum, Complex(halfLn2Pi, Float(0)), d);
    Complex power = inverse;
    for (int k = 1;; ++k) {
        if (k > count) throw CannotBeEvaluatedError();
        const Float coefficient = Div(b[k - 1], Float(static_cast<long long>(2 * k) * (2 * k - 1)), d);
        const Complex term = Mul(power, coefficient, d);
        sum = Add(sum, term, d);
        if (Magnitude(sum) - Magnitude(term) > d) return sum;
        power = Mul(power, inverseSquare, d);
    }
}

// 1 / Gamma(w), w not real.
Complex ReciprocalGamma(const Complex& w, int digits) {
    // The phase of e^(-ln Gamma) grows as |w| ln |w|.
    const double size = std::hypot(fmath::ToDouble(w.re), fmath::ToDouble(w.im));
    const int d = digits + kGuard + static_cast<int>(std::log10(2 + size * std::log(2 + size)));
    const double re = fmath::ToDouble(w.re);
    const int shift = re >= d ? 0 : static_cast<int>(std::ceil(d - re));
    Complex product(1);
    for (int j = 0; j < shift; ++j) product = Mul(product, Add(w, Complex(j), d), d);
    const Complex lnGamma = StirlingLnGamma(Add(w, Complex(shift), d), d);
    return Mul(product, Exp(-lnGamma, d), digits);
}

// sin(pi nu) and cos(pi nu), nu not real.
void SinCosPi(const Complex& nu, int digits, Complex& s, Complex& c) {
    const int below = fmath::IsZero(nu.im) ? 0 : std::max(0, -Magnitude(nu.im));
    const int d = digits + kGuard + below;
    const Float pi = PiToDigits(d + 2);
    Float sa, ca;
    SinCosW(Rnd(nu.re * pi, d), sa, ca, d);
    const Float e = Exp(Rnd(nu.im * pi, d), d);
    const Float inverse = Div(Float(1), e, d);
    const Float ch = Rnd((e + inverse) * g_Half, d), sh = Rnd((e - inverse) * g_Half, d);
    s = Complex(Rnd(sa * ch, digits), Rnd(ca * sh, digits));
    c = Complex(Rnd(ca * ch, digits), Rnd(-(sa * sh), digits));
}

// sum (s z^2/4)^k / (k! (nu + 1)_k), s = -1 (J) or +1 (I); `loss` gets
// the digits lost to the largest term.
Complex PochhammerSum(const Complex& nu, const Complex& z, bool modified, int d, int& loss) {
    const Complex half = Mul(z, g_Half, d);
    const Complex square = Mul(half, half, d);
    const Complex w = modified ? square : -square;
    Complex term(1), sum(1);
    int largest = 0;
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const Float re = nu.re + FromInt(k);
        const Float norm = Rnd(FromInt(k) * (re * re + nu.im * nu.im), d);
        if (fmath::IsZero(norm)) throw CannotBeEvaluatedError();
        term = Mul(Mul(term, w, d), Complex(re, -nu.im), d);
        term = Complex(Div(term.re, norm, d), Div(term.im, norm, d));
        sum = Add(sum, term, d);
        largest = std::max(largest, Magnitude(term));
        if (Magnitude(sum) - Magnitude(term) > d) break;
    }
    loss = largest - Magnitude(sum);
    return sum;
}

Complex ToCx(const Complex& z) { return Complex(z.re, z.im); }

}  // namespace

bool RaisedFirstKind(bool modified, const Complex& nuIn, const Complex& zIn, Complex& value, int& lost) {
    const int digits = WorkDigits();
    const Complex nu = ToCx(nuIn), z = ToCx(zIn);
    const Complex sum = PochhammerSum(nu, z, modified, digits, lost);
    if (IsZeroN(sum)) return false;
    const Complex power = Exp(Mul(nu, Ln(Mul(z, g_Half, digits), digits), digits), digits);
    value = Mul(Mul(power, sum, digits), ReciprocalGamma(Add(nu, Complex(1), digits), digits), digits);
    return true;
}

bool RaisedSecondKind(bool modified, const Complex& nuIn, const Complex& zIn, Complex& value, int& lost) {
    const int digits = WorkDigits();
    const Complex nu = ToCx(nuIn), z = ToCx(zIn);
    int lossPlus = 0, lossMinus = 0;
    const Complex sumPlus = PochhammerSum(nu, z, modified, digits, lossPlus);
    Complex sine, cosine;
    SinCosPi(nu, digits, sine, cosine);
    const Complex power = Exp(Mul(nu, Ln(Mul(z, g_Half, digits), digits), digits), digits);
    const Complex recip = ReciprocalGamma(Add(nu, Complex(1), digits), digits);
    const Complex plus = Mul(Mul(power, sumPlus, digits), recip, digits);
    Complex minus;
    if (fmath::IsZero(nu.re) && fmath::IsZero(z.im) && z.re > Float(0)) {
        // An imaginary order at x > 0: the order -nu gives the conjugate.
        minus = Conj(plus);
        lossMinus = lossPlus;
    } else {
        const Complex sumMinus = PochhammerSum(-nu, z, modified, digits, lossMinus);
        const Complex denominator =
            Mul(Mul(Mul(power, recip, digits), nu, digits), PiToDigits(digits + 2), digits);
        minus = Div(Mul(sumMinus, sine, digits), denominator, digits);
    }
    const Complex difference = modified ? Sub(minus, plus, digits)
                                   : Sub(Mul(cosine, plus, digits), minus, digits);
    if (IsZeroN(difference)) return false;
    const int cancelled = std::max(Magnitude(plus), Magnitude(minus)) - Magnitude(difference);
    lost = std::max(0, cancelled) + std::max(lossPlus, lossMinus);
    const Complex scaled = modified ? Mul(difference, PiToDigits(digits + 2) * g_Half, digits) : difference;
    value = Div(scaled, sine, digits);
    return true;
}

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
