// Internal to the double build's hypergeometric kernels: U, M, 0F1 and 2F1
// of a complex argument again in the 113-bit binary float, for a result one of
// whose parts a rotation (a power's or an exponential's) cancels out of
// large parts, or that the double's routes refuse. The double's routes keep
// some 1e-16 of the modulus in each part; these keep some 1e-32 of it and
// measure it, so a part down to some 1e-17 of the other keeps the double's
// digits. Compiled into the double build only (HypergeometricQuad.cpp); the
// arbitrary-precision build carries the digits a part needs instead.
#pragma once

#include "CoreConfig.h"

#include <complex>

#include "specfun/framework/Complex.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace hypergeom {

using DoubleCx = std::complex<double>;

inline DoubleCx ToDoubleCx(const Complex& x) { return DoubleCx(fmath::ToDouble(x.re), fmath::ToDouble(x.im)); }
// A route's result as the kernels' number, where it was given.
inline bool FromQuad(bool given, const DoubleCx& value, Complex& out) {
    if (given) out = Complex(Float(value.real()), Float(value.imag()));
    return given;
}

// Each function gives the value rounded to doubles where every non-zero
// part keeps kQuadKeptDigits of its own size by the routine's own error
// bound; false where it declines (the caller keeps its double route).

// U(a, b, z) by Miller's backward recurrence in a (Temme's method), z off
// the negative axis.
bool QuadTricomi(DoubleCx a, DoubleCx b, DoubleCx z, DoubleCx& out);
// M(a, b, z) for real a, b and z off the real axis: from U at z and at -z
// (DLMF 13.2.41). `regularized`: M / Gamma(b).
bool QuadKummer(double a, double b, DoubleCx z, bool regularized, DoubleCx& out);
// 0F1(; b; z) = e^(-2 sqrt z) M(b - 1/2, 2b - 1, 4 sqrt z) for real b;
// `regularized`: over Gamma(b).
bool QuadZeroOne(double b, DoubleCx z, bool regularized, DoubleCx& out);
// 2F1(a, b; c; z) for real a, b, c and z off the real axis, by the series
// at the argument of smallest modulus among z, z / (z - 1), 1 - z, 1 / z
// and 1 / (1 - z) (A&S 15.3.4-15.3.8) where it lies below 0.97;
// `regularized`: over Gamma(c).
bool QuadGauss(double a, double b, double c, DoubleCx z, bool regularized, DoubleCx& out);

}  // namespace hypergeom
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
