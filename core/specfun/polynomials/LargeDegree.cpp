// Orthogonal polynomials of a large degree n, in a cost independent of n.
//
// Laguerre, x > 0:  L_n(x) = M(-n, 1, x) by Tricomi's expansion in Bessel
//   functions (KummerBessel.h: its error bound and region, x up to a few
//   n^(1/3)); L_n(0) = 1.
// Hermite, x != 0: through Laguerre of alpha = -1/2 and 1/2 (n = 2m, 2m + 1),
//   H_2m(x) = (-1)^m (2m)!/m! M(-m, 1/2, x^2),
//   H_2m+1(x) = (-1)^m (2m+1)!/m! 2x M(-m, 3/2, x^2),
//   the same expansion (x^2 up to a few m^(1/3)); H_n(0) exactly.
// Legendre, |x| < 1, x = cos t: Stieltjes' expansion (DLMF 18.15.10),
//   P_n(cos t) = Gamma(n+1)/Gamma(n+3/2) / sqrt(pi sin t)
//                sum_m c_m (2 sin t)^-m cos((n+m+1/2) t - (2m+1) pi/4),
//   c_0 = 1, c_(m+1) = c_m (m+1/2)^2 / ((m+1)(n+m+3/2)); its remainder is
//   below twice the first neglected term with the cosine taken as 1 (DLMF
//   18.15.11), and the sum stops where that is below 10^-(digits+1) of it:
//   it reaches the digits wherever the terms fall that far before they turn
//   to grow (about m < 2 n sin t), i.e. n sin t beyond about the digits.
//   The angle (n+1/2) t is carried with the digits n magnifies (the double
//   build's in a long double: some 1e-19 n of the value); each next angle
//   is a rotation by t (cos t = x exactly). P_n(+-1) = (+-1)^n.
// Outside these regions: false (the caller runs the recurrence or refuses).
#include "specfun/polynomials/LargeDegree.h"

#include <cmath>

#include "Constants.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/hypergeom/KummerBessel.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace {

// Terms of Stieltjes' expansion after which it declines.
constexpr int kMaxStieltjesTerms = 2000;

// Digits of a positive integer.
int DigitsOf(long long n) {
    int d = 1;
    for (; n >= 10; n /= 10) ++d;
    return d;
}

// M(a, b, z) by the expansion, its loss on the meter; false outside it.
bool Kummer(const Float& a, const Float& b, const Float& z, Float& out) {
    if (!KummerBesselApplies(fmath::ToDouble(a), fmath::ToDouble(b))) return false;
    int lost = 0;
    if (!KummerBessel(a, b, z, out, lost)) return false;
    RecordLoss(lost);
    return true;
}

// cos and sin of (n + 1/2) t, t = arccos ax, 0 <= ax < 1.
void StartingAngle(long long n, const Float& ax, Float& c, Float& s) {
    if constexpr (kCarriesLostDigits) {
        const int digits = WorkDigits() + DigitsOf(n) + 2;
        // Beside 1 arccos loses the digits of 1 - x: 2 arcsin sqrt((1 - x)/2).
        const Float t = ax > g_Half ? Float(2) * ASinW(Sqrt((Float(1) - ax) * g_Half, digits), digits)
                                    : ACosW(ax, digits);
        Float sw, cw;
        SinCosW(t * (Float(n) + g_Half), sw, cw, digits);
        c = Trimmed(cw);
        s = Trimmed(sw);
    } else {
        using Wide = long double;
        const Wide x = fmath::ToDouble(ax);
        const Wide t = x > 0.5L ? 2 * std::asin(std::sqrt((1 - x) * 0.5L)) : std::acos(x);
        const Wide angle = t * (static_cast<Wide>(n) + 0.5L);
        c = Float(static_cast<double>(std::cos(angle)));
        s = Float(static_cast<double>(std::sin(angle)));
    }
}

// Gamma(n+1) / Gamma(n+3/2). The double's gammas of such arguments keep
// only some 1e-10 of it: the double build takes its expansion in
// t = 1/(n+1), whose next term (21/32768 t^4) is below 1e-24 from degree
// kLargeDegreeFrom on.
Float RatioOfGammas(long long n) {
    if constexpr (kCarriesLostDigits) {
        return GammaRatio(Float(n + 1), Float(n) + Float(1.5));
    } else {
        const double t = 1.0 / (static_cast<double>(n) + 1);
        return (1 + t * (1.0 / 8 + t * (1.0 / 128 - t * 5.0 / 1024))) * std::sqrt(t);
    }
}

}  // namespace

bool LaguerreLargeDegree(long long n, const Float& x, Float& out) {
    if (fmath::IsZero(x)) {
        out = Float(1);
        return true;
    }
    if (fmath::Sign(x) < 0) return false;
    return Kummer(Float(-n), Float(1), x, out);
}

bool HermiteLargeDegree(long long n, const Float& x, Float& out) {
    const long long m = n / 2;
    const bool odd = n % 2 == 1;
    // (2m)!/m! or (2m+1)!/m!, with the sign (-1)^m.
    Float front = GammaRatio(Float(n + 1), Float(m + 1));
    if (m % 2 == 1) front = -front;
    if (fmath::IsZero(x)) {
        out = odd ? Float(0) : front;
        return true;
    }
    Float kummer;
    if (!Kummer(Float(-m), odd ? Float(1.5) : g_Half, x * x, kummer)) return false;
    if (odd) front = Mul(front, x + x);
    out = fmath::Finite(Mul(front, kummer));
    return true;
}

bool LegendreLargeDegree(long long n, const Float& x, Float& out) {
    const Float ax = fmath::Abs(x);
    const Float one(1);
    const bool flip = fmath::Sign(x) < 0 && n % 2 == 1;   // P_n(-x) = (-1)^n P_n(x)
    if (ax == one) {
        out = flip ? -one : one;
        return true;
    }
    if (ax > one) return false;
    const Float sine = Sqrt((one - ax) * (one + ax));
    const Float twoSine = sine + sine;
    Float c, s;
    StartingAngle(n, ax, c, s);
    const double nd = static_cast<double>(n), twoSineD = fmath::ToDouble(twoSine);
    Float coefficient(1), sum(0), largest(0);
    LoopGuard guard(kMaxStieltjesTerms);
    for (int m = 0; m < kMaxStieltjesTerms; ++m) {
        guard.Step();
        // cos(phi - (2m+1) pi/4) sqrt(2) = sc cos phi + ss sin phi.
        const int eighth = (2 * m + 1) % 8;
        const Float cosPart = eighth == 1 || eighth == 7 ? c : -c;
        const Float sinPart = eighth == 1 || eighth == 3 ? s : -s;
        const Float term = Mul(coefficient, cosPart + sinPart);
        sum = Add(sum, term);
        if (fmath::Abs(term) > largest) largest = fmath::Abs(term);
        // The next coefficient over (2 sin t)^(m+1); the bound of the rest
        // is twice it (the cosine's sqrt(2) within).
        const double ratio = (m + 0.5) * (m + 0.5) / ((m + 1) * (nd + m + 1.5) * twoSineD);
        coefficient = Div(Mul(coefficient, Float((2 * m + 1) * (2 * m + 1))),
                          Mul(Float(4LL * (m + 1)), Mul(Float(n + m) + Float(1.5), twoSine)));
        if (!fmath::IsZero(sum) && Magnitude(sum) - Magnitude(coefficient) > WorkDigits() + 2) {
            RecordLoss(Magnitude(largest) - Magnitude(sum));
            const Float value = Mul(Div(RatioOfGammas(n), Sqrt(Mul(Pi(), sine))), sum);
            out = flip ? -value : value;
            return true;
        }
        if (ratio >= 1) return false;   // the terms turn to grow first
        // Rotation by t: cos t = ax, sin t = sine.
        const Float nextC = Sub(Mul(c, ax), Mul(s, sine));
        s = Add(Mul(s, ax), Mul(c, sine));
        c = nextC;
    }
    return false;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
