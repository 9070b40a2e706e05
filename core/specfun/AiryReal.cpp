// The real Airy functions through Bessel functions of order 1/3 and 2/3 at
// zeta = (2/3) |x|^(3/2) (Abramowitz and Stegun 10.4.14-10.4.19, and
// 10.4.15, 10.4.17 written with J and Y):
//   x > 0:  Ai = sqrt(x/3) K_1/3 / pi,  Ai' = -x K_2/3 / (pi sqrt 3),
//           Bi = sqrt(x/3) (2 I_1/3 + sqrt 3 K_1/3 / pi),
//           Bi' = x (2 I_2/3 / sqrt 3 + K_2/3 / pi);
//   x = -t < 0:  Ai = (sqrt t / 2) (J_1/3 - Y_1/3 / sqrt 3),
//           Bi = -(sqrt t / 2) (J_1/3 / sqrt 3 + Y_1/3),
//           Ai' = (t/2) (J_2/3 + Y_2/3 / sqrt 3), Bi' = (t/2) (J_2/3 / sqrt 3 - Y_2/3);
//   x = 0: the constants.
// No sum cancels; the Bessel kernels (Hankel's expansions for large zeta)
// give the accuracy: about 34 digits (AP), 1e-15 relative (double), absolute
// beside the zeros on the negative axis.
#include "specfun/Airy.h"

#include "FloatHelpers.h"
#include "specfun/Bessel.h"
#include "specfun/BesselSupport.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

enum class Airy { kAi, kBi, kAip, kBip };

// Ai(0), Bi(0), Ai'(0), Bi'(0).
const Float& AtZero(Airy which) {
    static const Float ai0 = FromText("0.35502805388781723926006318600416787905087781010652");
    static const Float bi0 = FromText("0.61492662744600073515092236909363147984369194365449");
    static const Float aip0 = FromText("-0.25881940379280679840518356018921129546519359531239");
    static const Float bip0 = FromText("0.44828835735382635791482371039884798082394682707161");
    switch (which) {
    case Airy::kAi: return ai0;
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

Float Evaluate(Airy which, const Float& x) {
    if (fmath::IsZero(x)) return AtZero(which);
    const Float t = fmath::Abs(x);
    const Float root = WorkSqrt(t);
    const Float zeta = Mul(TwoThirds(), Mul(t, root));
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

}  // namespace

Float Ai(const Float& x) { return Evaluate(Airy::kAi, x); }
Float Bi(const Float& x) { return Evaluate(Airy::kBi, x); }
Float Aip(const Float& x) { return Evaluate(Airy::kAip, x); }
Float Bip(const Float& x) { return Evaluate(Airy::kBip, x); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
