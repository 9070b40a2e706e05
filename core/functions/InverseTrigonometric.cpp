// The inverse circular and hyperbolic functions. On the real axis where the
// result is real it comes from the number type's own function (a circular
// result in the host's angle unit); elsewhere the logarithmic forms give the
// principal value, in radians, computed so that no two terms cancel.
#include "functions/FunctionTables.h"

#include <cmath>

#include "Constants.h"
#include "Errors.h"
#include "FloatHelpers.h"
#include "functions/ElementaryKernels.h"
#include "functions/EntryContract.h"
#include "NumberTraits.h"

namespace ZEL_CORE_NS {

using elementary::FromParts;
using elementary::ImPart;
using elementary::LnOf;
using elementary::RePart;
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

// ---- exact angles in degrees and grads ------------------------------------------
//
// Where a real inverse lands on a whole number of degrees (grads), that
// number: asin 1 = 90, atan 1 = 45, acos -0.5 = 120 in degrees. Such points
// are whole sixths of a right angle; the others come from the radians.
constexpr int kNoExactAngle = 100;   // no such point

// k sixths of a right angle as a whole number in the user's unit, or nothing.
bool ExactAngle(int sixths, Value& angle) {
    Value::Environment* host = Value::m_pEnvironment;
    if (sixths == kNoExactAngle || host == nullptr) return false;
    switch (host->GetAngleUnit()) {
    case 1: angle = Value(Float(15 * sixths)); return true;
    case 2:
        if (sixths % 3 != 0) return false;
        angle = Value(Float(50 * sixths / 3));
        return true;
    default: return false;
    }
}

// asin x in sixths of a right angle where x is 0, +-1/2 or +-1.
int ASinSixths(const Float& x) {
    const Float a = fmath::Abs(x);
    const int sign = fmath::Sign(x) < 0 ? -1 : 1;
    if (fmath::IsZero(a)) return 0;
    if (a == g_Half) return 2 * sign;
    if (a == Float(1)) return 6 * sign;
    return kNoExactAngle;
}

int ACosSixths(const Float& x) {
    const int s = ASinSixths(x);
    return s == kNoExactAngle ? s : 6 - s;
}

// atan x where x is 0 or +-1; actg x = atan(1/x) for |x| >= 1, so likewise.
int ATanSixths(const Float& x) {
    if (fmath::IsZero(x)) return 0;
    if (fmath::Abs(x) == Float(1)) return fmath::Sign(x) * 3;
    return kNoExactAngle;
}

// The exact angle where there is one, else the radians' conversion.
Value AngleOr(int sixths, const Float& radians) {
    Value angle;
    return ExactAngle(sixths, angle) ? angle : Angle(radians);
}

const Value& I() { return g_ValueI; }
const Value& One() { return g_RealOne; }

// A pole of a logarithmic form: the calling entry point reports it.
[[noreturn]] void Pole() { throw CannotBeEvaluatedError(); }

// ---- complex forms (any real or complex z) ----------------------------------------
//
// Every form reduces to three kernels on the principal branches, with the
// values on the cuts that the logarithmic formulas give:
//   asinh w = ln(w + sqrt(w*w + 1)), taken in the half-plane where the two
//     terms add (it is odd), and for |w| > 1 as ln w + ln(1 + sqrt(1 + 1/w^2)),
//     so w*w neither cancels nor overflows;
//   atanh w from log1p and the argument (no difference of two logarithms),
//     and for |w| > 1 as atanh(1/w) +- i pi/2;
//   acosh z = ln(z + sqrt(z + 1) sqrt(z - 1)) from the parts of the two roots.
// So both builds keep their precision for any |z| in their range.

bool IsLeftHalf(const Float& re, const Float& im) {
    return fmath::Sign(re) < 0 || (fmath::IsZero(re) && fmath::Sign(im) < 0);
}

bool OutsideUnitSquare(const Float& re, const Float& im) {
    return fmath::Abs(re) > Float(1) || fmath::Abs(im) > Float(1);
}

// ln(1 + u), also for a small u: ln|1 + u| = log1p(2a + a^2 + b^2) / 2.
Value Log1pOf(const Value& u) {
    const Float a = RePart(u), b = ImPart(u);
    const Float one(1);
    const Float onePlusA = one + a;
    if (fmath::IsZero(onePlusA) && fmath::IsZero(b)) Pole();
    const Float re = fmath::Log1p(a + a + (a * a + b * b)) * g_Half;
    return FromParts(re, FromParts(onePlusA, b).CArg());
}

// asinh for Re w >= 0 (and w = iy with y >= 0 on the axis). Near 0 as
// log1p(w + w^2 / (1 + sqrt(1 + w^2))), which keeps a small result's digits.
Value ASinHRightHalf(const Value& w) {
    if (!OutsideUnitSquare(RePart(w), ImPart(w))) {
        const Value ww = w * w;
        return Log1pOf(w + ww / (One() + SqrtOf(One() + ww)));
    }
    const Value v = One() / w;
    return LnOf(w) + LnOf(One() + SqrtOf(One() + v * v));
}

Value ASinHKernel(const Value& w) {
    if (IsLeftHalf(RePart(w), ImPart(w))) return -ASinHRightHalf(-w);
    return ASinHRightHalf(w);
}

// A double's sum of squares that lost its digits to the range (the
// decimal number has none to lose).
bool BelowDoubleRange(const Float& sumOfSquares) {
    return fmath::kSmallestNormal > 0 && fmath::ToDouble(sumOfSquares) < 1e-290;
}

// w with 1 - w and 1 + w. Beside the branch points +-1 a reciprocal
// argument w = 1/z takes them from z as (z -+ 1)/z: from a rounded 1/z they
// would keep only the digits of z -+ 1 that the quotient's rounding left
// (the double's 1/1.0000001 leaves 9).
struct BesideOne {
    Value w, oneMinus, onePlus;
};

BesideOne Shifts(const Value& w) { return {w, One() - w, One() + w}; }

// The branch point z lies beside (both parts within 1/2 of it), if any.
enum class BranchPoint { kNone, kPlusOne, kMinusOne };

BranchPoint BesideBranchPoint(const Value& z) {
    const double x = fmath::ToDouble(RePart(z)), y = fmath::ToDouble(ImPart(z));
    if (!(std::fabs(y) < 0.5)) return BranchPoint::kNone;
    if (std::fabs(x - 1) < 0.5) return BranchPoint::kPlusOne;
    if (std::fabs(x + 1) < 0.5) return BranchPoint::kMinusOne;
    return BranchPoint::kNone;
}

// (w = 1/z)
BesideOne ShiftsOfReciprocal(const Value& z, const Value& w) {
    const BranchPoint beside = BesideBranchPoint(z);
    return {w, beside == BranchPoint::kPlusOne ? (z - One()) / z : One() - w,
            beside == BranchPoint::kMinusOne ? (z + One()) / z : One() + w};
}

// atanh of x + iy inside the unit square but for the poles +-1:
// Re = ln(|1 + w|^2 / |1 - w|^2) / 4, as log1p(4x / |1 - w|^2) / 4 near w = 0,
// Im = arg((1 - x)(1 + x) - y^2 + 2iy) / 2.
Value ATanHNear(const Float& x, const Float& y, const Float& oneMinus, const Float& onePlus) {
    if (fmath::IsZero(y) && (fmath::IsZero(oneMinus) || fmath::IsZero(onePlus))) Pole();
    const Float below = oneMinus * oneMinus + y * y;
    const Float above = onePlus * onePlus + y * y;
    Float re;
    if (BelowDoubleRange(below) || BelowDoubleRange(above)) {
        // Beside +-1 the double's squares leave its range: the moduli's logarithms.
        const int digits = SpecFunctions::WorkDigits();
        re = (fmath::Ln(SpecFunctions::HypotW(onePlus, y, digits)) - fmath::Ln(SpecFunctions::HypotW(oneMinus, y, digits))) *
             g_Half;
    } else {
        const Float q = Float(4) * x / below;
        // (rounded: log1p of a tiny q is q - q^2/2 ..., exact, as long as 1e-100000 is small)
        Float logarithm = fmath::Abs(q) <= g_Half ? fmath::Log1p(q) : fmath::Ln(above / below);
        RoundToPrecision(logarithm);
        re = logarithm * g_Quarter;
    }
    const Float im = FromParts(oneMinus * onePlus - y * y, y + y).CArg() * g_Half;
    return FromParts(re, im);
}

// atanh v for v = 1/z inside the unit square, 1 -+ v from z beside +-1.
Value ATanHOfReciprocal(const Value& z, const Value& v) {
    const BesideOne shifts = ShiftsOfReciprocal(z, v);
    return ATanHNear(RePart(v), ImPart(v), RePart(shifts.oneMinus), RePart(shifts.onePlus));
}

Value ATanHNear(const Value& w) {
    const Float x = RePart(w), one(1);
    // 1 -+ x rounded: exact, they would carry all of a tiny x's digits
    // (1e-100000) into their squares.
    Float oneMinus = one - x, onePlus = one + x;
    RoundToPrecision(oneMinus);
    RoundToPrecision(onePlus);
    return ATanHNear(x, ImPart(w), oneMinus, onePlus);
}

// atanh w for |w| beyond the unit square: atanh(1/w) +- i pi/2, the side
// of the cut x > 1 below it, of x < -1 above it.
// (inner = atanh(1/w))
Value ATanHOutside(const Value& w, const Value& inner) {
    const Float x = RePart(w), y = ImPart(w);
    const bool above = fmath::Sign(y) > 0 || (fmath::IsZero(y) && fmath::Sign(x) < 0);
    return inner + FromParts(Float(0), above ? g_HalfPi : -g_HalfPi);
}

// atanh w = (ln(1 + w) - ln(1 - w)) / 2.
Value ATanHKernel(const Value& w) {
    if (!OutsideUnitSquare(RePart(w), ImPart(w))) return ATanHNear(w);
    return ATanHOutside(w, ATanHOfReciprocal(w, One() / w));
}

// atan z = -i atanh(iz).
Value ATanForm(const Value& z) { return -(I() * ATanHKernel(I() * z)); }

// Off the real axis, asin and acos from the parts of s = sqrt(1 - z) and
// t = sqrt(1 + z):
//   asin z = atan2(x, Re(s t)) + i asinh(Im(conj(s) t)),
//   acos z = 2 atan2(Re s, Re t) + i asinh(Im(conj(t) s)).
// Each sum of products below adds terms of one sign, so a part far below
// the other (a tiny imaginary part, or z beside the axis past +-1) keeps
// every digit, where the logarithmic forms cancel it away.
struct RootsBesideOne {
    Float sRe, sIm, tRe, tIm;
    explicit RootsBesideOne(const BesideOne& z) {
        const Value s = SqrtOf(z.oneMinus), t = SqrtOf(z.onePlus);
        sRe = RePart(s);
        sIm = ImPart(s);
        tRe = RePart(t);
        tIm = ImPart(t);
    }
};

// atan2(y, x) in (-pi, pi].
Float ATan2(const Float& y, const Float& x) { return FromParts(x, y).CArg(); }

Value ASinOffAxis(const BesideOne& z) {
    const RootsBesideOne r(z);
    const Float re = ATan2(RePart(z.w), r.sRe * r.tRe - r.sIm * r.tIm);
    return FromParts(re, fmath::ASinH(r.sRe * r.tIm - r.sIm * r.tRe));
}

Value ACosOffAxis(const BesideOne& z) {
    const RootsBesideOne r(z);
    const Float half = ATan2(r.sRe, r.tRe);
    return FromParts(half + half, fmath::ASinH(r.tRe * r.sIm - r.tIm * r.sRe));
}

// A real argument takes the logarithmic forms, which give the values on
// the cuts x < -1 and x > 1.
Value ASinShifted(const BesideOne& z) {
    if (!fmath::IsZero(ImPart(z.w))) return ASinOffAxis(z);
    return -(I() * ASinHKernel(I() * z.w));
}
Value ASinForm(const Value& z) { return ASinShifted(Shifts(z)); }

Value ACosShifted(const BesideOne& z) {
    if (!fmath::IsZero(ImPart(z.w))) return ACosOffAxis(z);
    return Value(g_HalfPi) + I() * ASinHKernel(I() * z.w);
}
Value ACosForm(const Value& z) { return ACosShifted(Shifts(z)); }

// asinh z = -i asin(iz); on the imaginary axis (its cuts) the logarithmic form.
Value ASinHParts(const Value& z) {
    if (fmath::IsZero(RePart(z))) return ASinHKernel(z);
    const Value a = ASinOffAxis(Shifts(FromParts(-ImPart(z), RePart(z))));
    return FromParts(ImPart(a), -RePart(a));
}

// actg z = s pi/2 - atan z with s = +-1 from the square roots of the formula,
// which is atan(1/z) off the imaginary axis; on it, z = iy, the cut values.
Value ACtgForm(const Value& z) {
    const Float x = RePart(z), y = ImPart(z);
    if (!fmath::IsZero(x)) return ATanForm(One() / z);
    const Float absY = fmath::Abs(y);
    if (fmath::IsZero(y) || absY == Float(1)) Pole();   // z = 0, i or -i
    if (absY > Float(1)) return FromParts(Float(0), -fmath::ATanH(Float(1) / y));
    return FromParts(fmath::Sign(y) > 0 ? -g_HalfPi : g_HalfPi, -fmath::ATanH(y));
}

Value ASinHForm(const Value& z) { return ASinHParts(z); }

// acosh z = ln(z + sqrt(z + 1) sqrt(z - 1)) in parts, with s = sqrt(z - 1) and
// t = sqrt(z + 1): Re = asinh(Re(conj(s) t)), Im = 2 arg(Re t + i Im s); the
// real part keeps its digits where it is small (z near the segment [-1, 1]).
// (zMinusOne = z - 1, zPlusOne = z + 1)
Value ACosHShifted(const Value& zMinusOne, const Value& zPlusOne) {
    const Value s = SqrtOf(zMinusOne), t = SqrtOf(zPlusOne);
    const Float sRe = RePart(s), sIm = ImPart(s), tRe = RePart(t), tIm = ImPart(t);
    const Float re = fmath::ASinH(sRe * tRe + sIm * tIm);
    const Float im = FromParts(tRe, sIm).CArg();
    return FromParts(re, im + im);
}

Value ACosHForm(const Value& z) {
    const Value zMinusOne = z - One(), zPlusOne = z + One();
    return ACosHShifted(zMinusOne, zPlusOne);
}

Value ATanHForm(const Value& z) { return ATanHKernel(z); }

// actgh z = ln((z + 1) / (z - 1)) / 2: atanh(1/z) off the segment [-1, 1],
// atanh x + i pi/2 on it.
Value ACtgHForm(const Value& z) {
    const Float x = RePart(z), y = ImPart(z);
    if (fmath::IsZero(y) && fmath::Abs(x) <= Float(1)) {
        if (fmath::Abs(x) == Float(1)) Pole();
        return FromParts(fmath::ATanH(x), g_HalfPi);
    }
    const Value w = One() / z;
    // Beyond the unit square 1/w is z itself.
    if (OutsideUnitSquare(RePart(w), ImPart(w))) return ATanHOutside(w, ATanHNear(z));
    return ATanHOfReciprocal(z, w);
}

// acosh(1/z), 1/z -+ 1 from z beside +-1.
Value ASecHForm(const Value& z) {
    const BesideOne shifts = ShiftsOfReciprocal(z, One() / z);
    return ACosHShifted(-shifts.oneMinus, shifts.onePlus);
}

Value ACscHForm(const Value& z) { return ASinHParts(One() / z); }

// The reciprocal argument of asec and acsc with its shifts; zero is refused.
BesideOne ReciprocalArgument(const Value& z, const FunctionName& name) {
    if (IsZero(z)) ThrowDomainError(name);
    return ShiftsOfReciprocal(z, One() / z);
}

bool AbsAbove1(const Float& x) { return fmath::Abs(x) > Float(1); }

// ---- the double's real arguments beside +-1 ----------------------------------------
//
// The logarithmic forms of a real x past +-1, and 1/x for asec, acsc, asech
// and actgh, keep in a double only the digits of |x| - 1 that a rounded x^2
// or 1/x left (7 of 16 at 1.0000001); these take |x| - 1 exactly. (The
// decimal number carries those digits: its forms stay.)
constexpr bool kExactShifts = !fmath::kExactProducts;

// acosh(1/r) for 0 < r <= 1: log1p(((1 - r) + sqrt((1 - r)(1 + r))) / r).
Float ACosHOfReciprocal(const Float& r) {
    const Float one(1), below = one - r;
    return fmath::Log1p((below + fmath::Sqrt(below * (one + r))) / r);
}

// sqrt(x^2 - 1) for |x| >= 1.
Float RootBeyondOne(const Float& x) {
    const Float a = fmath::Abs(x), one(1);
    return fmath::Sqrt((a - one) * (a + one));
}

// asin and acos of a real x past +-1 from acosh |x|, on the logarithmic
// forms' sides of the cuts: asin = +-(pi/2 - i acosh|x|), acos = i acosh|x|
// beyond 1 and pi - i acosh|x| beyond -1.
Value ASinBeyondOne(const Float& x, const Float& acoshAbs) {
    return fmath::Sign(x) > 0 ? FromParts(g_HalfPi, -acoshAbs) : FromParts(-g_HalfPi, acoshAbs);
}
Value ACosBeyondOne(const Float& x, const Float& acoshAbs) {
    return fmath::Sign(x) > 0 ? FromParts(Float(0), acoshAbs) : FromParts(g_Pi, -acoshAbs);
}

}  // namespace

Value ASin(Value x) {
    return UnaryEntry(
        kASin, x,
        [](const Float& r) {
            if (kExactShifts && AbsAbove1(r)) return ASinBeyondOne(r, fmath::ACosH(fmath::Abs(r)));
            return AbsAbove1(r) ? ASinForm(Value(r)) : AngleOr(ASinSixths(r), fmath::ASin(r));
        },
        ASinForm);
}

Value ACos(Value x) {
    return UnaryEntry(
        kACos, x,
        [](const Float& r) {
            if (kExactShifts && AbsAbove1(r)) return ACosBeyondOne(r, fmath::ACosH(fmath::Abs(r)));
            return AbsAbove1(r) ? ACosForm(Value(r)) : AngleOr(ACosSixths(r), fmath::ACos(r));
        },
        ACosForm);
}

Value ATan(Value x) {
    return UnaryEntry(kATan, x, [](const Float& r) { return AngleOr(ATanSixths(r), fmath::ATan(r)); }, ATanForm);
}

Value ACtg(Value x) {
    return UnaryEntry(
        kACtg, x,
        [](const Float& r) {
            // atan(1/x) where pi/2 - atan x would cancel.
            if (AbsAbove1(r)) return Angle(fmath::ATan(Float(1) / r));
            const Float side = fmath::Sign(r) < 0 ? -g_HalfPi : g_HalfPi;   // actg 0 = pi/2
            const int sixths = fmath::IsZero(r) ? 6 : ATanSixths(r);
            return AngleOr(sixths, side - fmath::ATan(r));
        },
        ACtgForm);
}

Value ASec(Value x) {
    return UnaryEntry(
        kASec, x,
        [](const Float& r) {
            if (fmath::IsZero(r)) ThrowDomainError(kASec);
            if (r == Float(1)) return Value(Float(0));
            if (r == Float(-1)) return AngleOr(12, g_Pi);
            const Float inverse = Float(1) / r;
            if (kExactShifts) {
                if (!AbsAbove1(r)) return ACosBeyondOne(r, ACosHOfReciprocal(fmath::Abs(r)));
                // acos(1/r) = atan sqrt(r^2 - 1), pi less that below -1
                const Float angle = fmath::ATan(RootBeyondOne(r));
                return AngleOr(ACosSixths(inverse), fmath::Sign(r) > 0 ? angle : g_Pi - angle);
            }
            return AbsAbove1(r) ? AngleOr(ACosSixths(inverse), fmath::ACos(inverse)) : ACosForm(Value(inverse));
        },
        [](const Value& z) { return ACosShifted(ReciprocalArgument(z, kASec)); });
}

Value ACsc(Value x) {
    return UnaryEntry(
        kACsc, x,
        [](const Float& r) {
            if (fmath::IsZero(r)) ThrowDomainError(kACsc);
            const Float inverse = Float(1) / r;
            const bool real = AbsAbove1(r) || fmath::Abs(r) == Float(1);
            if (kExactShifts) {
                if (!real) return ASinBeyondOne(r, ACosHOfReciprocal(fmath::Abs(r)));
                // asin(1/r) = atan(1 / sqrt(r^2 - 1))
                const Float angle = ATan2(Float(1), RootBeyondOne(r));
                return AngleOr(ASinSixths(inverse), fmath::Sign(r) > 0 ? angle : -angle);
            }
            return real ? AngleOr(ASinSixths(inverse), fmath::ASin(inverse)) : ASinForm(Value(inverse));
        },
        [](const Value& z) { return ASinShifted(ReciprocalArgument(z, kACsc)); });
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
        [](const Float& r) {
            if (kExactShifts && AbsAbove1(r)) {
                // atanh(1/r) = log1p(2 / (|r| - 1)) / 2, odd
                const Float half = fmath::Log1p(Float(2) / (fmath::Abs(r) - Float(1))) * g_Half;
                return Value(fmath::Sign(r) > 0 ? half : -half);
            }
            return AbsAbove1(r) ? Value(fmath::ATanH(Float(1) / r)) : ACtgHForm(Value(r));
        },
        ACtgHForm);
}

// asech is real for 0 < x <= 1 (acosh of 1/x >= 1).
Value ASecH(Value x) {
    return UnaryEntry(
        kASecH, x,
        [](const Float& r) {
            if (fmath::IsZero(r)) ThrowDomainError(kASecH);
            const Float inverse = Float(1) / r;
            if (kExactShifts && inverse >= Float(1)) return Value(ACosHOfReciprocal(r));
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
