// Internal: the gamma family's functions for the rule of imaginary parts
// below the working digits (TinyImaginaryParts.h): their kernels, the
// distances from their singularities, and the derivatives they know.
#pragma once

#include "CoreConfig.h"

#include <cstddef>
#include <optional>

#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "Values.h"
#include "functions/TinyImaginaryParts.h"
#include "specfun/gamma/Digamma.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/gamma/IncompleteBeta.h"
#include "specfun/gamma/IncompleteGamma.h"
#include "specfun/gamma/Zeta.h"

namespace ZEL_CORE_NS {
namespace GammaParts {

using TinyParts::AtMostOne;
using TinyParts::Reals;
using TinyParts::Smaller;
using TinyParts::Arguments;
namespace SF = SpecFunctions;
using SF::Div;
using SF::Trimmed;

// |x - the nearest pole of Gamma (0, -1, -2, ...)|, at most 1.
inline Float GammaPoleDistance(const Float& x) {
    if (x >= Float(1)) return Float(1);
    Float nearest = SF::Floor(x + Float(0.5));
    if (IsPositive(nearest)) nearest = Float(0);
    return AtMostOne(x - nearest);
}

struct GammaFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 1;
    static Value Kernel(const Arguments<1>& z) { return SF::ComplGamma(z[0]); }
    static Reals<1> Distances(const Reals<1>& x) { return {GammaPoleDistance(x[0])}; }
    // Gamma' = Gamma psi.
    static std::optional<Float> Slope(std::size_t, const Reals<1>& x, const Float& value) {
        return Trimmed(value * SF::Digamma(x[0]));
    }
};

// The principal branch is real on the positive axis only.
struct LnGammaFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 1;
    static Value Kernel(const Arguments<1>& z) { return SF::ComplLnGamma(z[0]); }
    static Reals<1> Distances(const Reals<1>& x) { return {IsPositive(x[0]) ? AtMostOne(x[0]) : Float(0)}; }
    static std::optional<Float> Slope(std::size_t, const Reals<1>& x, const Float&) { return SF::Digamma(x[0]); }
    // ln Gamma is exactly zero at 1 and 2: psi'(1) = zeta(2), psi'(2) = zeta(2) - 1.
    static std::optional<Float> Curvature(std::size_t, const Reals<1>& x) {
        const Float zeta2 = SF::ZetaInteger(2);
        return x[0] == Float(2) ? zeta2 - Float(1) : zeta2;
    }
};

// psi^(order)(x) in the double build, whose complex step keeps too few
// digits; the decimal build's step runs again with more (nothing here).
inline std::optional<Float> PolygammaInDoubles(int order, const Float& x) {
    if constexpr (fmath::kFunctionsTakeMorePlaces) return std::nullopt;
    return Float(SF::PolygammaOfDouble(order, fmath::ToDouble(x)));
}

// psi(to) - psi(from); the double's without the difference of two values
// of size ln x where both are large.
inline Float DigammaDifference(const Float& from, const Float& to) {
    if constexpr (fmath::kDoubleRoutines)
        return Float(SF::DigammaDifferenceOfDouble(fmath::ToDouble(from), fmath::ToDouble(to)));
    return Trimmed(SF::Digamma(to) - SF::Digamma(from));
}

// Poles as Gamma's.
struct PsiFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 1;
    static Value Kernel(const Arguments<1>& z) { return SF::ComplDigamma(z[0]); }
    static Reals<1> Distances(const Reals<1>& x) { return {GammaPoleDistance(x[0])}; }
    static std::optional<Float> Slope(std::size_t, const Reals<1>& x, const Float&) {
        return PolygammaInDoubles(1, x[0]);
    }
    static std::optional<Float> Curvature(std::size_t, const Reals<1>& x) { return PolygammaInDoubles(2, x[0]); }
};

// H_z = psi(z + 1) + gamma.
struct HarmonicFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 1;
    static Value Kernel(const Arguments<1>& z) { return SF::ComplHarmonicNumber(z[0]); }
    static Reals<1> Distances(const Reals<1>& x) { return {GammaPoleDistance(x[0] + Float(1))}; }
    static std::optional<Float> Slope(std::size_t, const Reals<1>& x, const Float&) {
        return PolygammaInDoubles(1, x[0] + Float(1));
    }
    static std::optional<Float> Curvature(std::size_t, const Reals<1>& x) {
        return PolygammaInDoubles(2, x[0] + Float(1));
    }
};

struct ZetaFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 1;
    static Value Kernel(const Arguments<1>& s) { return SF::ComplZeta(s[0]); }
    static Reals<1> Distances(const Reals<1>& x) { return {AtMostOne(x[0] - Float(1))}; }
    // Far out a complex step would be judged against the value 1, not its slope.
    static std::optional<Float> Slope(std::size_t, const Reals<1>& x, const Float&) {
        return SF::ZetaSlopeFarOut(x[0]);
    }
};

// B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b): singular where a or b is a pole
// (and psi at a + b). Where a + b is a pole -n (a and b none) B is zero and
// analytic: with 1/Gamma(-n + t) = (-1)^n n! t (1 - psi(n + 1) t + ...),
// dB/da = K = Gamma(a) Gamma(b) (-1)^n n! and d2B/da2 = 2 K (psi(a) - psi(n + 1)).
struct BetaFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 2;
    static Value Kernel(const Arguments<2>& x) { return SF::ComplBeta(x[0], x[1]); }
    static bool SumAtPole(const Reals<2>& x) {
        return IsZero(GammaPoleDistance(x[0] + x[1])) && !IsZero(GammaPoleDistance(x[0])) &&
               !IsZero(GammaPoleDistance(x[1]));
    }
    static Reals<2> Distances(const Reals<2>& x) {
        if (SumAtPole(x)) return {GammaPoleDistance(x[0]), GammaPoleDistance(x[1])};
        const Float sum = GammaPoleDistance(x[0] + x[1]);
        return {Smaller(GammaPoleDistance(x[0]), sum), Smaller(GammaPoleDistance(x[1]), sum)};
    }
    // K above, and n + 1.
    static Float ZeroSlope(const Reals<2>& x, Float& nPlusOne) {
        nPlusOne = Float(1) - (x[0] + x[1]);
        const Float k = Trimmed(Trimmed(SF::Gamma(x[0]) * SF::Gamma(x[1])) * SF::Gamma(nPlusOne));
        return fmath::IsOddIntegral(nPlusOne) ? k : -k;   // (-1)^n
    }
    // dB/da = B (psi(a) - psi(a + b)).
    static std::optional<Float> Slope(std::size_t j, const Reals<2>& x, const Float& value) {
        Float nPlusOne;
        if (SumAtPole(x)) return ZeroSlope(x, nPlusOne);
        return Trimmed(value * DigammaDifference(x[0] + x[1], x[j]));
    }
    static std::optional<Float> Curvature(std::size_t j, const Reals<2>& x) {
        if (!SumAtPole(x)) return std::nullopt;
        Float nPlusOne;
        const Float k = ZeroSlope(x, nPlusOne);
        return Trimmed(Float(2) * k * Trimmed(SF::Digamma(x[j]) - SF::Digamma(nPlusOne)));
    }
};

// (x)_n = Gamma(x + n) / Gamma(x): singular where x + n is a pole; psi(x)
// is, where x is one.
struct PochhammerFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 2;
    static Value Kernel(const Arguments<2>& x) { return SF::Pochhammer(x[0], x[1]); }
    static Reals<2> Distances(const Reals<2>& x) {
        const Float sum = GammaPoleDistance(x[0] + x[1]);
        return {Smaller(GammaPoleDistance(x[0]), sum), sum};
    }
    // A small positive integral n: (x)_n' = (x)_n sum 1/(x + k), no
    // difference of two digammas beside poles.
    static constexpr int kSumUpTo = 64;
    static std::optional<Float> Slope(std::size_t j, const Reals<2>& x, const Float& value) {
        if (j == 0 && IsPositiveInteger(x[1]) && x[1] <= Float(kSumUpTo)) {
            Float sum(0);
            for (int k = 0; Float(k) < x[1]; ++k) sum = Trimmed(sum + Div(Float(1), Trimmed(x[0] + Float(k))));
            return Trimmed(value * sum);
        }
        const Float sum = x[0] + x[1];
        return Trimmed(value * (j == 0 ? DigammaDifference(x[0], sum) : SF::Digamma(sum)));
    }
};

// The incomplete gammas: entire in a (Q as well), a branch point at x = 0;
// d Gamma(a, x) / dx = -x^(a-1) e^-x.
inline Float IncompleteGammaSlope(const Float& a, const Float& x) {
    return -SF::Exp(Trimmed((a - Float(1)) * SF::Ln(x) - x));
}

struct IGammaFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 2;
    static Value Kernel(const Arguments<2>& x) { return SF::ComplIGamma(x[0], x[1]); }
    static Reals<2> Distances(const Reals<2>& x) { return {Float(1), IsPositive(x[1]) ? AtMostOne(x[1]) : Float(0)}; }
    static std::optional<Float> Slope(std::size_t j, const Reals<2>& x, const Float&) {
        if (j == 0) return std::nullopt;
        return IncompleteGammaSlope(x[0], x[1]);
    }
};

struct IGammaRFamily : IGammaFamily {
    static Value Kernel(const Arguments<2>& x) { return SF::ComplIGammaR(x[0], x[1]); }
    static std::optional<Float> Slope(std::size_t j, const Reals<2>& x, const Float&) {
        if (j == 0 || !IsPositive(x[0])) return std::nullopt;
        return Div(IncompleteGammaSlope(x[0], x[1]), SF::Gamma(x[0]));
    }
};

// The incomplete betas for 0 < x < 1: branch points at x = 0 and 1, B_x
// singular where a is a pole, I_x also where b or a + b is one (its
// B(a, b)); d B_x / dx = x^(a-1) (1-x)^(b-1).
inline Float BetaDistanceOfX(const Float& x) {
    return IsPositive(x) && x < Float(1) ? AtMostOne(Smaller(x, Trimmed(Float(1) - x))) : Float(0);
}

inline Float IncompleteBetaSlope(const Reals<3>& x) {
    const Float one(1);
    return SF::Exp(Trimmed(Trimmed((x[0] - one) * SF::Ln(x[2])) + Trimmed((x[1] - one) * SF::Ln(Trimmed(one - x[2])))));
}

struct BetaIFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 3;
    static Value Kernel(const Arguments<3>& x) { return SF::ComplBetaI(x[0], x[1], x[2]); }
    static Reals<3> Distances(const Reals<3>& x) { return {GammaPoleDistance(x[0]), Float(1), BetaDistanceOfX(x[2])}; }
    static std::optional<Float> Slope(std::size_t j, const Reals<3>& x, const Float&) {
        if (j != 2) return std::nullopt;
        return IncompleteBetaSlope(x);
    }
};

struct BetaRFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 3;
    static Value Kernel(const Arguments<3>& x) { return SF::ComplBetaR(x[0], x[1], x[2]); }
    static Reals<3> Distances(const Reals<3>& x) {
        const Float shapes = Smaller(Smaller(GammaPoleDistance(x[0]), GammaPoleDistance(x[1])),
                                     GammaPoleDistance(x[0] + x[1]));
        return {shapes, shapes, BetaDistanceOfX(x[2])};
    }
    static std::optional<Float> Slope(std::size_t j, const Reals<3>& x, const Float&) {
        if (j != 2) return std::nullopt;
        return Div(IncompleteBetaSlope(x), SF::Beta(x[0], x[1]));
    }
};

}  // namespace GammaParts
}  // namespace ZEL_CORE_NS
