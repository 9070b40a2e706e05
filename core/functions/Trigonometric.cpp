// The circular functions (real arguments in the host's angle unit, complex
// ones in radians) and the hyperbolic functions.
//
// In degrees and grads a real argument is reduced in its own unit first,
// where the remainder by a full turn is exact: x = q right angles + rest with
// |rest| at most half a right angle. So every multiple of a right angle gives
// exactly 0, 1, -1 or the pole's error, and the rest, converted to radians, is
// small, so that beside those points too the result keeps the full relative
// precision of the build (the double build's sin(180 - 2^-20) degrees had
// only 8 digits). A rest of half a right angle gives tangents of exactly
// +-1, one of 30 degrees sines of exactly +-1/2 (the double's pi/6 gave
// tan 45 = 1.0000000000000002). In radians the number type's own reduction
// runs on x.
#include "functions/FunctionTables.h"

#include <cmath>

#include "Constants.h"
#include "Errors.h"
#include "FloatHelpers.h"
#include "functions/ElementaryKernels.h"
#include "functions/EntryContract.h"
#include "NumberTraits.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {

using elementary::FromParts;

namespace {

const FunctionName kSin = NamedByText("sin");
const FunctionName kCos = NamedByText("cos");
const FunctionName kTan = NamedByText("tan");
const FunctionName kCtg = NamedById(msgNameCtg);
const FunctionName kSec = NamedById(msgNameSec);
const FunctionName kCsc = NamedById(msgNameCsc);
const FunctionName kSinH = NamedByText("sinh");
const FunctionName kCosH = NamedByText("cosh");
const FunctionName kTanH = NamedByText("tanh");
const FunctionName kCtgH = NamedByText("ctgh");
const FunctionName kSecH = NamedById(msgNameSecH);
const FunctionName kCscH = NamedById(msgNameCscH);

// The argument in radians. A converted angle carries all of pi's digits;
// 20 digits above a Value's are enough and keep the functions fast.
Float Radians(const Float& x) { return SpecFunctions::Rnd(Value::ConvertInputAngle(x), kValueDigits + 20); }

// A rest whose sine or tangent is rational: sin(30 degrees) = 1/2 (cos 60,
// sin 150, ...) and tan(half a right angle) = 1 (ctg 45, tan 225, ...).
enum class ExactRest { kNone, kZero, kThirdOfRight, kMinusThirdOfRight, kHalfRight, kMinusHalfRight };

// The argument as right angles and a rest; see the top of the file.
struct QuarterTurns {
    int quadrant;   // q modulo 4
    Float rest;     // in radians; exactly 0 on a multiple of a right angle
    ExactRest exact;
};

int AngleUnit() {
    Value::Environment* host = Value::m_pEnvironment;
    return host != nullptr ? host->GetAngleUnit() : 0;
}

constexpr int kDegrees = 1;
constexpr int kGrads = 2;

// The rest in the user's unit (exact) against the points of ExactRest.
ExactRest ExactRestOf(const Float& rest, int unit) {
    if (fmath::IsZero(rest)) return ExactRest::kZero;
    const double r = fmath::ToDouble(rest);
    const int half = unit == kDegrees ? 45 : 50;
    // Whole values only: a double beside them reads as one.
    if (std::fabs(r) == half && fmath::IsIntegral(rest)) return r > 0 ? ExactRest::kHalfRight : ExactRest::kMinusHalfRight;
    if (unit == kDegrees && std::fabs(r) == 30 && fmath::IsIntegral(rest))
        return r > 0 ? ExactRest::kThirdOfRight : ExactRest::kMinusThirdOfRight;
    return ExactRest::kNone;
}

QuarterTurns Reduce(const Float& x) {
    const int unit = AngleUnit();
    if (unit != kDegrees && unit != kGrads) return {0, Radians(x), ExactRest::kNone};
    const int rightAngle = unit == kDegrees ? 90 : 100;
    const Float right(rightAngle);
    // Exact: |r| below a full turn, with the sign of x.
    const Float r = fmath::Rem(fmath::ReducibleAngle(x), Float(4 * rightAngle));
    // Any whole q near r / right will do: the rest below is exact for it.
    const long long q = std::llround(fmath::ToDouble(r) / rightAngle);
    const Float rest = r - fmath::FromInt(q) * right;
    return {static_cast<int>(((q % 4) + 4) % 4), fmath::IsZero(rest) ? Float(0) : Radians(rest),
            ExactRestOf(rest, unit)};
}

// -x without a negative zero.
Float Negated(const Float& x) { return fmath::IsZero(x) ? Float(0) : -x; }

// sin, cos and tan of the rest, exact at its rational points.
Float SinOfRest(const QuarterTurns& a) {
    switch (a.exact) {
    case ExactRest::kZero: return Float(0);
    case ExactRest::kThirdOfRight: return g_Half;
    case ExactRest::kMinusThirdOfRight: return -g_Half;
    default: return fmath::Sin(a.rest);
    }
}

Float CosOfRest(const QuarterTurns& a) { return a.exact == ExactRest::kZero ? Float(1) : fmath::Cos(a.rest); }

Float TanOfRest(const QuarterTurns& a) {
    switch (a.exact) {
    case ExactRest::kZero: return Float(0);
    case ExactRest::kHalfRight: return Float(1);
    case ExactRest::kMinusHalfRight: return Float(-1);
    default: return fmath::Tan(a.rest);
    }
}

Float SinOf(const QuarterTurns& a) {
    switch (a.quadrant) {
    case 0: return SinOfRest(a);
    case 1: return CosOfRest(a);
    case 2: return Negated(SinOfRest(a));
    default: return -CosOfRest(a);
    }
}

Float CosOf(const QuarterTurns& a) {
    return SinOf(QuarterTurns{(a.quadrant + 1) % 4, a.rest, a.exact});   // cos x = sin(x + a right angle)
}

// tan on an odd multiple of a right angle is a pole.
Float TanOf(const QuarterTurns& a) {
    if (a.quadrant % 2 == 0) return TanOfRest(a);
    if (a.exact == ExactRest::kZero) throw CannotBeEvaluatedError();
    return -(Float(1) / TanOfRest(a));   // tan(x + a right angle) = -1 / tan x
}

// True where e^|x| leaves the number type's range (the MAPM build would
// give 0; the double build reaches an infinity and is tested after).
bool BeyondExpRange(const Float& x) {
    return fmath::kRangeTestedFirst && fmath::ToDouble(fmath::Abs(x)) > fmath::kMaxExpArgument;
}

Float CheckedSinH(const Float& x) {
    if (BeyondExpRange(x)) throw CannotBeEvaluatedError();
    return fmath::Finite(fmath::SinH(x));
}

Float CheckedCosH(const Float& x) {
    if (BeyondExpRange(x)) throw CannotBeEvaluatedError();
    return fmath::Finite(fmath::CosH(x));
}

// sin(a + bi) = sin a cosh b + i cos a sinh b, and its three companions.
Value ComplexSin(const Value& z) {
    Float s, c;
    fmath::SinCos(z.m_fRe, s, c);
    return FromParts(s * CheckedCosH(z.m_fIm), c * CheckedSinH(z.m_fIm));
}

Value ComplexCos(const Value& z) {
    Float s, c;
    fmath::SinCos(z.m_fRe, s, c);
    return FromParts(c * CheckedCosH(z.m_fIm), -(s * CheckedSinH(z.m_fIm)));
}

Value ComplexSinH(const Value& z) {
    Float s, c;
    fmath::SinCos(z.m_fIm, s, c);
    return FromParts(CheckedSinH(z.m_fRe) * c, CheckedCosH(z.m_fRe) * s);
}

Value ComplexCosH(const Value& z) {
    Float s, c;
    fmath::SinCos(z.m_fIm, s, c);
    return FromParts(CheckedCosH(z.m_fRe) * c, CheckedSinH(z.m_fRe) * s);
}

// tan(x + iy) (or ctg, `cotangent`) part by part: sin and cos of x,
// sinh and cosh of y, never a quotient of two complex numbers, whose
// cross products cancel a small part away (tan(100 - 100i) has a real
// part of 1e-87). With u = cos x (sin x for ctg),
//   tan = (sin x cos x + i sinh y cosh y) / (u^2 + sinh^2 y)
// (ctg: the imaginary part negated); from |y| = 1 on, divided through by
// sinh^2 y with t = e^(-2|y|), which keeps the tiny real part
// 4 t sin x cos x / ((1 - t)^2 + 4 t u^2) where sinh y leaves the range.
struct Parts {
    Float re, im;
};

Parts TangentParts(const Float& x, const Float& y, bool cotangent) {
    Float s, c;
    fmath::SinCos(x, s, c);
    const Float& u = cotangent ? s : c;
    const Float one(1);
    Float re, im;
    if (fmath::Abs(y) <= one) {
        const Float sh = fmath::SinH(y), ch = fmath::CosH(y);
        const Float d = u * u + sh * sh;
        if (fmath::IsZero(d)) throw CannotBeEvaluatedError();
        re = s * c / d;
        im = sh * ch / d;
    } else {
        const Float t = BeyondExpRange(y + y) ? Float(0) : fmath::Exp(-fmath::Abs(y + y));
        const Float four(4);
        // 1 -+ t rounded: exact, they would carry all of t's digits (1e-60000
        // at y = 7e4) into the products.
        Float below = one - t, above = one + t;
        RoundToPrecision(below);
        RoundToPrecision(above);
        const Float d = below * below + four * t * u * u;
        re = four * t * s * c / d;
        im = below * above / d;
        if (IsNegative(y)) im = -im;
    }
    return {re, cotangent ? Negated(im) : im};
}

Value Tangent(const Value& z, bool cotangent) {
    const Parts t = TangentParts(z.m_fRe, z.m_fIm, cotangent);
    return FromParts(t.re, t.im);
}

// tanh z = -i tan(iz) and ctgh z = i ctg(iz), iz = -y + ix.
Value HyperbolicTangentParts(const Value& z, bool cotangent) {
    const Parts t = TangentParts(Negated(z.m_fIm), z.m_fRe, cotangent);
    return cotangent ? FromParts(Negated(t.im), t.re) : FromParts(t.im, Negated(t.re));
}

// 1 / d of a real divisor, refused under `name` when d is exactly zero.
Value Reciprocal(const Float& d, const FunctionName& name) {
    if (fmath::IsZero(d)) ThrowDomainError(name);
    return Value(Float(1) / d);
}

// 1 / d of a complex divisor, refused under `name` when d is zero.
Value Reciprocal(const Value& d, const FunctionName& name) {
    if (IsZero(d)) ThrowDomainError(name);
    return g_RealOne / d;
}

// ctg x = 1 / tan x, and on an odd multiple of a right angle -tan(rest).
Value CtgOf(const QuarterTurns& a) {
    const Float tan = TanOfRest(a);
    if (a.quadrant % 2 == 1) return Value(Negated(tan));
    return Reciprocal(tan, kCtg);
}

}  // namespace

Value elementary::CosInRadians(const Value& z) {
    if (z.GetType() == Value::kComplex) return ComplexCos(z);
    return Value(fmath::Cos(z.GetFloat()));
}

Value Sin(Value x) {
    return UnaryEntry(kSin, x, [](const Float& r) { return Value(SinOf(Reduce(r))); },
                      ComplexSin);
}

Value Cos(Value x) {
    return UnaryEntry(kCos, x, [](const Float& r) { return Value(CosOf(Reduce(r))); },
                      ComplexCos);
}

Value Tan(Value x) {
    return UnaryEntry(kTan, x, [](const Float& r) { return Value(TanOf(Reduce(r))); },
                      [](const Value& z) { return Tangent(z, false); });
}

Value Ctg(Value x) {
    return UnaryEntry(kCtg, x, [](const Float& r) { return CtgOf(Reduce(r)); },
                      [](const Value& z) { return Tangent(z, true); });
}

Value Sec(Value x) {
    return UnaryEntry(kSec, x, [](const Float& r) { return Reciprocal(CosOf(Reduce(r)), kSec); },
                      [](const Value& z) { return g_RealOne / ComplexCos(z); });
}

Value Csc(Value x) {
    return UnaryEntry(kCsc, x, [](const Float& r) { return Reciprocal(SinOf(Reduce(r)), kCsc); },
                      [](const Value& z) { return g_RealOne / ComplexSin(z); });
}

Value SinH(Value x) {
    return UnaryEntry(kSinH, x, [](const Float& r) { return Value(CheckedSinH(r)); }, ComplexSinH);
}

Value CosH(Value x) {
    return UnaryEntry(kCosH, x, [](const Float& r) { return Value(CheckedCosH(r)); }, ComplexCosH);
}

Value TanH(Value x) {
    return UnaryEntry(kTanH, x, [](const Float& r) { return Value(fmath::TanH(r)); },
                      [](const Value& z) { return HyperbolicTangentParts(z, false); });
}

// ctgh 0 is a pole; far from 0 it is +-1 to every digit.
Value CtgH(Value x) {
    return UnaryEntry(kCtgH, x, [](const Float& r) { return Reciprocal(fmath::TanH(r), kCtgH); },
                      [](const Value& z) { return HyperbolicTangentParts(z, true); });
}

// sech and csch vanish where cosh and sinh leave the number range.
Value SecH(Value x) {
    return UnaryEntry(
        kSecH, x,
        [](const Float& r) { return BeyondExpRange(r) ? g_RealZero : Value(Float(1) / fmath::CosH(r)); },
        [](const Value& z) { return Reciprocal(ComplexCosH(z), kSecH); });
}

Value CscH(Value x) {
    return UnaryEntry(
        kCscH, x,
        [](const Float& r) {
            if (fmath::IsZero(r)) ThrowDomainError(kCscH);
            return BeyondExpRange(r) ? g_RealZero : Value(Float(1) / fmath::SinH(r));
        },
        [](const Value& z) { return Reciprocal(ComplexSinH(z), kCscH); });
}

}  // namespace ZEL_CORE_NS
