// Internal: a complex argument one of whose parts lies below anything the
// working digits can carry beside the other. There
//   f(x + d) = f(x) + d f'(x) + d^2 f''(x) / 2 + ...
// with the small step d (i eps off the real axis, or a tiny real part off
// the imaginary axis) gives every part of the value from the family's value
// and derivatives at x, with a relative error of about d^2 (d^3 where the
// second derivative is given). A family supplies only its Jet at x: its
// value and first derivative, and the second where it has it cheaply (an
// ODE, -2x f' for erf): without it a part that f(x) leaves zero, and that
// d^2 f''/2 alone would fill, stays zero.
//
// Use, in a complex kernel or entry point:
//   Complex result;
//   if (ByTinyPart(z, [](const Float& x) { return Jet<Float>{F(x), F1(x), F2(x), true}; }, result))
//       return result;
// The jet runs at the working digits; the rule applies where |eps| lies
// below 10^-WorkDigits() max(1, |x|) (the double build: the double's digits).
#pragma once

#include "CoreConfig.h"

#include "specfun/framework/Complex.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// f, f' and (where hasCurvature) f'' at one point.
template <class N>
struct Jet {
    N value{};
    N slope{};
    N curvature{};
    bool hasCurvature = false;
};

// Whether `small` lies below what the working digits carry beside `large`:
// |small| < 10^-WorkDigits() max(1, |large|). Zero is not small (it is
// exact), and nothing is small beside a zero part.
bool BelowWorkingDigits(const Float& small, const Float& large);

// f(x0 + d) = value + d slope + d^2 curvature / 2, each part rounded to the
// working digits (the products are exact where the number is, so a part far
// below the other keeps its own digits).
Complex ShiftByJet(const Jet<Complex>& jet, const Complex& d);
inline Complex ShiftByJet(const Jet<Float>& jet, const Complex& d) {
    return ShiftByJet(Jet<Complex>{Complex(jet.value), Complex(jet.slope), Complex(jet.curvature), jet.hasCurvature},
                      d);
}

// z = x + i eps with eps below the working digits beside x: result =
// f(x + i eps) from realJet(x) (a Jet<Float>), and true; else false and
// nothing is evaluated.
template <class RealJet>
bool ByTinyImaginaryPart(const Complex& z, RealJet&& realJet, Complex& result) {
    if (fmath::IsZero(z.im) || !BelowWorkingDigits(z.im, z.re)) return false;
    result = ShiftByJet(realJet(z.re), Complex(Float(0), z.im));
    return true;
}

// z = eps + i y with eps below the working digits beside y: result =
// f(iy + eps) from axisJet(iy) (a Jet<Complex> at the point on the
// imaginary axis), and true; else false.
template <class AxisJet>
bool ByTinyRealPart(const Complex& z, AxisJet&& axisJet, Complex& result) {
    if (fmath::IsZero(z.re) || !BelowWorkingDigits(z.re, z.im)) return false;
    result = ShiftByJet(axisJet(Complex(Float(0), z.im)), Complex(z.re));
    return true;
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
