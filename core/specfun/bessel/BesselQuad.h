// Internal to the real Bessel and Airy kernels of the double build: J, Y
// and the Airy functions of a double argument again in the 113-bit binary
// float, for results beside a zero. There the double kernels keep an
// absolute accuracy of about 1e-16 of the function's envelope, not a
// relative one; 113 bits keep some 1e-33 of it, which leaves the double's
// digits even at the double nearest a zero. Also the functions of a complex
// order, whose parts the double kernels cannot keep apart. Compiled into the
// double build only (BesselQuad.cpp, BesselQuadOrder.cpp); the
// arbitrary-precision build's loss meter reruns its kernels instead.
#pragma once

#include "CoreConfig.h"

#include <cmath>

#include "specfun/bessel/BesselDoubles.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace bessel {

enum class AiryFunction { kAi, kBi, kAip, kBip };

// A double result below this share of its envelope has lost more than two
// of its digits: it is computed again.
constexpr double kBesideZeroShare = 1e-2;

// Whether |value| is below kBesideZeroShare of the envelope sqrt(2 / (pi x))
// of J_nu and Y_nu at x > |nu| (their zeros lie beyond the order).
inline bool BesideCylinderZero(double value, double nu, double x) {
    return x > std::fabs(nu) && value * value * x < kBesideZeroShare * kBesideZeroShare * (2 / kPiDouble);
}

// The values in the 113-bit float, rounded to a double; false where that
// fails (the caller keeps its own value).
bool QuadBesselJ(double nu, double x, double& out);
bool QuadBesselY(double nu, double x, double& out);
bool QuadAiry(AiryFunction which, double x, double& out);

enum class OrderKind { kJ, kY, kI, kK };

// J, Y, I or K of the complex order nuRe + i nuIm at zRe + i zIm (not 0)
// in the 113-bit float (a 60-digit one where that keeps too few), into re
// and im; when `spherical`, j or y of that order (J or Y of the order + 1/2
// times sqrt(pi / (2z))); false where a non-zero part keeps fewer than the
// double's digits (BesselQuadOrder.cpp).
bool QuadComplexOrder(OrderKind kind, double nuRe, double nuIm, double zRe, double zIm, bool spherical,
                      double& re, double& im);

}  // namespace bessel
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
