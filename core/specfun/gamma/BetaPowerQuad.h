// Internal to the double build's incomplete beta and beta-family densities:
// x^a (1-x)^b / B(a, b) and B(a, b) again in the 113-bit binary float, for
// shapes far apart. There the double's a + b drops the smaller shape's
// last bits (Loader's form takes n - a for it, and ln Gamma(a + b) -
// ln Gamma(a) cancels): with a = 1e-3 beside 1e3, about 1e-11 of the value.
// Compiled into the double build only (BetaPowerQuad.cpp); the
// arbitrary-precision build carries its digits by itself.
#pragma once

#include "CoreConfig.h"

#include <algorithm>
#include <cmath>

#include "NumberTraits.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// The larger shape from which (with the smaller this many times below it)
// the double's forms lose digits, and beyond which ln Gamma's 113 bits no
// longer hold a double's digits of the differences.
constexpr double kLopsidedRatio = 16;
constexpr double kLopsidedShapesUpTo = 1e15;

// Whether the shapes a, b > 0 take the wider forms: the sum drops bits of
// the smaller one, which lies far below the larger.
inline bool LopsidedShapes(double a, double b) {
    const double larger = std::max(a, b), smaller = std::min(a, b);
    return larger <= kLopsidedShapesUpTo && larger >= kLopsidedRatio * smaller && (larger + smaller) - larger != smaller;
}

// Which power of the beta integrand, for 0 < x < 1.
enum class BetaPower {
    kPlain,        // x^a (1-x)^b
    kRegularized,  // x^a (1-x)^b / B(a, b)
    kDensity,      // x^(a-1) (1-x)^(b-1) / B(a, b)
};

// The power in the wider float, rounded to a double (0 or infinity beyond
// its range); NaN where the float fails (the caller keeps its own form).
double QuadBetaPower(double a, double b, double x, BetaPower form);
// B(a, b) for a, b > 0, likewise.
double QuadBeta(double a, double b);
// I_x(a, b) (regularized) or B_x(a, b) at x = 1 - y, 0 < y < 1, for b < 1
// above the fraction's switch point, where 1 - I_y(b, a) would cancel:
// y^b (e^(g - b ln y) - 1 - b S) / e^g (times B(a, b) for B_x), g =
// ln(b B(a, b)), S = sum_(n>=1) (1-a)_n y^n / (n! (n + b)); a y <= 2
// there, so S's terms stay below e^2.
double QuadSmallShapeLower(double a, double b, double y, bool regularized);
// The F density at x > 0 with d1, d2 degrees of freedom:
// z^a (1-z)^b / (x B(a, b)), a = d1/2, b = d2/2, z = d1 x / (d2 + d1 x).
double QuadFDensity(double d1, double d2, double x);
// The negative binomial P(X = k) = Gamma(r+k) / (k! Gamma(r)) p^r (1-p)^k.
double QuadNegBinomialTerm(double k, double r, double p);

// The kernels' side: in the double build, for lopsided shapes, the value
// above in *out and true; false elsewhere (the caller's own form), and
// always in the arbitrary-precision build.
namespace quadbeta {
inline bool Taken(double value, Float& out) {
    if (std::isnan(value)) return false;
    out = Float(value);
    return true;
}
}  // namespace quadbeta

inline bool LopsidedBetaPower(const Float& a, const Float& b, const Float& x, BetaPower form, Float& out) {
    if constexpr (!fmath::kDoubleRoutines) {
        return false;
    } else {
        const double ad = fmath::ToDouble(a), bd = fmath::ToDouble(b);
        return LopsidedShapes(ad, bd) && quadbeta::Taken(QuadBetaPower(ad, bd, fmath::ToDouble(x), form), out);
    }
}

inline bool LopsidedBeta(const Float& a, const Float& b, Float& out) {
    if constexpr (!fmath::kDoubleRoutines) {
        return false;
    } else {
        const double ad = fmath::ToDouble(a), bd = fmath::ToDouble(b);
        return LopsidedShapes(ad, bd) && quadbeta::Taken(QuadBeta(ad, bd), out);
    }
}

// Below this second shape the lower side above the switch point takes
// QuadSmallShapeLower: 1 - I_y(b, a) loses about -log10 b digits there.
constexpr double kSmallShapeBelow = 0.1;

inline bool SmallShapeLowerSide(const Float& a, const Float& b, const Float& y, bool regularized, Float& out) {
    if constexpr (!fmath::kDoubleRoutines) {
        return false;
    } else {
        const double bd = fmath::ToDouble(b);
        return bd < kSmallShapeBelow &&
               quadbeta::Taken(QuadSmallShapeLower(fmath::ToDouble(a), bd, fmath::ToDouble(y), regularized), out);
    }
}

inline bool LopsidedFDensity(const Float& d1, const Float& d2, const Float& x, Float& out) {
    if constexpr (!fmath::kDoubleRoutines) {
        return false;
    } else {
        const double d1d = fmath::ToDouble(d1), d2d = fmath::ToDouble(d2);
        return LopsidedShapes(d1d / 2, d2d / 2) && quadbeta::Taken(QuadFDensity(d1d, d2d, fmath::ToDouble(x)), out);
    }
}

inline bool LopsidedNegBinomialTerm(const Float& k, const Float& r, const Float& p, Float& out) {
    if constexpr (!fmath::kDoubleRoutines) {
        return false;
    } else {
        const double kd = fmath::ToDouble(k), rd = fmath::ToDouble(r);
        return LopsidedShapes(kd + 1, rd) && quadbeta::Taken(QuadNegBinomialTerm(kd, rd, fmath::ToDouble(p)), out);
    }
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
