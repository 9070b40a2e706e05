// ln Gamma and Gamma of a double, computed in long double (64-bit mantissa,
// 11 bits beyond a double's) so that the rounded result is within about an
// ulp.
//
// Method, x > 0:
//   |x - 2| <= 1/2  ln Gamma(2 + z) = (1 - gamma) z + sum (-1)^k (zeta(k) - 1) z^k / k,
//                   Horner's rule, 34 terms (the last below 3e-23 at |z| = 1/2).
//   1/2 <= x < 3/2  ln Gamma(x) = ln Gamma(x + 1) - log1p(x - 1) (x - 1 exact:
//                   the zero at 1 keeps its relative accuracy).
//   0 < x < 1/2     ln Gamma(x) = ln Gamma(x + 2) - ln x - log1p(x).
//   5/2 < x < 16    shifted down: ln Gamma(y) + ln(y (y+1) ... (x-1)), y in
//                   [3/2, 5/2), a sum of terms of one sign.
//   x >= 16         Stirling's series to B_16 / x^15 (relative 1e-21).
// x < 0: the reflection ln |Gamma(x)| = ln(pi / |sin(pi r)|) - ln Gamma(1 - x),
// r = x - round(x) exact, so that the poles keep their digits.
// Accuracy: about 1 ulp of the double result away from the negative zeros
// of ln |Gamma| (where the two terms of the reflection cancel).
//
// psi' and psi'' (the slopes of the double build's rule for parts far
// below the others): shifted up to 16 by the sum of (-1)^(m+1) m! / (x+k)^(m+1),
// then the asymptotic series to B_16; x < 0 by the reflections
// psi'(x) = pi^2 / sin^2(pi x) - psi'(1 - x) and
// psi''(x) = psi''(1 - x) - 2 pi^3 cos(pi x) / sin^3(pi x). A few ulps.
// psi(y) - psi(x) likewise (psi(x) = psi(1 - x) - pi cot(pi x) below 0), for
// x and y of 16 or more as log1p((y - x) / x) + (y - x) / (2xy) less the
// difference of the asymptotic sums, relative to the difference.
#include "GammaOfDouble.h"

#include <cmath>
#include <limits>

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using Ld = long double;

constexpr Ld kPi = 3.141592653589793238462643L;
constexpr Ld kHalfLnTwoPi = 0.9189385332046727417803297L;
constexpr Ld kOneMinusEuler = 0.4227843350984671393934879L;
// (-1)^k (zeta(k) - 1) / k, k = 2 ... 35.
constexpr Ld kNearTwo[] = {
    3.224670334241132182362076e-1L,  -6.735230105319809513324605e-2L, 2.058080842778454787900092e-2L,
    -7.385551028673985266273097e-3L, 2.890510330741523285752988e-3L,  -1.192753911703260977113936e-3L,
    5.096695247430424223356548e-4L,  -2.231547584535793797614188e-4L, 9.945751278180853371459589e-5L,
    -4.49262367381331417002075e-5L,  2.05072127756706915531665e-5L,   -9.439488275268395903987425e-6L,
    4.374866789907487804181793e-6L,  -2.039215753801366236781901e-6L, 9.55141213040741983285718e-7L,
    -4.49246919876456604329429e-7L,  2.120718480555466586923136e-7L,  -1.004322482396809960872083e-7L,
    4.769810169363980565760193e-8L,  -2.271109460894316491031998e-8L, 1.083865921489695409107492e-8L,
    -5.183475041970046655121249e-9L, 2.483674543802478317185009e-9L,  -1.192140140586091207442548e-9L,
    5.731367241678862013330195e-10L, -2.75952288512423314517815e-10L, 1.330476437424448948149716e-10L,
    -6.422964563838100022082448e-11L, 3.104424774732227276239216e-11L, -1.502138408075414217093301e-11L,
    7.27597448023907966250455e-12L,  -3.527742476575915083615072e-12L, 1.711991790559617908601084e-12L,
    -8.315385841420284819798358e-13L};
// B_2k / (2k (2k - 1)), k = 1 ... 8.
constexpr Ld kStirling[] = {
    8.333333333333333333333333e-2L,  -2.777777777777777777777778e-3L, 7.936507936507936507936508e-4L,
    -5.952380952380952380952381e-4L, 8.417508417508417508417508e-4L,  -1.917526917526917526917527e-3L,
    6.410256410256410256410256e-3L,  -2.955065359477124183006536e-2L};
constexpr Ld kStirlingFrom = 16;

// ln Gamma(2 + z), |z| <= 1/2.
Ld LnGammaNearTwo(Ld z) {
    constexpr int count = sizeof kNearTwo / sizeof kNearTwo[0];
    Ld sum = kNearTwo[count - 1];
    for (int k = count - 2; k >= 0; --k) sum = kNearTwo[k] + z * sum;
    return z * (kOneMinusEuler + z * sum);
}

Ld LnGammaStirling(Ld x) {
    const Ld inverse = 1 / x, t = inverse * inverse;
    constexpr int count = sizeof kStirling / sizeof kStirling[0];
    Ld series = kStirling[count - 1];
    for (int k = count - 2; k >= 0; --k) series = kStirling[k] + t * series;
    const Ld lnX = std::log(x);
    return x * (lnX - 1) - lnX / 2 + kHalfLnTwoPi + inverse * series;
}

// ln Gamma(x), x > 0.
Ld LnGammaPositive(Ld x) {
    if (x >= kStirlingFrom) return LnGammaStirling(x);
    if (x < Ld(0.5)) return LnGammaNearTwo(x) - std::log(x) - std::log1p(x);
    if (x < Ld(1.5)) return LnGammaNearTwo(x - 1) - std::log1p(x - 1);
    if (x <= Ld(2.5)) return LnGammaNearTwo(x - 2);
    // y = x - n exact; (y)(y+1)...(x-1) stays below 16! in range.
    Ld y = x, product = 1;
    while (y > Ld(2.5)) {
        y -= 1;
        product *= y;
    }
    return LnGammaNearTwo(y - 2) + std::log(product);
}

// B_2k, k = 1 ... 8.
constexpr Ld kBernoulli[] = {1.0L / 6, -1.0L / 30, 1.0L / 42, -1.0L / 30, 5.0L / 66, -691.0L / 2730, 7.0L / 6,
                             -3617.0L / 510};

// psi^(m)(x), m = 1 or 2, x > 0.
Ld PolygammaPositive(int order, Ld x) {
    Ld shift = 0;
    for (; x < kStirlingFrom; x += 1) shift += order == 1 ? 1 / (x * x) : -2 / (x * x * x);
    const Ld inverse = 1 / x, t = inverse * inverse;
    constexpr int count = sizeof kBernoulli / sizeof kBernoulli[0];
    Ld series = 0;
    if (order == 1) {
        // 1/x + 1/(2x^2) + sum B_2k / x^(2k+1)
        for (int k = count; k >= 1; --k) series = kBernoulli[k - 1] + t * series;
        return shift + inverse + t / 2 + inverse * t * series;
    }
    // -1/x^2 - 1/x^3 - sum (2k+1) B_2k / x^(2k+2)
    for (int k = count; k >= 1; --k) series = (2 * k + 1) * kBernoulli[k - 1] + t * series;
    return shift - t - t * inverse - t * t * series;
}

// sum B_2k / (2k x^2k), x >= 16.
Ld DigammaTail(Ld x) {
    const Ld t = 1 / (x * x);
    constexpr int count = sizeof kBernoulli / sizeof kBernoulli[0];
    Ld series = 0;
    for (int k = count; k >= 1; --k) series = kBernoulli[k - 1] / (2 * k) + t * series;
    return t * series;
}

// psi(x) shifted up to 16, and the shift's sum apart: psi(x) = psi(x + n) - shift.
Ld DigammaShifted(Ld& x, Ld& shift) {
    shift = 0;
    for (; x < kStirlingFrom; x += 1) shift += 1 / x;
    return std::log(x) - 1 / (2 * x) - DigammaTail(x);
}

Ld Digamma(Ld x) {
    if (x <= 0) {
        const Ld r = x - std::nearbyint(x);
        return Digamma(1 - x) - kPi * std::cos(kPi * r) / std::sin(kPi * r);
    }
    Ld shift;
    const Ld large = DigammaShifted(x, shift);
    return large - shift;
}

}  // namespace

long double LnAbsGammaLong(long double x, int& sign) {
    sign = 1;
    if (std::isnan(x)) return x;
    if (x > 0) return LnGammaPositive(x);
    const Ld r = x - std::nearbyint(x);   // exact; 0 at every pole (and every x of 2^63 or more)
    if (r == 0) return std::numeric_limits<Ld>::infinity();
    if (std::fmod(std::floor(x), Ld(2)) != 0) sign = -1;   // floor(x) odd
    return std::log(kPi / std::fabs(std::sin(kPi * r))) - LnGammaPositive(1 - x);
}

long double LnAbsGammaLong(long double x) {
    int sign;
    return LnAbsGammaLong(x, sign);
}

double LnGammaOfDouble(double x, int& sign) { return static_cast<double>(LnAbsGammaLong(x, sign)); }

double LnGammaOfDouble(double x) { return static_cast<double>(LnAbsGammaLong(x)); }

double GammaOfDouble(double x) {
    if (x <= 0 && x == std::nearbyint(x)) return std::numeric_limits<double>::quiet_NaN();
    int sign;
    const Ld lnGamma = LnAbsGammaLong(x, sign);
    return static_cast<double>(sign * std::exp(lnGamma));
}

double PolygammaOfDouble(int order, double x) {
    if (x > 0) return static_cast<double>(PolygammaPositive(order, x));
    const Ld r = x - std::nearbyint(Ld(x));
    if (r == 0) return std::numeric_limits<double>::quiet_NaN();
    // sin^2(pi x) and cos(pi x) / sin^3(pi x) are those of the reduced r.
    const Ld sine = std::sin(kPi * r), reflected = PolygammaPositive(order, 1 - Ld(x));
    if (order == 1) return static_cast<double>(kPi * kPi / (sine * sine) - reflected);
    const Ld cotangentTerm = 2 * kPi * kPi * kPi * std::cos(kPi * r) / (sine * sine * sine);
    return static_cast<double>(reflected - cotangentTerm);
}

double DigammaDifferenceOfDouble(double x, double y) {
    if (x < kStirlingFrom || y < kStirlingFrom) return static_cast<double>(Digamma(Ld(y)) - Digamma(Ld(x)));
    const Ld lx = x, ly = y, d = ly - lx;   // exact
    return static_cast<double>(std::log1p(d / lx) + d / (2 * lx * ly) - (DigammaTail(ly) - DigammaTail(lx)));
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
