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
#include "functions/ElementaryKernels.h"
#include "specfun/gamma/GammaQuad.h"
#include "specfun/gamma/IncompleteBeta.h"
#include "specfun/gamma/IncompleteGamma.h"
#include "functions/GammaFamilyParts.h"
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

}  // namespace

Value Gamma(Value x) {
    return UnaryEntry(kGamma, x, [](const Float& r) { return Value(SpecFunctions::Gamma(r)); },
                      [](const Value& z) { return TinyParts::OrKernel<GammaParts::GammaFamily>({z}); });
}

Value LnGamma(Value x) {
    RejectVector(x, kGamma);
    x.Round();
    return Guarded(kGamma, [&]() -> Value {
        if (!x.IsReal()) return TinyParts::OrKernel<GammaParts::LnGammaFamily>({x});
        x.Cast(Value::kReal);
        const Float& r = x.CA();
        if (IsNonPositiveInteger(r)) ThrowDomainError(kGamma);
        if (IsPositive(r)) return Value(SpecFunctions::LnGamma(r));
        Value result = SpecFunctions::ComplLnGamma(x);
        if constexpr (fmath::kDoubleRoutines) {
            // Beside a zero of ln|Gamma| the double's reflection keeps some
            // 1e-16 of its pieces (ln pi, ln|sin pi x|, ln Gamma(1 - x)): the
            // real part again in the 113-bit float.
            double again = 0;
            if (fmath::Abs(result.CA()) < Float(SpecFunctions::kGammaBesideZeroShare) &&
                SpecFunctions::QuadLnAbsGamma(fmath::ToDouble(r), again))
                result = elementary::FromParts(Float(again), result.CB());
        }
        return result;
    });
}

Value Psi(Value x) {
    return UnaryEntry(kPsi, x, [](const Float& r) { return Value(SpecFunctions::Digamma(r)); },
                      [](const Value& z) { return TinyParts::OrKernel<GammaParts::PsiFamily>({z}); });
}

Value Beta(Value a, Value b) {
    return RealOrComplexEntry(
        kBeta, [](const Float& p, const Float& q) { return Value(SpecFunctions::Beta(p, q)); },
        [](const Value& p, const Value& q) { return TinyParts::OrKernel<GammaParts::BetaFamily>({p, q}); },
        a, b);
}

// H_x: a sum for positive integral values, psi(x + 1) + gamma otherwise.
Value Harmonic(Value x) {
    x.Round();
    const std::int64_t n = PositiveIntegral(x);
    if (n > 0) return Guarded(kPsi, [&] { return Value(SpecFunctions::Harmonic(n)); });
    return UnaryEntry(kPsi, x, [](const Float& r) { return Value(SpecFunctions::HarmonicNumber(r)); },
                      [](const Value& z) { return TinyParts::OrKernel<GammaParts::HarmonicFamily>({z}); });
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
        default: return TinyParts::OrKernel<GammaParts::ZetaFamily>({s});
        }
    });
}

Value Pochhammer(Value x, Value n) {
    RoundAll(x, n);
    return Guarded(kPochhammer, [&] { return TinyParts::OrKernel<GammaParts::PochhammerFamily>({x, n}); });
}

// Real a <= 0 or x < 0 take the complex kernel, whose result is real where
// the function is.
Value IGamma(Value a, Value x) {
    return RealOrComplexEntry(
        kIGamma, [](const Float& p, const Float& q) { return SpecFunctions::ComplIGamma(Value(p), Value(q)); },
        [](const Value& p, const Value& q) { return TinyParts::OrKernel<GammaParts::IGammaFamily>({p, q}); },
        a, x);
}

Value IGammaR(Value a, Value x) {
    return RealOrComplexEntry(
        kIGammaR, [](const Float& p, const Float& q) { return SpecFunctions::ComplIGammaR(Value(p), Value(q)); },
        [](const Value& p, const Value& q) { return TinyParts::OrKernel<GammaParts::IGammaRFamily>({p, q}); },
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
        [](const Value& p, const Value& q, const Value& t) {
            return TinyParts::OrKernel<GammaParts::BetaIFamily>({p, q, t});
        },
        a, b, x);
}

Value BetaR(Value a, Value b, Value x) {
    return RealOrComplexEntry(
        kBetaR,
        [](const Float& p, const Float& q, const Float& t) {
            return SpecFunctions::ComplBetaR(Value(p), Value(q), Value(t));
        },
        [](const Value& p, const Value& q, const Value& t) {
            return TinyParts::OrKernel<GammaParts::BetaRFamily>({p, q, t});
        },
        a, b, x);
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
