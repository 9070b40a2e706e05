// The real Airy functions. Per region:
// - |x| below kLongSeriesTo (arbitrary-precision build): the Maclaurin
//   series of the pair carrying the digits the combination cancels (up to
//   about 0.87 zeta for Ai at x > 0, more beside the zeros for x < 0, found
//   by a second pass), so that it keeps LongSeriesKept() digits; past their
//   largest term the terms carry only the digits that reach the sum, and
//   the tail goes on in the 128-bit binary number (WideFloat.h); where it
//   would need more than kLongSeriesMaxExtra extra digits, the Bessel
//   functions. Its terms carry falling digits and its tail is binary, so
//   it is not the metered driver's sum at fixed digits: it stops at the
//   absolute bound its largest term sets (10^(largest - digits)), which is
//   its error by construction, and the second pass measures the loss;
// - -kAirySeriesLeft <= x <= kAirySeriesRight (AirySeries.h, the double
//   build): the Maclaurin series of the pair on the metered driver, where
//   the combination keeps the digits part by part;
// - elsewhere Bessel functions of order 1/3 and 2/3 at
//   zeta = (2/3) |x|^(3/2) (Abramowitz and Stegun 10.4.14-10.4.19, and
//   10.4.15, 10.4.17 written with J and Y):
//   x > 0:  Ai = sqrt(x/3) K_1/3 / pi,  Ai' = -x K_2/3 / (pi sqrt 3),
//           Bi = sqrt(x/3) (2 I_1/3 + sqrt 3 K_1/3 / pi),
//           Bi' = x (2 I_2/3 / sqrt 3 + K_2/3 / pi);
//   x = -t < 0:  Ai = (sqrt t / 2) (J_1/3 - Y_1/3 / sqrt 3),
//           Bi = -(sqrt t / 2) (J_1/3 / sqrt 3 + Y_1/3),
//           Ai' = (t/2) (J_2/3 + Y_2/3 / sqrt 3), Bi' = (t/2) (J_2/3 / sqrt 3 - Y_2/3);
//   x = 0: the constants;
// - double build: a value on the negative axis below 1e-2 of its envelope
//   (beside a zero) again in the 113-bit float (BesselQuad.h).
// The series keeps at least 43 digits (AP), 15 (double); no Bessel route
// cancels, and the Bessel kernels (Hankel's expansions for large zeta)
// give the accuracy: about 34 digits (AP), 1e-15 relative (double; 12
// digits or more beside the zeros on the negative axis). On the negative
// axis zeta is the phase of the oscillation: the AP build carries it to
// the working digits after the point (as many more as zeta has before it),
// the double build refuses where its rounding leaves the phase too few
// digits (OscillationPhase).
#include "specfun/bessel/Airy.h"
#include "specfun/bessel/AirySeries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "FloatHelpers.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/bessel/BesselQuad.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/ThreadCache.h"
#include "specfun/framework/WorkingNumber.h"
#include "specfun/framework/WideFloat.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace bessel {
const Float& AiryC1() {
    static const ThreadCache<Float> value;
    return value.Once([] { return FromText("0.3550280538878172392600631860041831763979791741991772"); });
}
const Float& AiryC2() {
    static const ThreadCache<Float> value;
    return value.Once([] { return FromText("0.2588194037928067984051835601892039634790911383549346"); });
}
}  // namespace bessel

namespace {

using namespace bessel;

using Airy = AiryFunction;

// Ai(0), Bi(0), Ai'(0), Bi'(0) (the constants kept per thread, as callers
// copy them: a number shared between threads counts its references on both).
const Float& AtZero(Airy which) {
    static const ThreadCache<Float> bi0, aip0, bip0;
    switch (which) {
    case Airy::kAi: return AiryC1();
    case Airy::kBi: return bi0.Once([] { return FromText("0.6149266274460007351509223690936135535947281886485965"); });
    case Airy::kAip: return aip0.Once([] { return Float(-AiryC2()); });
    default: return bip0.Once([] { return FromText("0.4482883573538263579148237103988283908662267992122621"); });
    }
}


bool IsDerivative(Airy which) { return which == Airy::kAip || which == Airy::kBip; }

// The value by the Maclaurin series; false where it loses too many digits.
bool BySeries(Airy which, const Float& x, Float& value) {
    const bool ai = which == Airy::kAi || which == Airy::kAip;
    Float combined;
    if (!AiryCombined(AiryMaclaurin(x, IsDerivative(which)), !ai, combined)) return false;
    value = ai ? combined : Mul(Sqrt3(), combined);
    return true;
}

// The long series, carried to the digits its cancellation needs
// (arbitrary-precision build; the double's digits cannot be raised). Up to
// here the Bessel route goes through Steed's method (Hankel's expansions
// from zeta = 45), which costs far more than the long series.
constexpr double kLongSeriesTo = 16.5;
// Digits the long series keeps: the working ones but two.
int LongSeriesKept() { return WorkDigits() - 2; }
constexpr int kLongSeriesMaxExtra = 150;
constexpr int kLongSeriesMargin = 3;

// Ai(0) and -Ai'(0) to more digits than the long series carries (at the
// default working digits; raised ones beyond these take the Bessel route).
constexpr int kLongConstantDigits = 200;
const Float& LongC1() {
    static const ThreadCache<Float> value;
    return value.Once([] { return FromText(
        "0.35502805388781723926006318600418317639797917419917724058332651030081004245012671295717424605404027"
        "1688420448730349495839758292670446161937105040240022585386384009902601035712819051568203290249169644"
        "7661823"); });
}
const Float& LongC2() {
    static const ThreadCache<Float> value;
    return value.Once([] { return FromText(
        "0.25881940379280679840518356018920396347909113835493458221000181385610277267679028065419640582727538"
        "4313371193211789133381275035952167626014785050989848419446632029644888805601878383305126950525128293"
        "342498"); });
}

// term_k / term_(k-1) = x^3 / ((3k + p)(3k + q)): f (p, q = -1, 0), g (0, 1),
// f' (0, 2), g' (-2, 0).
struct AiryDivisors {
    int p, q;
    std::int64_t At(std::int64_t k) const { return (3 * k + p) * (3 * k + q); }
};

// Digits a term may need from which the tail goes on in the 128-bit binary
// number (38 digits, a few lost over the tail's steps).
constexpr int kWideTailDigits = 33;

// The successors of term k - 1 while they reach 10^floor, summed in the binary number.
Float WideTail(const Float& term, const Float& y, std::int64_t k, AiryDivisors divisors, int floor) {
    wide::Wide t, yw;
    if (!wide::FromFloat(term, t) || !wide::FromFloat(y, yw)) throw CannotBeEvaluatedError();
    const double smallest = std::pow(10.0, floor);
    wide::Wide sum;
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step(), ++k) {
        t = wide::Div(wide::Mul(t, yw), wide::FromInt(divisors.At(k)));
        sum = wide::Add(sum, t);
        if (std::fabs(wide::ToDouble(t)) < smallest) break;
    }
    return wide::ToFloat(sum, kWideTailDigits + 4);
}

// t0 + t1 + ..., t_k = t_(k-1) y / divisors(k), good to the working digits
// of 10^largest: once the terms fall, each needs only the digits that reach that far.
Float AirySum(const Float& t0, const Float& y, AiryDivisors divisors, int largest) {
    const int digits = WorkDigits();
    const double size = std::fabs(fmath::ToDouble(y));
    Float term = t0, sum = t0;
    for (LoopGuard guard(kMaxSeriesTerms);; guard.Step()) {
        const std::int64_t k = guard.Steps() + 1;
        const std::int64_t divisor = divisors.At(k);
        const bool falling = static_cast<double>(divisor) > size;
        const int termDigits =
            falling ? std::min(digits, DecimalExponent(term) - (largest - digits) + kLongSeriesMargin) : digits;
        if (falling && termDigits <= 0) break;
        if constexpr (kWideFastPaths) {
            if (falling && termDigits <= kWideTailDigits) {
                sum += WideTail(term, y, k, divisors, largest - digits - kLongSeriesMargin);
                break;
            }
        }
        term = Div(term * y, FromInt(divisor), std::max(termDigits, 2));
        sum += term;
        sum = Rnd(std::move(sum), digits);
        if (fmath::IsZero(term)) break;
    }
    return Rnd(std::move(sum), digits);
}

// Decimal exponent of the largest term of either series at x (in doubles).
int LargestTermExponent(double x, bool derivative) {
    const double lx = std::log10(std::fabs(x)), l3 = 3 * lx;
    double la = derivative ? 2 * lx - std::log10(2.0) : 0, lb = derivative ? 0 : lx;
    double largest = std::max(la, lb);
    const double cube = std::fabs(x * x * x);
    for (int n = 1; n < kMaxSeriesTerms; ++n) {
        const double k3 = 3.0 * n;
        const double fd = derivative ? k3 * (k3 + 2) : (k3 - 1) * k3;
        const double gd = derivative ? k3 * (k3 - 2) : k3 * (k3 + 1);
        la += l3 - std::log10(fd);
        lb += l3 - std::log10(gd);
        largest = std::max(largest, std::max(la, lb));
        if (fd > cube && gd > cube) break;
    }
    return static_cast<int>(std::ceil(largest));
}

// c1 f -+ c2 g (Ai, Ai') or c1 f + c2 g (Bi, Bi', before the factor sqrt 3), to
// the working digits of 10^largest.
Float LongCombination(Airy which, const Float& x, int largest) {
    const bool derivative = IsDerivative(which);
    const Float x3 = x * x * x;
    const Float f0 = derivative ? Trimmed(x * x * g_Half) : Float(1);
    const Float g0 = derivative ? Float(1) : x;
    const Float f = AirySum(f0, x3, derivative ? AiryDivisors{0, 2} : AiryDivisors{-1, 0}, largest);
    const Float g = AirySum(g0, x3, derivative ? AiryDivisors{-2, 0} : AiryDivisors{0, 1}, largest);
    const Float cf = Trimmed(LongC1() * f), cg = Trimmed(LongC2() * g);
    const bool ai = which == Airy::kAi || which == Airy::kAip;
    return Trimmed(ai ? cf - cg : cf + cg);
}

// The value by the long series; false where it would need too many digits.
bool ByLongSeries(Airy which, const Float& x, Float& value) {
    const double xd = fmath::ToDouble(x);
    const int largest = LargestTermExponent(xd, IsDerivative(which));
    // The size expected: Ai and Ai' fall as e^-zeta for x > 0; the rest stay near 1 or grow.
    const bool decays = xd > 0 && (which == Airy::kAi || which == Airy::kAip);
    const double zeta = 2.0 / 3.0 * std::pow(std::fabs(xd), 1.5);
    const int expected = decays ? static_cast<int>(std::floor(-zeta * kLog10E)) - 1 : 0;
    const int extra = std::max(0, largest - expected) + kLongSeriesMargin;
    // Beside a zero the driver runs it again with the digits a pass lost;
    // never beyond the digits of Ai(0) and Ai'(0).
    Float combined;
    const int kept = LongSeriesKept();
    if (!RerunForDigits(kept + extra, kept, std::min(kept + kLongSeriesMaxExtra, kLongConstantDigits), [&] {
            combined = LongCombination(which, x, largest);
            return fmath::IsZero(combined) ? WorkDigits() : largest - DecimalExponent(combined);
        }))
        return false;
    const Float rounded = Trimmed(combined);
    value = which == Airy::kBi || which == Airy::kBip ? Mul(Sqrt3(), rounded) : rounded;
    return true;
}

Float ByBessel(Airy which, const Float& x) {
    const Float t = fmath::Abs(x);
    const Float root = Sqrt(t);
    const Float zeta = IsPositive(x) ? Mul(TwoThirds(), Mul(t, root)) : OscillationPhase(t);
    const Float& order = IsDerivative(which) ? TwoThirds() : Third();
    // sqrt(t) for the functions, t for the derivatives.
    const Float scale = IsDerivative(which) ? t : root;
    if (IsPositive(x)) {
        Float i, k;
        if (which == Airy::kAi || which == Airy::kAip) {
            k = BesselK(order, zeta);
            if (which == Airy::kAi) return Mul(Mul(Div(root, Sqrt3()), InvPi()), k);
            return -Mul(Div(Mul(t, InvPi()), Sqrt3()), k);
        }
        BesselIKOfOrder(order, zeta, &i, &k);
        if (which == Airy::kBi)
            return Mul(Div(root, Sqrt3()), Add(Mul(Float(2), i), Mul(Mul(Sqrt3(), InvPi()), k)));
        return Mul(t, Add(Div(Mul(Float(2), i), Sqrt3()), Mul(InvPi(), k)));
    }
    Float j, y;
    BesselJYOfOrder(order, zeta, &j, &y);
    const Float halfScale = Mul(g_Half, scale);
    // J and Y against sqrt 3: the pair cancels beside the zeros (the loss meter hears it).
    const bool jOverRoot = which == Airy::kBi || which == Airy::kBip;
    const Float a = jOverRoot ? Div(j, Sqrt3()) : j;
    const Float b = jOverRoot ? y : Div(y, Sqrt3());
    Float combined;
    switch (which) {
    case Airy::kAi: combined = Sub(a, b); break;
    case Airy::kBi: combined = -Add(a, b); break;
    case Airy::kAip: combined = Add(a, b); break;
    default: combined = Sub(a, b); break;
    }
    RecordLoss(fmath::Max(fmath::Abs(a), fmath::Abs(b)), combined);
    return Mul(halfScale, combined);
}

Float ByKernels(Airy which, const Float& x) {
    Float value;
    if (kCarriesLostDigits && fmath::Abs(x) < Float(kLongSeriesTo) && ByLongSeries(which, x, value)) return value;
    if (AirySeriesTried(fmath::ToDouble(x), 0) && BySeries(which, x, value)) return value;
    return ByBessel(which, x);
}

// Double build: a value beside a zero (all lie on the negative axis) again
// in the 113-bit float. At x = -t the envelope is t^(-1/4) / sqrt(pi),
// t^(1/4) / sqrt(pi) for the derivatives.
Float RescuedBesideZero(Airy which, const Float& x, Float value) {
    if constexpr (!fmath::kDoubleRoutines) {
        return value;
    } else {
        constexpr double kInvSqrtPi = 0.56418958354775629;
        const double xd = fmath::ToDouble(x);
        if (xd >= 0) return value;
        const double quarter = std::sqrt(std::sqrt(-xd));
        const double envelope = (IsDerivative(which) ? quarter : 1 / quarter) * kInvSqrtPi;
        double rescued = 0;
        if (std::fabs(fmath::ToDouble(value)) < kBesideZeroShare * envelope && QuadAiry(which, xd, rescued))
            return Float(rescued);
        return value;
    }
}

Float Evaluate(Airy which, const Float& x) {
    if (fmath::IsZero(x)) return Detached(AtZero(which));   // no copy sharing a static
    return RescuedBesideZero(which, x, ByKernels(which, x));
}

}  // namespace

Float Ai(const Float& x) { return Evaluate(Airy::kAi, x); }
Float Bi(const Float& x) { return Evaluate(Airy::kBi, x); }
Float Aip(const Float& x) { return Evaluate(Airy::kAip, x); }
Float Bip(const Float& x) { return Evaluate(Airy::kBip, x); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
