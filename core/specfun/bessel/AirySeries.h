// Internal to the Airy kernels: the Maclaurin series of Ai, Bi, Ai', Bi'
// (Abramowitz and Stegun 10.4.2-10.4.5), real or complex. One pass sums
// both series of a pair:
//   f = sum 3^k (1/3)_k x^3k / (3k)!,  g = sum 3^k (2/3)_k x^(3k+1) / (3k+1)!,
//   Ai = c1 f - c2 g,  Bi = sqrt 3 (c1 f + c2 g),  c1 = Ai(0), c2 = -Ai'(0),
// and the derivatives from f', g' alike. The terms are summed to the
// working digits; the caller learns how many digits the combination lost
// (Ai at x > 0 falls as e^-zeta while the terms grow as e^zeta) and takes
// the Bessel functions where that is more than kSeriesAllowedLoss.
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace bessel {

// The series is tried up to this |z| in the right half-plane, where Ai
// loses about 2 |zeta| / ln 10 digits (Ai(6.5) 9.6, Ai(1.4) 0.96: within
// kSeriesAllowedLoss where the build carries lost digits, and where it
// does not) ...
constexpr double kAirySeriesRight = kCarriesLostDigits ? 6.5 : 1.4;
// ... and up to this one in the left, where neither function decays faster
// than the terms grow: the loss is at most about |zeta| / ln 10 (Ai(-10)
// loses 9, Ai(-2) 0.8).
constexpr double kAirySeriesLeft = kCarriesLostDigits ? 10 : 2;

// Whether the series is worth trying at re + i im.
inline bool AirySeriesTried(double re, double im) {
    const double bound = re < 0 ? kAirySeriesLeft : kAirySeriesRight;
    return re * re + im * im <= bound * bound;
}

// Ai(0) = c1, Ai'(0) = -c2, Bi(0) = sqrt 3 c1, Bi'(0) = sqrt 3 c2.
const Float& AiryC1();
const Float& AiryC2();

// The pair of sums at x and the decimal exponent of their largest term.
template <class T>
struct AiryPair {
    T f, g;
    int largest = 0;
};

// (f, g), or (f', g') when `derivative`, for x not 0.
template <class T>
AiryPair<T> AiryMaclaurin(const T& x, bool derivative) {
    const T x2 = Mul(x, x);
    const T x3 = Mul(x2, x);
    // f' = sum d_k, d_0 = x^2 / 2; g' = sum e_k, e_0 = 1.
    T a = derivative ? Mul(x2, T(g_Half)) : T(Float(1));
    T b = derivative ? T(Float(1)) : x;
    AiryPair<T> out;
    out.f = a;
    out.g = b;
    Float largest = fmath::Max(SeriesSize(a), SeriesSize(b));
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k3 = 3 * static_cast<std::int64_t>(guard.Steps() + 1);
        // term_k / term_(k-1) = x^3 / ((3k + p)(3k + q)).
        const std::int64_t fDivisor = derivative ? k3 * (k3 + 2) : (k3 - 1) * k3;
        const std::int64_t gDivisor = derivative ? k3 * (k3 - 2) : k3 * (k3 + 1);
        a = Div(Mul(a, x3), T(FromInt(fDivisor)));
        b = Div(Mul(b, x3), T(FromInt(gDivisor)));
        out.f = Add(out.f, a);
        out.g = Add(out.g, b);
        const Float sa = SeriesSize(a), sb = SeriesSize(b);
        if (sa > largest) largest = sa;
        if (sb > largest) largest = sb;
        if (SeriesSettled(sa, SeriesSize(out.f)) && SeriesSettled(sb, SeriesSize(out.g))) break;
    }
    out.largest = DecimalExponent(largest);
    return out;
}

// Digits lost between the largest term and `value`.
template <class T>
int AiryLoss(const AiryPair<T>& pair, const T& value) {
    return SeriesLoss(pair.largest, SeriesSize(value));
}

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
