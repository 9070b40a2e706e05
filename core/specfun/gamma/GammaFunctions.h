// Internal: the gamma function, its logarithm, gamma ratios and the beta
// function, real (Float) and complex (Value). Poles (0, -1, -2, ...) throw
// CannotBeEvaluatedError unless a limit is finite (ratios of two poles).
#pragma once

#include "CoreConfig.h"

#include <vector>

#include "GammaOfDouble.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// ln Gamma(x) for x > 0.
Float LnGamma(const Float& x);
// c_k = (-1)^k zeta(k) / k, k = 2, 3, ...: ln Gamma(1 + u) = -gamma u +
// sum c_k u^k, enough terms for |u| <= 0.1 at the working digits (made at
// them rounded up to a step of 50).
const std::vector<Float>& LnGammaOnePlusCoefficients();
// Gamma(x); the poles throw, and so does a result beyond the number's range.
Float Gamma(const Float& x);
// Gamma(a) / Gamma(b), with the limit where both are poles (0 where only b
// is one; a pole of a alone throws).
Float GammaRatio(const Float& a, const Float& b);
// B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b) for all real a and b, with the
// finite limit where a or b and a + b are poles.
Float Beta(const Float& a, const Float& b);
// ln B(a, b) for a > 0 and b > 0.
Float LnBeta(const Float& a, const Float& b);

// B_2k / (2k (2k - 1)) for k = 1, 2, ..., as many as the asymptotic series
// need from StirlingFrom() on (also the digamma's, times 2k - 1).
const std::vector<Float>& StirlingCoefficients();
// The arguments from which Stirling's series is used unshifted: at the
// default digits (kStirlingFrom: other kernels' thresholds that choose a
// form, never whether the series serves), and at the working digits
// (StirlingFrom(): more digits need a larger argument, so every test of
// "the series serves here" asks it; beyond the longest shift the digits are
// refused with CannotBeEvaluatedError).
constexpr int kStirlingFrom = 25;
int StirlingFrom();

// zeta(k) - 1 in doubles for 2 <= k <= 26 (else 0): the double build's
// series beside zeros.
double ZetaMinusOne(int k);

// ln |Gamma(x)| and the sign of Gamma(x) (+1 or -1) for x not a pole.
Float LnAbsGamma(const Float& x, int& sign);

// The principal log-gamma function (the continuation of ln Gamma from the
// positive axis, cut along the negative axis and taken from above there):
// lngamma(z + 1) = lngamma(z) + ln z.
Value ComplLnGamma(const Value& z);
// The same on the kernels' complex working number, at the working digits
// (Stirling's series past StirlingFrom(), shifted up to it below): the one
// complex ln Gamma the kernels call.
struct Complex;
Complex LnGammaComplex(const Complex& z);
// Gamma(z) at the working digits (ComplGamma's Value keeps a Value's).
Complex GammaComplex(const Complex& z);
Value ComplGamma(const Value& z);
// e^w for w a sum of complex ln Gammas (and logarithms): each part of the
// result to the meter against the phase's absolute digits, so that a part
// far below the other, or a phase beyond 2 pi, runs again with more digits.
Complex ExpOfLnGammas(const Complex& w);
Value ComplGammaRatio(const Value& a, const Value& b);
Value ComplBeta(const Value& a, const Value& b);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
