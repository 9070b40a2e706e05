// The Airy functions of complex argument. Where AirySeriesTried (AirySeries.h)
// and the combination keeps the digits: the Maclaurin series of the pair,
// Ai and Bi alike. Elsewhere Bessel functions of order 1/3 and 2/3 at
// zeta = (2/3) z^(3/2) (principal powers):
//   Re z >= 0:  Ai = sqrt(z/3) K_1/3(zeta) / pi,  Ai' = -z K_2/3(zeta) / (pi sqrt 3);
//   Re z < 0, w = -z:  Ai = (sqrt(w)/3) (J_1/3 + J_-1/3)(zeta_w),
//                      Ai' = (w/3) (J_2/3 - J_-2/3)(zeta_w);
//   Bi(z) = e^(i pi/6) Ai(z omega) + e^(-i pi/6) Ai(z / omega),
//   Bi'(z) = e^(5i pi/6) Ai'(z omega) + e^(-5i pi/6) Ai'(z / omega), omega = e^(2i pi/3)
// (Abramowitz and Stegun 10.4.9, 10.4.14-10.4.16; DLMF 9.2.10). The
// Bessel kernels have no cancelling sums, so the accuracy is theirs: about
// 34 digits (AP), 1e-14 relative (double), absolute beside the zeros.
#include "specfun/Airy.h"
#include "specfun/AirySeries.h"

#include "FloatHelpers.h"
#include "specfun/Bessel.h"
#include "specfun/BesselSupport.h"
#include "specfun/Complex.h"
#include "specfun/ComplexFunctions.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

using namespace bessel;

const Float& Third() {
    static const Float value = Div(Float(1), Float(3));
    return value;
}
const Float& TwoThirds() {
    static const Float value = Div(Float(2), Float(3));
    return value;
}

// e^(i pi t).
Complex ExpIPi(const Float& t) { return Complex(CosPi(t), SinPi(t)); }

// Ai(z), or Ai'(z) when `derivative`.
Complex AiryAi(const Complex& z, bool derivative) {
    if (z.IsZero()) return Complex(derivative ? Aip(Float(0)) : Ai(Float(0)));
    const Float& order = derivative ? TwoThirds() : Third();
    if (!IsNegative(z.re)) {
        const Complex root = Sqrt(z);
        const Complex zeta = z * root * TwoThirds();
        Complex k;
        BesselIKOfOrder(order, zeta, nullptr, &k);
        if (!derivative) return root * k * Div(InvPi(), Sqrt3());
        return -(z * k * Div(InvPi(), Sqrt3()));
    }
    const Complex w = -z;
    const Complex root = Sqrt(w);
    const Complex zeta = w * root * TwoThirds();
    Complex j, y;
    BesselJYOfOrder(order, zeta, &j, &y);
    // J_-nu = cos(nu pi) J_nu - sin(nu pi) Y_nu.
    const Complex reflected = j * CosPi(order) - y * SinPi(order);
    if (!derivative) return root * (j + reflected) * Third();
    return w * (j - reflected) * Third();
}

// Bi or Bi' from Ai or Ai' at z rotated by +-2 pi/3.
Complex AiryBi(const Complex& z, bool derivative) {
    const Complex omega = ExpIPi(TwoThirds());
    const Complex omegaBar(omega.re, -omega.im);
    const Float turn = derivative ? Div(Float(5), Float(6)) : Div(Float(1), Float(6));
    const Complex plus = ExpIPi(turn), minus(plus.re, -plus.im);
    return plus * AiryAi(z * omega, derivative) + minus * AiryAi(z * omegaBar, derivative);
}

// Ai, Bi (or Ai', Bi' when `derivative`) by the series; false where it
// loses too many digits.
bool BySeries(const Complex& z, bool bi, bool derivative, Complex& value) {
    const AiryPair<Complex> pair = AiryMaclaurin(z, derivative);
    const Complex cf = pair.f * AiryC1(), cg = pair.g * AiryC2();
    const Complex combined = bi ? cf + cg : cf - cg;
    if (AiryLoss(pair, combined) > kAiryAllowedLoss) return false;
    value = bi ? combined * Sqrt3() : combined;
    return true;
}

Value Evaluate(const Value& argument, bool bi, bool derivative) {
    const Complex z = Complex::Of(argument);
    Complex value;
    if (!z.IsZero() && AirySeriesTried(fmath::ToDouble(z.re), fmath::ToDouble(z.im)) &&
        BySeries(z, bi, derivative, value))
        return value.ToValue();
    return (bi ? AiryBi(z, derivative) : AiryAi(z, derivative)).ToValue();
}

}  // namespace

Value ComplAi(const Value& z) { return Evaluate(z, false, false); }
Value ComplAip(const Value& z) { return Evaluate(z, false, true); }
Value ComplBi(const Value& z) { return Evaluate(z, true, false); }
Value ComplBip(const Value& z) { return Evaluate(z, true, true); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
