// The inverse circular and hyperbolic functions. On the real axis where the
// result is real it comes from the number type's own function (a circular
// result in the host's angle unit); elsewhere the logarithmic form gives the
// principal value, in radians.
#include "functions/FunctionTables.h"

#include "Constants.h"
#include "Errors.h"
#include "FloatHelpers.h"
#include "functions/ElementaryKernels.h"
#include "functions/EntryContract.h"
#include "functions/RealMath.h"

namespace ZEL_CORE_NS {

using elementary::FromParts;
using elementary::LnOf;
using elementary::SqrtOf;

namespace {

const FunctionName kASin = NamedById(msgNameASin);
const FunctionName kACos = NamedById(msgNameACos);
const FunctionName kATan = NamedByText("atan");
const FunctionName kACtg = NamedByText("actg");
const FunctionName kASec = NamedById(msgNameASec);
const FunctionName kACsc = NamedById(msgNameACsc);
const FunctionName kASinH = NamedByText("asinh");
const FunctionName kACosH = NamedById(msgNameACosH);
const FunctionName kATanH = NamedById(msgNameATanH);
const FunctionName kACtgH = NamedById(msgNameACtgH);
const FunctionName kASecH = NamedById(msgNameASecH);
const FunctionName kACscH = NamedById(msgNameACscH);

Value Angle(const Float& radians) { return Value(Value::ConvertOutputAngle(radians)); }

const Value& I() { return g_ValueI; }
const Value& One() { return g_RealOne; }
Value Two() { return Value(2); }

// A pole of a logarithmic form: the calling entry point reports it.
[[noreturn]] void Pole() { throw CannotBeEvaluatedError(); }

// ---- complex forms (any real or complex z) ----------------------------------------

Value ASinForm(const Value& z) { return -(I() * LnOf(I() * z + SqrtOf(One() - z * z))); }

Value ACosForm(const Value& z) { return Value(g_HalfPi) + I() * LnOf(I() * z + SqrtOf(One() - z * z)); }

Value ATanForm(const Value& z) {
    const Value w = I() * z;
    const Value oneMinus = One() - w, onePlus = One() + w;
    if (IsZero(oneMinus) || IsZero(onePlus)) Pole();   // z = -i or i
    return FromParts(Float(0), g_Half) * (LnOf(oneMinus) - LnOf(onePlus));
}

Value ACtgForm(const Value& z) {
    const Value zz = z * z;
    const Value zzPlusOne = zz + One();
    if (IsZero(zz) || IsZero(zzPlusOne)) Pole();         // z = 0, i or -i
    return Value(g_HalfPi) * z * SqrtOf(One() / zz) * SqrtOf(One() / zzPlusOne) * SqrtOf(zzPlusOne) -
           ATanForm(z);
}

Value ASinHForm(const Value& z) { return LnOf(z + SqrtOf(z * z + One())); }

Value ACosHForm(const Value& z) { return LnOf(z + SqrtOf(z + One()) * SqrtOf(z - One())); }

Value ATanHForm(const Value& z) {
    const Value onePlus = One() + z, oneMinus = One() - z;
    if (IsZero(onePlus) || IsZero(oneMinus)) Pole();     // z = -1 or 1
    return (LnOf(onePlus) - LnOf(oneMinus)) / Two();
}

Value ACtgHForm(const Value& z) {
    const Value zMinusOne = z - One(), zPlusOne = z + One();
    if (IsZero(zMinusOne) || IsZero(zPlusOne)) Pole();   // z = 1 or -1
    return LnOf(zPlusOne / zMinusOne) / Two();
}

Value ASecHForm(const Value& z) {
    const Value r = One() / z;
    return LnOf(r + SqrtOf(r + One()) * SqrtOf(r - One()));
}

Value ACscHForm(const Value& z) {
    const Value r = One() / z;
    return LnOf(r + SqrtOf(r * r + One()));
}

// The reciprocal argument of asec, acsc, asech and acsch; zero is refused.
Value ReciprocalArgument(const Value& z, const FunctionName& name) {
    if (IsZero(z)) ThrowDomainError(name);
    return One() / z;
}

bool AbsAbove1(const Float& x) { return fmath::Abs(x) > Float(1); }

}  // namespace

Value ASin(Value x) {
    return UnaryEntry(
        kASin, x,
        [](const Float& r) { return AbsAbove1(r) ? ASinForm(Value(r)) : Angle(fmath::ASin(r)); },
        ASinForm);
}

Value ACos(Value x) {
    return UnaryEntry(
        kACos, x,
        [](const Float& r) { return AbsAbove1(r) ? ACosForm(Value(r)) : Angle(fmath::ACos(r)); },
        ACosForm);
}

Value ATan(Value x) {
    return UnaryEntry(kATan, x, [](const Float& r) { return Angle(fmath::ATan(r)); }, ATanForm);
}

Value ACtg(Value x) {
    return UnaryEntry(
        kACtg, x,
        [](const Float& r) {
            const Float side = fmath::Sign(r) < 0 ? -g_HalfPi : g_HalfPi;   // actg 0 = pi/2
            return Angle(side - fmath::ATan(r));
        },
        ACtgForm);
}

Value ASec(Value x) {
    return UnaryEntry(
        kASec, x,
        [](const Float& r) {
            if (fmath::IsZero(r)) ThrowDomainError(kASec);
            if (r == Float(1)) return Value(Float(0));
            if (r == Float(-1)) return Angle(g_Pi);
            const Float inverse = Float(1) / r;
            return AbsAbove1(r) ? Angle(fmath::ACos(inverse)) : ACosForm(Value(inverse));
        },
        [](const Value& z) { return ACosForm(ReciprocalArgument(z, kASec)); });
}

Value ACsc(Value x) {
    return UnaryEntry(
        kACsc, x,
        [](const Float& r) {
            if (fmath::IsZero(r)) ThrowDomainError(kACsc);
            const Float inverse = Float(1) / r;
            return AbsAbove1(r) || fmath::Abs(r) == Float(1) ? Angle(fmath::ASin(inverse))
                                                              : ASinForm(Value(inverse));
        },
        [](const Value& z) { return ASinForm(ReciprocalArgument(z, kACsc)); });
}

Value ASinH(Value x) {
    return UnaryEntry(kASinH, x, [](const Float& r) { return Value(fmath::ASinH(r)); }, ASinHForm);
}

Value ACosH(Value x) {
    return UnaryEntry(
        kACosH, x,
        [](const Float& r) { return r < Float(1) ? ACosHForm(Value(r)) : Value(fmath::ACosH(r)); },
        ACosHForm);
}

Value ATanH(Value x) {
    return UnaryEntry(
        kATanH, x,
        [](const Float& r) { return fmath::Abs(r) < Float(1) ? Value(fmath::ATanH(r)) : ATanHForm(Value(r)); },
        ATanHForm);
}

// actgh x = atanh(1/x) off the interval [-1, 1].
Value ACtgH(Value x) {
    return UnaryEntry(
        kACtgH, x,
        [](const Float& r) { return AbsAbove1(r) ? Value(fmath::ATanH(Float(1) / r)) : ACtgHForm(Value(r)); },
        ACtgHForm);
}

// asech is real for 0 < x <= 1 (acosh of 1/x >= 1).
Value ASecH(Value x) {
    return UnaryEntry(
        kASecH, x,
        [](const Float& r) {
            if (fmath::IsZero(r)) ThrowDomainError(kASecH);
            const Float inverse = Float(1) / r;
            return inverse >= Float(1) ? Value(fmath::ACosH(inverse)) : ASecHForm(Value(r));
        },
        [](const Value& z) {
            if (IsZero(z)) ThrowDomainError(kASecH);
            return ASecHForm(z);
        });
}

Value ACscH(Value x) {
    return UnaryEntry(
        kACscH, x,
        [](const Float& r) {
            if (fmath::IsZero(r)) ThrowDomainError(kACscH);
            return Value(fmath::ASinH(Float(1) / r));
        },
        [](const Value& z) {
            if (IsZero(z)) ThrowDomainError(kACscH);
            return ACscHForm(z);
        });
}

}  // namespace ZEL_CORE_NS
