// Exponential, square root, n-th root, logarithms and the general power.
// Complex results are principal values; angles are radians throughout.
#include "functions/FunctionTables.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "FloatHelpers.h"
#include "functions/ElementaryKernels.h"
#include "functions/EntryContract.h"
#include "NumberTraits.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {

using namespace elementary;

namespace {

const FunctionName kExp = NamedByText("exp");
const FunctionName kSqrt = NamedByText("sqrt");
const FunctionName kRoot = NamedById(msgNameRoot);
const FunctionName kLn = NamedById(msgNameLn);
const FunctionName kLog = NamedById(msgNameLog);
const FunctionName kLog2 = NamedById(msgNameLog2);
const FunctionName kPower = NamedById(msgNamePower);

// ln z / D for a complex z or a negative real z.
Value ComplexLogarithm(const Value& z, const Float& lnBase) { return LnOf(z) / Value(lnBase); }

// log10 of the larger part of a real or complex Value (a large negative
// number for zero).
double ApproxLog10Size(const Float& x) { return fmath::IsZero(x) ? -1e300 : fmath::ApproxLog10Abs(x); }
double ApproxLog10Size(const Value& v) {
    if (v.GetType() != Value::kComplex) return ApproxLog10Size(v.GetFloat());
    return std::max(ApproxLog10Size(v.CA()), ApproxLog10Size(v.CB()));
}

// z^w = e^(w ln z) for a complex result. Where |w ln z| lies below the last
// digit a Value carries, that is 1 + w ln z to every digit, at a cost that
// does not grow as w shrinks (the exponential and sine of a tiny number do).
bool PowerNearOne(const Value& z, const Value& w, Value& result) {
    constexpr double kBelowLastDigit = -(kValueDigits + 3);
    if (IsZero(z) || IsZero(w)) return false;
    const double wSize = ApproxLog10Size(w);
    if (!(wSize < kBelowLastDigit)) return false;
    const Value lnz = LnOf(z);
    if (IsZero(lnz)) return false;
    if (!(wSize + ApproxLog10Size(lnz) + 1 < kBelowLastDigit)) return false;
    result = Value(1) + w * lnz;
    return true;
}

// x^w of a negative real x and a non-integral real w: |x|^w e^(i pi w). The
// parts are exact where they vanish (a half-integral w gives an imaginary
// value), where e^(w ln x) would leave a residue the size of pi's last digit.
Value NegativeBasePower(const Float& x, const Float& w) {
    const Float magnitude = RealPower(-x, w);
    return Value(magnitude * SpecFunctions::CosPi(w), magnitude * SpecFunctions::SinPi(w), false);
}

Value PowerOfComplex(const Value& z, const Value& w) {
    Value result;
    if (PowerNearOne(z, w, result)) return result;
    return ComplexPower(z, w);
}

}  // namespace

Value Exp(Value x) {
    return UnaryEntry(kExp, x, [](const Float& r) { return Value(RealExp(r)); },
                      [](const Value& z) { return ExpOf(z); });
}

Value Sqrt(Value x) {
    return UnaryEntry(kSqrt, x, [](const Float& r) { return SqrtOf(Value(r)); },
                      [](const Value& z) { return SqrtOf(z); });
}

Value Ln(Value x) {
    return UnaryEntry(kLn, x, [](const Float& r) { return LnOf(Value(r)); },
                      [](const Value& z) { return LnOf(z); });
}

Value Log(Value x) {
    return UnaryEntry(
        kLog, x,
        [](const Float& r) {
            if (fmath::Sign(r) > 0) return Value(fmath::Log10(r));
            return ComplexLogarithm(Value(r), g_Ln10);
        },
        [](const Value& z) { return ComplexLogarithm(z, g_Ln10); });
}

Value Log2(Value x) {
    return UnaryEntry(
        kLog2, x,
        [](const Float& r) {
            if (fmath::Sign(r) > 0) {
                if constexpr (fmath::kDoubleRoutines) return Value(Float(std::log2(fmath::ToDouble(r))));
                else return Value(fmath::Ln(r) / g_Ln2);
            }
            return ComplexLogarithm(Value(r), g_Ln2);
        },
        [](const Value& z) { return ComplexLogarithm(z, g_Ln2); });
}

Value Root(Value x, Value n) {
    RejectVectors(kRoot, x, n);
    RoundAll(x, n);
    return Guarded(kRoot, [&]() -> Value {
        if (n.GetType() == Value::kInteger && n.GetInt() == 2) return SqrtOf(x);
        x.Cast(Value::kReal);
        n.Cast(Value::kReal);
        const Float& base = x.CA();
        const Float& degree = n.CA();
        if (degree == Float(2)) return SqrtOf(x);
        if (fmath::IsZero(degree)) ThrowDomainError(kRoot);
        const Float exponent = Float(1) / degree;
        if (fmath::Sign(base) < 0 && !fmath::IsIntegral(exponent)) return NegativeBasePower(base, exponent);
        return Value(RealPower(base, exponent));
    });
}

Value Power(Value x, Value y) {
    RoundAll(x, y);
    RejectVector(y, kPower);
    if (y.GetType() == Value::kInteger) {
        // Products of Values: the evaluator's x^2 of every integrand node.
        return GuardedArithmetic(kPower, [&]() -> Value {
            if (y.GetInt() == 0) return Value(1);   // whatever x is
            RejectVector(x, kPower);
            return IntegerPowerOf(x, y.GetInt());
        });
    }
    return Guarded(kPower, [&]() -> Value {
        RejectVector(x, kPower);
        if (x.GetType() == Value::kComplex) {
            if (y.GetType() == Value::kComplex) return PowerOfComplex(x, y);
            y.Cast(Value::kReal);
            Value result;
            if (PowerNearOne(x, y, result)) return result;
            return ComplexPowerReal(x, y.CA());
        }
        x.Cast(Value::kReal);
        if (y.GetType() == Value::kComplex) return PowerOfComplex(x, y);
        const Float& base = x.CA();
        const Float& exponent = y.CA();
        // A negative base takes the principal value, except for an integral
        // exponent, whose power is real (no residual imaginary part).
        if (fmath::Sign(base) < 0 && !fmath::IsIntegral(exponent)) {
            Value result;
            if (PowerNearOne(x, y, result)) return result;
            return NegativeBasePower(base, exponent);
        }
        return Value(RealPower(base, exponent));
    });
}

Value PowerByFloat(Value x, Float y) { return Power(x, Value(y)); }

}  // namespace ZEL_CORE_NS
