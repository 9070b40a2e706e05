// Internal to the Airy kernels: the Maclaurin series of Ai, Bi, Ai', Bi'
// (Abramowitz and Stegun 10.4.2-10.4.5), real or complex. One pass sums
// both series of a pair:
//   f = sum 3^k (1/3)_k x^3k / (3k)!,  g = sum 3^k (2/3)_k x^(3k+1) / (3k+1)!,
//   Ai = c1 f - c2 g,  Bi = sqrt 3 (c1 f + c2 g),  c1 = Ai(0), c2 = -Ai'(0),
// and the derivatives from f', g' alike. Each sum runs on the metered
// driver to the working digits; the combination is judged part by part
// against the sums' errors (Ai at x > 0 falls as e^-zeta while the terms
// grow as e^zeta), and the caller takes the Bessel functions where it
// loses more than kSeriesAllowedLoss.
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/MeteredSeries.h"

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

// The pair of sums at x, each with its errors part by part.
template <class T>
struct AiryPair {
    MeteredSum<T> f, g;
};

// (f, g), or (f', g') when `derivative`, for x not 0: two sums on the
// metered driver, term_k / term_(k-1) = x^3 / ((3k + p)(3k + q)), settled
// to the working digits (the combination below may cancel what the
// settled digits alone would spare).
template <class T>
AiryPair<T> AiryMaclaurin(const T& x, bool derivative) {
    const T x2 = Mul(x, x);
    const T x3 = Mul(x2, x);
    SumLimits limits;
    limits.settled = WorkDigits();
    const auto sum = [&](const T& first, int p, int q) {
        return SumConvergent(first, [&](int k, const T& term) {
            const std::int64_t k3 = 3 * static_cast<std::int64_t>(k);
            return Div(Mul(term, x3), T(FromInt((k3 + p) * (k3 + q))));
        }, limits);
    };
    // f' = sum d_k, d_0 = x^2 / 2; g' = sum e_k, e_0 = 1.
    if (derivative) return {sum(Mul(x2, T(g_Half)), 0, 2), sum(T(Float(1)), -2, 0)};
    return {sum(T(Float(1)), -1, 0), sum(x, 0, 1)};
}

// Digits the pair's combination spends on rounding: the sums', the
// constants' products and the difference's.
constexpr int kAiryPairRoundingDigits = kSumRoundingDigits + 2;

// c1 f - c2 g (Ai, Ai'), or c1 f + c2 g (Bi, Bi' before their factor
// sqrt 3); false where a part of it keeps fewer than the working digits
// less kSeriesAllowedLoss and the rounding (Ai at x > 0 falls as e^-zeta
// while the terms grow as e^zeta). The meter hears what each part keeps.
template <class T>
bool AiryCombined(const AiryPair<T>& pair, bool bi, T& combined) {
    const T cf = pair.f.value * AiryC1(), cg = pair.g.value * AiryC2();
    combined = bi ? Add(cf, cg) : Sub(cf, cg);
    // The two pieces' errors add.
    const auto added = [](PartErrors e) {
        for (int* part : {&e.re, &e.im})
            if (*part != kZeroMagnitude) ++*part;
        return e;
    };
    const PartErrors errors = added(LargerErrors(pair.f.ErrorsIn(AiryC1()), pair.g.ErrorsIn(AiryC2())));
    if (DigitsKept(combined, errors) < WorkDigits() - kSeriesAllowedLoss - kAiryPairRoundingDigits) return false;
    RecordPartLoss(combined, errors,
                   added(LargerErrors(ErrorsTimes(pair.f.rounding, AiryC1()), ErrorsTimes(pair.g.rounding, AiryC2()))));
    return true;
}

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
