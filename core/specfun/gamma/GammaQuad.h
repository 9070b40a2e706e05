// Internal to the gamma family of the double build: psi, the harmonic
// numbers and ln|Gamma| of a negative x again in the 113-bit binary float,
// for results beside a zero. There the reflection's pieces (psi(1 - x) and
// pi cot(pi x); ln pi, ln|sin(pi x)| and ln Gamma(1 - x)) cancel to the
// result, and a double keeps some 1e-16 of the pieces only (psi at the
// double nearest -0.50408 was 7e-17 where 7.3e-17 is right); 113 bits keep
// some 1e-33 of them. Compiled into the double build only (GammaQuad.cpp).
#pragma once

#include "CoreConfig.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// A double result below this share of its largest piece has lost more than
// two of its digits: it is computed again.
constexpr double kGammaBesideZeroShare = 1e-2;

// psi(x), H_x = psi(x + 1) + EulerGamma and ln|Gamma(x)| of a negative x in
// the 113-bit float, rounded to a double; false where that fails (the
// caller keeps its own value).
bool QuadDigamma(double x, double& out);
bool QuadHarmonic(double x, double& out);
bool QuadLnAbsGamma(double x, double& out);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
