// The gamma, beta and zeta families: argument checks and the choice of the
// real or complex kernel (core/specfun/). Every kernel failure is reported as
// the function's own DomainError.
#include "functions/FunctionTables.h"

#include <cstdint>
#include <optional>

#include "Constants.h"
#include "FloatHelpers.h"
#include "functions/EntryContract.h"
#include "specfun/gamma/Digamma.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/gamma/IncompleteBeta.h"
#include "specfun/gamma/IncompleteGamma.h"
#include "functions/TinyImaginaryParts.h"
#include "specfun/framework/SpecFramework.h"
#include "specfun/gamma/Zeta.h"

namespace ZEL_CORE_NS {

namespace {

const FunctionName kGamma = NamedById(msgNameGamma);
const FunctionName kIGamma = NamedById(msgNameIGamma);
const FunctionName kIGammaR = NamedById(msgNameIGammaR);
const FunctionName kIIGammaR = NamedById(msgNameIIGammaR);
const FunctionName kPsi = NamedById(msgNamePsi);
const FunctionName kBeta = NamedById(msgNameBeta);
const FunctionName kBetaI = NamedById(msgNameBetaI);
const FunctionName kIBetaR = NamedById(msgNameIBetaR);
const FunctionName kBetaR = NamedById(msgNameBetaR);
const FunctionName kPochhammer = NamedById(msgNamePochhammer);
const FunctionName kBernoulliB = NamedById(msgNameBernoulliB);
const FunctionName kZeta = NamedById(msgNameZeta);

// The integral value of a positive integral Value that fits 64 bits, or 0.
std::int64_t PositiveIntegral(const Value& v) {
    if (v.GetType() == Value::kInteger) return v.GetInt() > 0 ? v.GetInt() : 0;
    if (!IsPositiveInteger(v)) return 0;
    std::int64_t n = 0;
    return SpecFunctions::TryInt64(v.GetFloat(), n) ? n : 0;
}

// ---- imaginary parts below the working digits (TinyImaginaryParts.h) ----------

using TinyParts::AtMostOne;
using TinyParts::Reals;
using TinyParts::Smaller;
using TinyParts::Arguments;
namespace SF = SpecFunctions;
using SF::Div;
using SF::Trimmed;

// |x - the nearest pole of Gamma (0, -1, -2, ...)|, at most 1.
Float GammaPoleDistance(const Float& x) {
    if (x >= Float(1)) return Float(1);
    Float nearest = SF::Floor(x + g_Half);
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

struct ZetaFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 1;
    static Value Kernel(const Arguments<1>& s) { return SF::ComplZeta(s[0]); }
    static Reals<1> Distances(const Reals<1>& x) { return {AtMostOne(x[0] - Float(1))}; }
};

// B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b): singular where a or b is a pole
// (and psi at a + b).
struct BetaFamily : TinyParts::Unknown {
    static constexpr std::size_t kArity = 2;
    static Value Kernel(const Arguments<2>& x) { return SF::ComplBeta(x[0], x[1]); }
    static Reals<2> Distances(const Reals<2>& x) {
        const Float sum = GammaPoleDistance(x[0] + x[1]);
        return {Smaller(GammaPoleDistance(x[0]), sum), Smaller(GammaPoleDistance(x[1]), sum)};
    }
    // dB/da = B (psi(a) - psi(a + b)).
    static std::optional<Float> Slope(std::size_t j, const Reals<2>& x, const Float& value) {
        const Float difference = SF::Digamma(x[j]) - SF::Digamma(x[0] + x[1]);
        return Trimmed(value * difference);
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
    static std::optional<Float> Slope(std::size_t j, const Reals<2>& x, const Float& value) {
        const Float upper = SF::Digamma(x[0] + x[1]);
        return Trimmed(value * (j == 0 ? upper - SF::Digamma(x[0]) : upper));
    }
};

// The incomplete gammas: entire in a (Q as well), a branch point at x = 0;
// d Gamma(a, x) / dx = -x^(a-1) e^-x.
Float IncompleteGammaSlope(const Float& a, const Float& x) {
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

}  // namespace

Value Gamma(Value x) {
    return UnaryEntry(kGamma, x, [](const Float& r) { return Value(SpecFunctions::Gamma(r)); },
                      [](const Value& z) { return TinyParts::OrKernel<GammaFamily>({z}); });
}

Value LnGamma(Value x) {
    RejectVector(x, kGamma);
    x.Round();
    return Guarded(kGamma, [&]() -> Value {
        if (!x.IsReal()) return TinyParts::OrKernel<LnGammaFamily>({x});
        x.Cast(Value::kReal);
        const Float& r = x.CA();
        if (IsNonPositiveInteger(r)) ThrowDomainError(kGamma);
        if (IsPositive(r)) return Value(SpecFunctions::LnGamma(r));
        return SpecFunctions::ComplLnGamma(x);
    });
}

Value Psi(Value x) {
    return UnaryEntry(kPsi, x, [](const Float& r) { return Value(SpecFunctions::Digamma(r)); },
                      SpecFunctions::ComplDigamma);
}

Value Beta(Value a, Value b) {
    return RealOrComplexEntry(
        kBeta, [](const Float& p, const Float& q) { return Value(SpecFunctions::Beta(p, q)); },
        [](const Value& p, const Value& q) { return TinyParts::OrKernel<BetaFamily>({p, q}); },
        a, b);
}

// H_x: a sum for positive integral values, psi(x + 1) + gamma otherwise.
Value Harmonic(Value x) {
    x.Round();
    const std::int64_t n = PositiveIntegral(x);
    if (n > 0) return Guarded(kPsi, [&] { return Value(SpecFunctions::Harmonic(n)); });
    return UnaryEntry(kPsi, x, [](const Float& r) { return Value(SpecFunctions::HarmonicNumber(r)); },
                      SpecFunctions::ComplHarmonicNumber);
}

Value BernoulliB(Value n) {
    if (!n.IsReal()) ThrowDomainError(kBernoulliB);
    if (n.GetType() == Value::kReal) throw CastError(msgRealToInteger);
    if (n.GetType() == Value::kComplex) throw CastError(msgComplexToReal);
    if (n.GetInt() < 0) ThrowDomainError(kBernoulliB);
    return Guarded(kBernoulliB, [&] { return Value(SpecFunctions::BernoulliB(n.GetInt())); });
}

// Integers beyond 32 bits are refused, but the trivial zeros (negative even
// integers), which are 0 however far out.
Value Zeta(Value s) {
    RejectVector(s, kZeta);
    s.Round();
    return Guarded(kZeta, [&]() -> Value {
        switch (s.GetType()) {
        case Value::kInteger: {
            const std::int64_t n = s.GetInt();
            if (n < 0 && n % 2 == 0) return Value(Float(0));
            if (n < -2147483647 || n > 2147483647) ThrowDomainError(kZeta);
            return Value(SpecFunctions::ZetaInteger(n));
        }
        case Value::kReal: return Value(SpecFunctions::Zeta(s.CA()));
        default: return TinyParts::OrKernel<ZetaFamily>({s});
        }
    });
}

Value Pochhammer(Value x, Value n) {
    RoundAll(x, n);
    return Guarded(kPochhammer, [&] { return TinyParts::OrKernel<PochhammerFamily>({x, n}); });
}

// Real a <= 0 or x < 0 take the complex kernel, whose result is real where
// the function is.
Value IGamma(Value a, Value x) {
    return RealOrComplexEntry(
        kIGamma, [](const Float& p, const Float& q) { return SpecFunctions::ComplIGamma(Value(p), Value(q)); },
        [](const Value& p, const Value& q) { return TinyParts::OrKernel<IGammaFamily>({p, q}); },
        a, x);
}

Value IGammaR(Value a, Value x) {
    return RealOrComplexEntry(
        kIGammaR, [](const Float& p, const Float& q) { return SpecFunctions::ComplIGammaR(Value(p), Value(q)); },
        [](const Value& p, const Value& q) { return TinyParts::OrKernel<IGammaRFamily>({p, q}); },
        a, x);
}

Value IIGammaR(Value a, Value p) {
    return RealOnlyEntry(
        kIIGammaR,
        [](const Float& shape, const Float& q) -> Value {
            if (!IsPositive(shape) || !IsPositive(q) || q >= Float(1)) ThrowDomainError(kIIGammaR);
            return Value(SpecFunctions::IIGammaR(shape, q));
        },
        a, p);
}
// Real arguments outside a, b > 0 and 0 <= x <= 1 take the complex kernel,
// whose result is real where the function is.
Value BetaI(Value a, Value b, Value x) {
    return RealOrComplexEntry(
        kBetaI,
        [](const Float& p, const Float& q, const Float& t) {
            return SpecFunctions::ComplBetaI(Value(p), Value(q), Value(t));
        },
        SpecFunctions::ComplBetaI, a, b, x);
}

Value BetaR(Value a, Value b, Value x) {
    return RealOrComplexEntry(
        kBetaR,
        [](const Float& p, const Float& q, const Float& t) {
            return SpecFunctions::ComplBetaR(Value(p), Value(q), Value(t));
        },
        SpecFunctions::ComplBetaR, a, b, x);
}

// y outside [0, 1], and a or b at or below zero, have no inverse.
Value IBetaR(Value a, Value b, Value y) {
    return RealOnlyEntry(
        kIBetaR,
        [](const Float& p, const Float& q, const Float& level) {
            return Value(SpecFunctions::IBetaR(p, q, level));
        },
        a, b, y);
}

}  // namespace ZEL_CORE_NS
