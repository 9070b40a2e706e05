// Fixed-point numbers of the short kernels: conversions to and from the
// decimal number (MAPMFixedConversion.h; within a unit of 2^-256 and exact
// to 80 places), reciprocal and inverse square root by Newton steps from a double
// seed (three steps: 53, 106, 212, then the 256 bits), and the power series
// by Horner's rule with as many terms as |t| needs for 2^-262.
#include "MAPMFixed.h"
#include "MAPMFixedArithmetic.h"
#include "MAPMFixedConversion.h"

#ifdef __SIZEOF_INT128__

#include <algorithm>
#include <array>
#include <cmath>

namespace APCore {
namespace mapm_detail {

namespace {

constexpr int kFractionLimbs = 11;   // 88 places read from a decimal number
constexpr int kOutputLimbs = 10;     // 80 places written
constexpr double kTailLog2 = -262;   // a series stops below 2^-262
constexpr int kCoefficients = 72;

// log2 n for n >= 1 at compile time: n = 2^e m with m in [1, 2), and
// ln m = 2 atanh y, y = (m - 1) / (m + 1) <= 1/3, from its series (40 terms
// pass the double's last place). The tables' log2 only choose term counts.
constexpr double log2OfInteger(int n) {
    int e = 0;
    double m = n;
    while (m >= 2) {
        m /= 2;
        ++e;
    }
    const double y = (m - 1) / (m + 1), y2 = y * y;
    double term = y, sum = 0;
    for (int k = 0; k < 40; ++k) {
        sum += term / (2 * k + 1);
        term *= y2;
    }
    return e + 2 * sum / 0.693147180559945309417;
}

// 1 / n! and 1 / (2k + 1), with their log2.
struct Coefficients {
    struct {
        std::array<Fx, kCoefficients> inverse;
        std::array<double, kCoefficients> log2;
    } factorial;
    std::array<Fx, kCoefficients> inverseOdd;
    std::array<double, kCoefficients> log2Odd;
};

constexpr Coefficients makeCoefficients() {
    Coefficients t{};
    const Fx one{{1, 0, 0, 0, 0}};
    t.factorial.inverse[0] = one;
    for (int n = 1; n < kCoefficients; ++n) {
        t.factorial.inverse[n] = fixedDivSmall<Fx, kFxWords>(t.factorial.inverse[n - 1], static_cast<std::uint64_t>(n));
        t.factorial.log2[n] = t.factorial.log2[n - 1] + log2OfInteger(n);
    }
    for (int k = 0; k < kCoefficients; ++k) {
        t.inverseOdd[k] = fixedDivSmall<Fx, kFxWords>(one, static_cast<std::uint64_t>(2 * k + 1));
        t.log2Odd[k] = log2OfInteger(2 * k + 1);
    }
    return t;
}

// Stored data made by the compiler: a process's first series builds nothing.
constexpr Coefficients kCoefficientTable = makeCoefficients();

const Coefficients& coefficients() { return kCoefficientTable; }

double log2Abs(const Fx& t) { return std::log2(std::fabs(fxToDouble(t))); }

}  // namespace

double fxToDouble(const Fx& a) {
    const Fx m = fxAbs(a);
    const double v = static_cast<double>(m.w[0]) + std::ldexp(static_cast<double>(m.w[1]), -64) +
                     std::ldexp(static_cast<double>(m.w[2]), -128);
    return fxNeg(a) ? -v : v;
}

Fx fxFromDouble(double v) {
    const double a = std::fabs(v);
    const std::uint64_t whole = static_cast<std::uint64_t>(a);
    const double fraction = a - static_cast<double>(whole);
    const Fx r{{whole, static_cast<std::uint64_t>(std::ldexp(fraction, 64)), 0, 0, 0}};
    return v < 0 ? fxNegated(r) : r;
}

bool decToFx(const Dec& x, std::int64_t scale10, Fx& out) {
    return decToFixed<Fx, kFxWords, kFractionLimbs>(x, scale10, out);
}

Dec fxToDec(const Fx& a) { return fixedToDec<Fx, kFxWords, kOutputLimbs>(fxAbs(a), fxNeg(a)); }

Fx fxReciprocal(const Fx& b) {
    Fx x = fxFromDouble(1.0 / fxToDouble(b));
    for (int i = 0; i < 3; ++i) x = fxAdd(x, fxMul(x, fxSub(fxInt(1), fxMul(b, x))));
    return x;
}

Fx fxInverseSqrt(const Fx& a) {
    Fx y = fxFromDouble(1.0 / std::sqrt(fxToDouble(a)));
    for (int i = 0; i < 3; ++i) {
        const Fx e = fxSub(fxInt(1), fxMul(a, fxMul(y, y)));
        y = fxAdd(y, fxHalf(fxMul(y, e)));
    }
    return y;
}

namespace {

bool isZeroFx(const Fx& t) { return (t.w[0] | t.w[1] | t.w[2] | t.w[3] | t.w[4]) == 0; }

// c + m or c - m.
Fx addOrSubtract(const Fx& c, const Fx& m, bool subtract) { return subtract ? fxSub(c, m) : fxAdd(c, m); }

// The magnitude m with the sign of a negative flag.
Fx withSign(const Fx& m, bool negative) { return negative ? fxNegated(m) : m; }

}  // namespace

// The series below run on magnitudes: with |t| small each partial sum of
// Horner's rule keeps the sign of its coefficient, so a negative argument
// only turns additions into subtractions.
Fx fxExpm1(const Fx& t) {
    if (isZeroFx(t)) return t;
    const Coefficients& c = coefficients();
    // e^t - 1 = t sum t^k / (k + 1)!, k = 0..N.
    const double lg = log2Abs(t);
    int N = 0;
    while (N + 2 < kCoefficients && (N + 1) * lg - c.factorial.log2[N + 2] > kTailLog2) ++N;
    const bool negative = fxNeg(t);
    const Fx m = fxAbs(t);
    Fx s = c.factorial.inverse[N + 1];
    for (int k = N - 1; k >= 0; --k) s = addOrSubtract(c.factorial.inverse[k + 1], fxMulMagnitudes(m, s), negative);
    return withSign(fxMulMagnitudes(m, s), negative);
}

namespace {

Fx fxMulFractions(const Fx& a, const Fx& b, int words) { return fixedMulFractions<Fx, kFxWords>(a, b, words); }
int wordsFor(double lg, int steps) { return hornerWords<kFxWords>(kTailLog2, lg, steps); }

}  // namespace

void fxSinCosSeries(const Fx& t, Fx& s, Fx& co) {
    const Coefficients& c = coefficients();
    if (isZeroFx(t)) {
        s = t;
        co = fxInt(1);
        return;
    }
    const double lg = log2Abs(t);
    const Fx m = fxAbs(t);
    const Fx u = fxMulMagnitudes(m, m);
    // sin t = t sum (-u)^k / (2k + 1)!, cos t = sum (-u)^k / (2k)!, k = 0..N.
    int N = 0;
    while (2 * N + 4 < kCoefficients && (2 * N + 2) * lg - c.factorial.log2[2 * N + 2] > kTailLog2) ++N;
    Fx ss = c.factorial.inverse[2 * N + 1], cs = c.factorial.inverse[2 * N];
    // Every partial sum multiplied is below 1; step k's product is held
    // times u^k in the result.
    for (int k = N - 1; k >= 0; --k) {
        const int words = wordsFor(2 * lg, k);
        ss = fxSub(c.factorial.inverse[2 * k + 1], fxMulFractions(u, ss, words));
        cs = fxSub(c.factorial.inverse[2 * k], fxMulFractions(u, cs, words));
    }
    s = withSign(fxMulMagnitudes(m, ss), fxNeg(t));
    co = cs;
}

namespace {

// sum (-+u)^k / (2k + 1), k = 0..N, with N for u = 2^lgU.
Fx oddSeries(const Fx& u, double lgU, bool alternating) {
    const Coefficients& c = coefficients();
    int N = 0;
    while (N + 1 < kCoefficients && (N + 1) * lgU - c.log2Odd[N + 1] > kTailLog2) ++N;
    Fx s = c.inverseOdd[N];
    for (int k = N - 1; k >= 0; --k) s = addOrSubtract(c.inverseOdd[k], fxMulMagnitudes(u, s), alternating);
    return s;
}

// t sum (-+t^2)^k / (2k + 1): atan t or atanh t.
Fx oddFunction(const Fx& t, bool alternating) {
    if (isZeroFx(t)) return t;
    const Fx m = fxAbs(t);
    const Fx s = oddSeries(fxMulMagnitudes(m, m), 2 * log2Abs(t), alternating);
    return withSign(fxMulMagnitudes(m, s), fxNeg(t));
}

}  // namespace

Fx fxAtanSeries(const Fx& t) { return oddFunction(t, true); }

Fx fxTwiceAtanhSeries(const Fx& z) { return fxMulSmall(oddFunction(z, false), 2); }

namespace {
Fx constant(const Dec& d) {
    Fx f;
    decToFx(d, 0, f);
    return f;
}
}  // namespace

const Fx& fxHalfPi() {
    static const Fx v = constant(decHalfPi());
    return v;
}
const Fx& fxPi() {
    static const Fx v = constant(decPi());
    return v;
}
const Fx& fxLn10() {
    static const Fx v = constant(decLn10());
    return v;
}
const Fx& fxLn2() {
    static const Fx v = constant(decLn2());
    return v;
}

}  // namespace mapm_detail
}  // namespace APCore

#endif
