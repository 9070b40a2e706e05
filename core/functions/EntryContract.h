// Internal: the contract every entry point of the function library follows,
// written once. An entry point names itself (a message id, or a plain name
// where the message table has none), refuses the kinds it does not take,
// rounds its arguments, picks the real or the complex form, and reports a
// kernel failure (CannotBeEvaluatedError) as its own DomainError, so errors
// always name the function the user typed.
#pragma once

#include "CoreConfig.h"

#include <cmath>

#include "Errors.h"
#include "NumberTraits.h"
#include "Values.h"
#include "specfun/framework/TinyPart.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {

// The display name an entry point reports its errors under.
struct FunctionName {
    unsigned int id;     // message id of the name, or 0
    const char* text;    // the name where there is no id
};

constexpr FunctionName NamedById(unsigned int id) { return FunctionName{id, nullptr}; }
constexpr FunctionName NamedByText(const char* text) { return FunctionName{0, text}; }

// DomainError: the name, ": ", "the function cannot be evaluated.".
[[noreturn]] void ThrowDomainError(const FunctionName& name);
inline bool IsVector(const Value& v) { return v.GetType() == Value::kVector; }

inline void RejectVector(const Value& v, const FunctionName& name) {
    if (IsVector(v)) ThrowDomainError(name);
}

// The same steps for several arguments, in the order written.
template <class... Values>
void RejectVectors(const FunctionName& name, const Values&... values) {
    (RejectVector(values, name), ...);
}

template <class... Values>
void RoundAll(Values&... values) {
    (values.Round(), ...);
}

// Integers, reals and complex numbers with a zero imaginary part.
template <class... Values>
bool AllRealValued(const Values&... values) {
    return (values.IsReal() && ...);
}

// A double's NaN or infinity, an overflow met in a kernel (a decimal number
// is always finite).
inline bool NotFinite(double v) { return !std::isfinite(v); }
template <class Number>
bool NotFinite(const Number&) { return false; }

// Guarded's errors without the rerun driver, for a body of Value arithmetic
// alone: no kernel meters a loss there, so the driver would run one pass.
template <class Body>
Value GuardedArithmetic(const FunctionName& name, Body&& body) {
    try {
        // A kernel's overflow or division by zero is no value (the number
        // would give 0 and a warning on standard error).
        [[maybe_unused]] const fmath::ExceptionalResultsThrow exceptionalResultsThrow;
        Value result = body();
        if (NotFinite(result.m_fValue) || NotFinite(result.m_fRe) || NotFinite(result.m_fIm))
            ThrowDomainError(name);
        return result;
    } catch (const CannotBeEvaluatedError&) {
        ThrowDomainError(name);
    } catch (const fmath::DigitCeilingError&) {
        ThrowDomainError(name);
    } catch (const fmath::ExceptionalResult&) {
        ThrowDomainError(name);
    }
}

// Runs `body` with enough working digits (SpecFunctions::WithEnoughDigits:
// again at more digits where the loss meter says the first run lost what
// the display needs); a kernel's CannotBeEvaluatedError (or an exact
// product beyond the number's digit ceiling) becomes the function's
// DomainError, and so does a double result that is not a finite number (an
// overflow in a kernel): never NaN or infinity for finite arguments.
// Every other error, and EvaluatingCancelled, passes unchanged.
template <class Body>
Value Guarded(const FunctionName& name, Body&& body) {
    return GuardedArithmetic(name, [&] { return SpecFunctions::WithEnoughDigits(body); });
}

// A one-argument function with a real and a complex form: a vector is
// refused, the argument rounded; a complex argument goes to
// complexForm(const Value&), anything else is made real and goes to
// realForm(const Float&). Both return the result Value.
template <class RealForm, class ComplexForm>
Value UnaryEntry(const FunctionName& name, Value& x, RealForm&& realForm, ComplexForm&& complexForm) {
    RejectVector(x, name);
    x.Round();
    return Guarded(name, [&]() -> Value {
        if (x.GetType() == Value::kComplex) return complexForm(static_cast<const Value&>(x));
        x.Cast(Value::kReal);
        return realForm(static_cast<const Value&>(x).CA());
    });
}

// The tiny-part rule (specfun/framework/TinyPart.h) for a Value argument:
// where z = x + i eps has eps below the working digits beside x, result =
// f(x) + i eps f'(x) (- eps^2 f''(x) / 2 where given) from realJet(x), a
// SpecFunctions::Jet<Float> the family makes from its real kernels, and
// true; else false and nothing is evaluated. Call it inside the entry's
// complex form (the jet then runs guarded, at the working digits).
template <class RealJet>
bool ByTinyImaginaryPart(const Value& z, RealJet&& realJet, Value& result) {
    if (z.GetType() != Value::kComplex) return false;
    SpecFunctions::Complex shifted;
    if (!SpecFunctions::ByTinyImaginaryPart(SpecFunctions::Complex(z.m_fRe, z.m_fIm), realJet, shifted)) return false;
    result = shifted.ToValue();
    return true;
}

// ---- several arguments -------------------------------------------------------

template <class... Values>
void MakeAllReal(Values&... values) {
    (values.Cast(Value::kReal), ...);
}

// An integer becomes a complex number through the double, a real gains a
// zero imaginary part.
template <class... Values>
void MakeAllComplex(Values&... values) {
    (values.Cast(Value::kComplex), ...);
}

// A function of several arguments with a real and a complex form: any vector
// is refused, all arguments are rounded; when all are real-valued they are
// made real and realForm(const Float&...) runs, else they are made complex
// and complexForm(const Value&...) runs. A kernel's CannotBeEvaluatedError
// becomes the function's DomainError.
template <class RealForm, class ComplexForm, class... Values>
Value RealOrComplexEntry(const FunctionName& name, RealForm&& realForm, ComplexForm&& complexForm,
                         Values&... args) {
    RejectVectors(name, args...);
    RoundAll(args...);
    return Guarded(name, [&]() -> Value {
        if (AllRealValued(args...)) {
            MakeAllReal(args...);
            return realForm(static_cast<const Value&>(args).CA()...);
        }
        MakeAllComplex(args...);
        return complexForm(static_cast<const Value&>(args)...);
    });
}

// A function defined for real arguments only: anything not real-valued (a
// vector included) is refused; the arguments are rounded and made real.
template <class RealForm, class... Values>
Value RealOnlyEntry(const FunctionName& name, RealForm&& realForm, Values&... args) {
    if (!AllRealValued(args...)) ThrowDomainError(name);
    RoundAll(args...);
    MakeAllReal(args...);
    return Guarded(name, [&]() -> Value { return realForm(static_cast<const Value&>(args).CA()...); });
}

}  // namespace ZEL_CORE_NS
