// Internal: the Bessel functions J, Y, I, K and the spherical j, y, real
// (Float) and complex (Value). Orders and arguments outside a function's
// domain, and results beyond the number's range, throw
// CannotBeEvaluatedError; long loops poll the host (EvaluatingCancelled).
#pragma once

#include "CoreConfig.h"

#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// ---- real order, real x > 0: Steed's and Temme's method --------------------------

// The four gamma coefficients of Temme's series for |mu| <= 1/2 (mu = 0 gives
// the limits): gam1 = (1/Gamma(1-mu) - 1/Gamma(1+mu)) / (2 mu),
// gam2 = (1/Gamma(1-mu) + 1/Gamma(1+mu)) / 2, gampl = 1/Gamma(1+mu),
// gammi = 1/Gamma(1-mu).
void TemmeGammas(const Float& mu, Float* gam1, Float* gam2, Float* gampl, Float* gammi);
// 1/Gamma(1 + nu) and 1/Gamma(1 - nu) (either output may be null) from
// Temme's gammas at mu = nu - n (n the nearest integer, |n| small) and the
// factors between: every digit kept, also beside the poles (where it is 0).
void RecipGammaPair(const Float& nu, Float* plus, Float* minus);

// J_nu(x), Y_nu(x) and their derivatives for nu >= 0, x > 0, into the
// outputs that are not null. Y is skipped when neither Y output is asked.
void BesselJY(const Float& x, const Float& nu, Float* j, Float* y, Float* jp, Float* yp);
// The same for I and K.
void BesselIK(const Float& x, const Float& nu, Float* i, Float* k, Float* ip, Float* kp);

// ---- large arguments: Hankel's expansions ------------------------------------------

// J_nu(x) and Y_nu(x) (either output may be null) for nu >= 0 and a large x;
// false when the expansion does not reach the working precision there.
bool HankelJY(const Float& nu, const Float& x, Float* j, Float* y);
// I_nu(x) and K_nu(x) likewise (the neglected part of I is e^-2x relative).
bool HankelIK(const Float& nu, const Float& x, Float* i, Float* k);

// The same at a complex z of large modulus with Re z >= 0, each part of a
// value to the digits a result promises against its own size (the meter
// hears what each keeps); false where the sums do not reach them.
struct Complex;
bool HankelIK(const Float& nu, const Complex& z, Complex* i, Complex* k);
// Whether the sums of a half-integer order nu >= 0, which end after
// nu + 1/2 terms, stay within the digits they may spend at z (looked at in
// doubles): Hankel's sums then serve at any modulus.
bool FiniteHankelServes(const Float& nu, const Complex& z);

// ---- the real kernels --------------------------------------------------------------

// J_nu(x) and Y_nu(x) (I_nu(x) and K_nu(x)) of one order nu >= 0 at x > 0,
// into the outputs that are not null: the method each region takes.
void BesselJYOfOrder(const Float& nu, const Float& x, Float* j, Float* y);
void BesselIKOfOrder(const Float& nu, const Float& x, Float* i, Float* k);

// J and I of any real order at x >= 0 (x = 0: the limits; a pole throws),
// J of an integer order at any x, Y and K at x > 0.
Float BesselJ(const Float& nu, const Float& x);
Float BesselY(const Float& nu, const Float& x);
Float BesselI(const Float& nu, const Float& x);
Float BesselK(const Float& nu, const Float& x);

Float BesselJ0(const Float& x);
Float BesselJ1(const Float& x);
Float BesselY0(const Float& x);
Float BesselY1(const Float& x);
// I_0 and I_1 of any real x.
Float BesselI0(const Float& x);
Float BesselI1(const Float& x);
Float BesselK0(const Float& x);
Float BesselK1(const Float& x);

// Spherical j_n(x) and y_n(x) for real n and x; where the value is not real
// (a non-integer n at x < 0) they throw, and the entry takes the complex form.
Float BesselJS(const Float& n, const Float& x);
Float BesselYS(const Float& n, const Float& x);
// True when the real kernels above give j_n(x) and y_n(x) (the value is real).
bool SphericalIsReal(const Float& n, const Float& x);

// I_nu(z), K_nu(z) and J_nu(z), Y_nu(z) of a real order nu >= 0 at a
// complex z (not 0), into the outputs that are not null.
void BesselIKOfOrder(const Float& nu, const Complex& z, Complex* i, Complex* k);
void BesselJYOfOrder(const Float& nu, const Complex& z, Complex* j, Complex* y);

// J_nu(z) (I_nu(z) when `modified`) for a real nu, not a negative integer,
// and z not 0 by the power series, summed to the working digits; false where the series is not
// tried (|z| or nu too large) or loses too many digits to cancellation.
bool FirstKindSeries(const Float& nu, const Complex& z, bool modified, Complex& out);

// ---- complex kernels ----------------------------------------------------------------

Value ComplBesselI0(const Value& z);
Value ComplBesselI1(const Value& z);
Value ComplBesselI(const Value& nu, const Value& z);
Value ComplBesselJ(const Value& nu, const Value& z);
Value ComplBesselK(const Value& nu, const Value& z);
Value ComplBesselY(const Value& nu, const Value& z);
Value ComplBesselJS(const Value& n, const Value& z);
Value ComplBesselYS(const Value& n, const Value& z);

// The double build: J, Y, I, K and the spherical j, y of a complex (not
// real) order at z (not 0) in wide floats, each part to the double's
// digits, into `out`; CannotBeEvaluatedError where they keep too few. False
// for a real order or z = 0 (the kernels above take them), and always in
// the decimal build, whose kernels carry the digits themselves.
enum class ComplexOrderFunction { kJ, kY, kI, kK, kSphericalJ, kSphericalY };
bool WideComplexOrder(ComplexOrderFunction f, const Value& nu, const Value& z, Value& out);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
