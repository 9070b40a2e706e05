// The real Airy functions. Per region:
// - -kAirySeriesLeft <= x <= kAirySeriesRight (AirySeries.h): the
//   Maclaurin series of the pair, where the combination keeps the digits;
// - elsewhere Bessel functions of order 1/3 and 2/3 at
//   zeta = (2/3) |x|^(3/2) (Abramowitz and Stegun 10.4.14-10.4.19, and
//   10.4.15, 10.4.17 written with J and Y):
//   x > 0:  Ai = sqrt(x/3) K_1/3 / pi,  Ai' = -x K_2/3 / (pi sqrt 3),
//           Bi = sqrt(x/3) (2 I_1/3 + sqrt 3 K_1/3 / pi),
//           Bi' = x (2 I_2/3 / sqrt 3 + K_2/3 / pi);
//   x = -t < 0:  Ai = (sqrt t / 2) (J_1/3 - Y_1/3 / sqrt 3),
//           Bi = -(sqrt t / 2) (J_1/3 / sqrt 3 + Y_1/3),
//           Ai' = (t/2) (J_2/3 + Y_2/3 / sqrt 3), Bi' = (t/2) (J_2/3 / sqrt 3 - Y_2/3);
//   x = 0: the constants.
// The series keeps at least 35 digits (AP), 15 (double); no Bessel route
// cancels, and the Bessel kernels (Hankel's expansions for large zeta)
// give the accuracy: about 34 digits (AP), 1e-15 relative (double), absolute
// beside the zeros on the negative axis. On the negative axis zeta is the
// phase of the oscillation: the AP build carries it to the working digits
// after the point (as many more as zeta has before it), the double build
// refuses where its rounding leaves the phase too few digits
// (OscillationPhase).
#include "specfun/Airy.h"
#include "specfun/AirySeries.h"

#include "FloatHelpers.h"
#include "specfun/Bessel.h"
#include "specfun/BesselSupport.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace bessel {
const Float& AiryC1() {
    static const Float value = FromText("0.3550280538878172392600631860041831763979791741991772");
    return value;
}
const Float& AiryC2() {
    static const Float value = FromText("0.2588194037928067984051835601892039634790911383549346");
    return value;
}
}  // namespace bessel

namespace {

using namespace bessel;

enum class Airy { kAi, kBi, kAip, kBip };

// Ai(0), Bi(0), Ai'(0), Bi'(0).
const Float& AtZero(Airy which) {
    static const Float bi0 = FromText("0.6149266274460007351509223690936135535947281886485965");
    static const Float aip0 = -AiryC2();
    static const Float bip0 = FromText("0.4482883573538263579148237103988283908662267992122621");
    switch (which) {
    case Airy::kAi: return AiryC1();
    case Airy::kBi: return bi0;
    case Airy::kAip: return aip0;
    default: return bip0;
    }
}

const Float& Third() {
    static const Float value = Div(Float(1), Float(3));
    return value;
}
const Float& TwoThirds() {
    static const Float value = Div(Float(2), Float(3));
    return value;
}

bool IsDerivative(Airy which) { return which == Airy::kAip || which == Airy::kBip; }

// The value by the Maclaurin series; false where it loses too many digits.
bool BySeries(Airy which, const Float& x, Float& value) {
    const AiryPair<Float> pair = AiryMaclaurin(x, IsDerivative(which));
    const Float cf = Mul(AiryC1(), pair.f), cg = Mul(AiryC2(), pair.g);
    const bool ai = which == Airy::kAi || which == Airy::kAip;
    const Float combined = ai ? Sub(cf, cg) : Add(cf, cg);
    if (AiryLoss(pair, combined) > kAiryAllowedLoss) return false;
    value = ai ? combined : Mul(Sqrt3(), combined);
    return true;
}

Float ByBessel(Airy which, const Float& x) {
    const Float t = fmath::Abs(x);
    const Float root = WorkSqrt(t);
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
    const Float halfScale = Mul(Half(), scale);
    switch (which) {
    case Airy::kAi: return Mul(halfScale, Sub(j, Div(y, Sqrt3())));
    case Airy::kBi: return -Mul(halfScale, Add(Div(j, Sqrt3()), y));
    case Airy::kAip: return Mul(halfScale, Add(j, Div(y, Sqrt3())));
    default: return Mul(halfScale, Sub(Div(j, Sqrt3()), y));
    }
}

Float Evaluate(Airy which, const Float& x) {
    if (fmath::IsZero(x)) return AtZero(which);
    Float value;
    if (AirySeriesTried(fmath::ToDouble(x), 0) && BySeries(which, x, value)) return value;
    return ByBessel(which, x);
}

}  // namespace

Float Ai(const Float& x) { return Evaluate(Airy::kAi, x); }
Float Bi(const Float& x) { return Evaluate(Airy::kBi, x); }
Float Aip(const Float& x) { return Evaluate(Airy::kAip, x); }
Float Bip(const Float& x) { return Evaluate(Airy::kBip, x); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
