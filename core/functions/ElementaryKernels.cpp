#include "functions/ElementaryKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <climits>
#include <limits>
#include <optional>

#include "Constants.h"
#include "Errors.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {

namespace elementary {
namespace {

bool IsExactlyI(const Value& z) {
    return z.GetType() == Value::kComplex && fmath::IsZero(z.m_fRe) && z.m_fIm == Float(1);
}

}  // namespace

Float RePart(const Value& v) {
    switch (v.GetType()) {
    case Value::kReal: return v.m_fValue;
    case Value::kComplex: return v.m_fRe;
    default: return v.GetFloat();
    }
}

Float ImPart(const Value& v) { return v.GetType() == Value::kComplex ? v.m_fIm : Float(0); }

Float RealExp(const Float& x) {
    if (fmath::ToDouble(x) > fmath::kMaxExpArgument) throw CannotBeEvaluatedError();
    return fmath::Finite(fmath::Exp(x));
}

Float RealPower(const Float& x, const Float& y) {
    if (fmath::IsZero(y)) return Float(1);
    if (fmath::IsZero(x)) {
        if (fmath::Sign(y) < 0) throw DivByZeroError();
        return Float(0);
    }
    if constexpr (!fmath::kRangeTestedFirst) return fmath::Finite(fmath::Pow(x, y));
    // The number gives 0 for a result beyond its range: estimate the range first.
    const double log10Abs = fmath::ApproxLog10Abs(x);
    const double estimate = log10Abs == 0 ? 0 : fmath::ToDouble(y) * log10Abs;
    if (estimate > fmath::kMaxLog10) throw CannotBeEvaluatedError();
    if (estimate < -fmath::kMaxLog10) return Float(0);
    const Float r = fmath::Pow(x, y);
    if (fmath::IsZero(r) && estimate > 0) throw CannotBeEvaluatedError();
    return r;
}

Value ExpOf(const Value& z) {
    if (z.GetType() != Value::kComplex) return Value(RealExp(z.GetFloat()));
    const Float r = RealExp(z.m_fRe);
    Float s, c;
    fmath::SinCos(z.m_fIm, s, c);
    return FromParts(r * c, r * s);
}

Value SqrtOf(const Value& z) {
    if (z.GetType() != Value::kComplex) {
        const Float x = z.GetFloat();
        switch (fmath::Sign(x)) {
        case 0: return Value(0);
        case -1: return FromParts(Float(0), fmath::Sqrt(-x));
        default: return Value(fmath::Sqrt(x));
        }
    }
    const Float& re = z.m_fRe;
    const Float& im = z.m_fIm;
    if (fmath::IsZero(re) && fmath::IsZero(im)) return g_RealZero;
    // Principal root from |re| and |im|, without overflow or cancellation.
    const Float a = fmath::Abs(re), b = fmath::Abs(im);
    const Float one(1);
    const Float& half = g_Half;
    Float w;
    if (a >= b) {
        const Float r = b / a;
        w = fmath::Sqrt(a) * fmath::Sqrt((one + fmath::Sqrt(one + r * r)) * half);
    } else {
        const Float r = a / b;
        w = fmath::Sqrt(b) * fmath::Sqrt((r + fmath::Sqrt(one + r * r)) * half);
    }
    if (fmath::Sign(re) >= 0) return FromParts(w, im / (w + w));
    const Float v = fmath::Sign(im) >= 0 ? w : -w;
    return FromParts(im / (v + v), v);
}

namespace {

// a^2 - 1 + b^2: exact in the decimal number (its products and sums are);
// in the double the squares and sums are carried in two doubles each
// (fma's exact product, Knuth's two-sum), so that beside |z| = 1 the
// result keeps its own digits (ln|0.6 + 0.8i| of the doubles is
// 2.2e-17, where the plain form gave 2.8e-17).
Float SquaresLessOne(const Float& a, const Float& b) {
    const Float one(1);
    if constexpr (fmath::kExactProducts) return (a - one) * (a + one) + b * b;
    const auto twoSum = [](const Float& x, const Float& y, Float& error) {
        const Float s = x + y;
        const Float v = s - x;
        error = (x - (s - v)) + (y - v);
        return s;
    };
    const Float aa = a * a, aaLow = fmath::ExactProductLow(a, a, aa);
    const Float bb = b * b, bbLow = fmath::ExactProductLow(b, b, bb);
    Float e1, e2;
    const Float s = twoSum(aa, -one, e1);
    const Float t = twoSum(s, bb, e2);
    return t + (e1 + e2 + aaLow + bbLow);
}

}  // namespace

Value LnOf(const Value& z) {
    if (z.GetType() != Value::kComplex) {
        const Float x = z.GetFloat();
        switch (fmath::Sign(x)) {
        case 0: throw CannotBeEvaluatedError();
        case -1: return FromParts(fmath::Ln(-x), g_Pi);
        default: return Value(fmath::Ln(x));
        }
    }
    // Beside the unit circle ln|z| = log1p((a - 1)(a + 1) + b^2) / 2, a the
    // larger part and b the smaller: |z| - 1 formed whole would round a small
    // real part away (ln(1 + i eps), ln(eps + i)).
    const bool realLarger = fmath::Abs(z.m_fRe) >= fmath::Abs(z.m_fIm);
    const Float& a = realLarger ? z.m_fRe : z.m_fIm;
    const Float& b = realLarger ? z.m_fIm : z.m_fRe;
    const Float one(1);
    if (fmath::Abs(fmath::Abs(a) - one) < g_Half) {
        const Float u = SquaresLessOne(a, b);
        if (fmath::Abs(u) < g_Half) return FromParts(fmath::Log1p(u) * g_Half, z.CArg());
    }
    const Float modulus = z.CMod();
    if (fmath::IsZero(modulus)) throw CannotBeEvaluatedError();
    return FromParts(fmath::Ln(modulus), z.CArg());
}

namespace {

// 0^w: 0 when Re w > 0, 1 for w = 0; a pole for Re w < 0 and no value on Re w = 0.
Value ZeroToThePower(const Float& c, const Float& d) {
    const int sign = fmath::Sign(c);
    if (sign > 0) return g_RealZero;
    if (sign < 0) throw DivByZeroError();
    if (fmath::IsZero(d)) return g_RealOne;
    throw CannotBeEvaluatedError();
}

// The argument of a base as quarter turns and a rest: arg z = q pi/2 + rest,
// q in -2..2 the nearest axis, |rest| <= pi/4 from the parts turned onto
// that axis (exactly), so a base beside an axis keeps its small angle to
// every digit, where q pi/2 + rest formed whole would round it away.
struct QuarterTurns {
    int quarters;
    Float rest;
};

QuarterTurns SplitArgument(const Float& x, const Float& y) {
    if (fmath::Abs(y) <= fmath::Abs(x)) {
        const Float rest = fmath::ATan(y / x);
        if (fmath::Sign(x) > 0) return {0, rest};
        return {fmath::Sign(y) < 0 ? -2 : 2, rest};   // the negative axis: arg pi
    }
    return {fmath::Sign(y) > 0 ? 1 : -1, -fmath::ATan(x / y)};
}

// Digits of an angle whose sine and cosine a Value takes (the number's
// functions work at the digits of their argument: a long exact product
// would cost its length).
constexpr int kAngleDigits = kValueDigits + 3;

// e^logModulus (cos t + i sin t) with t = pi a + b: a reduced exactly to
// k/2 + f with |f| <= 1/4, so t = k pi/2 + (pi f + b), the quarter turns
// exact (a part that vanishes there is exactly zero, and the small part
// beside it keeps every digit of pi f + b).
// places > 0 (the decimal build): b carried to that many places, the angle
// reduced and its sine and cosine taken at them.
Value FromPolarPi(const Float& logModulus, const Float& a, const Float& b, int places = 0) {
    // An infinite exponent (the double's overflow) has no quarter turns.
    const Float twice = fmath::Finite(a + a);
    const Float k = SpecFunctions::Floor(twice + g_Half);
    const Float f = (twice - k) * g_Half;
    const Float& pi = places > 0 ? SpecFunctions::PiW(places + 3) : g_Pi;
    const Float rest = fmath::IsZero(f) ? b : pi * f + b;
    Float s(0), c(1);
    if (places > 0) {
        SpecFunctions::SinCosW(rest, s, c, places + 1);
    } else if (!fmath::IsZero(rest)) {
        // A small angle keeps its relative digits rounded; a large one is
        // reduced by the number with all its digits (sin(pi L) beside pi
        // holds only the digits of L beyond those). The number's sincos
        // takes the cosine from the sine: beyond one radian each by its own
        // series, so neither loses digits beside pi/2.
        if (fmath::Abs(rest) <= Float(1)) {
            fmath::SinCos(SpecFunctions::Rnd(rest, kAngleDigits), s, c);
        } else {
            s = fmath::Sin(rest);
            c = fmath::Cos(rest);
        }
    }
    // e^(i pi k/2) = i^k.
    const auto quarter = static_cast<int>(fmath::ToDouble(fmath::Rem(k, Float(4))));
    Float re, im;
    switch ((quarter + 4) % 4) {
    case 0: re = c; im = s; break;
    case 1: re = -s; im = c; break;
    case 2: re = -c; im = -s; break;
    default: re = s; im = -c; break;
    }
    const Float r = RealExp(logModulus);
    return FromParts(r * re, r * im);
}

// z^(c + i d) = e^(c L - d A) e^(i (d L + c A)), L = ln |z|, A = arg z.
// Beside an axis A = q pi/2 + rest: the angle is pi (c q / 2) + (c rest +
// d L), its multiple of pi reduced exactly, so each part of the power keeps
// its own digits.
// A base whose smaller part lies this many orders below the larger: beside
// an axis, where arg z formed whole would round its small angle away.
constexpr int kBesideAxisOrders = 8;

bool BesideAnAxis(const Float& x, const Float& y) {
    if (fmath::IsZero(x) || fmath::IsZero(y)) return true;
    const int gap = SpecFunctions::DecimalExponent(x) - SpecFunctions::DecimalExponent(y);
    return gap > kBesideAxisOrders || -gap > kBesideAxisOrders;
}

// e^logModulus (cos t + i sin t), away from the axes.
Value FromPolarLog(const Float& logModulus, const Float& t) {
    const Float r = RealExp(logModulus);
    Float s, c;
    fmath::SinCos(t, s, c);
    return FromParts(r * c, r * s);
}

// Digits the smaller part of e^(i t) keeps at the least: a displayed part's
// and guards.
constexpr int kSmallPartDigits = 30;
// The most places a power is formed again at.
constexpr int kMaxSharpPlaces = fmath::kMaxFunctionPlaces - 10;

// Orders a part of a complex value lies below the other; -1 where one is 0.
double PartsGap(const Float& re, const Float& im) {
    if (fmath::IsZero(re) || fmath::IsZero(im)) return -1;
    return std::fabs(fmath::ApproxLog10Abs(re) - fmath::ApproxLog10Abs(im));
}
double PartsGap(const Value& v) { return PartsGap(RePart(v), ImPart(v)); }

// Places a smaller part keeps at an error of the angle of 10^(angleOrders -
// places); below 0 where a part is 0.
double KeptPlaces(int places, double angleOrders, const Float& re, const Float& im) {
    const double gap = PartsGap(re, im);
    return gap < 0 ? -1.0 : places - angleOrders - gap;
}

// With d != 0 the angle t = pi f + c rest + d L holds L = ln |z| to the
// places it was formed at, an error of |d L| 10^-places, and pi f and c rest
// one below their size or 1: where t lies beside a multiple of pi/2 (e^(i pi)
// of the number's e and pi) the smaller of sin t and cos t keeps only the
// digits above that error. (A tiny t = d L alone keeps every digit: e^(0.5 +
// 1e-860i).) The power is formed again with L carried as far as that part
// needs (the products are exact), up to the number's function places; beyond
// them there is no value.
Value SharpenSmallPart(const Value& power, const Value& base, const Float& c, const Float& d, const Float& L,
                       const Float& logModulus, const Float& a, const Float& cRest) {
    if (fmath::IsZero(d) || fmath::IsZero(L)) return power;
    const Float twice = a + a;
    double angleSize = fmath::ApproxLog10Abs(d * L);
    if (twice != SpecFunctions::Floor(twice + g_Half)) angleSize = std::max(angleSize, 0.0);   // pi f
    if (!fmath::IsZero(cRest)) angleSize = std::max(angleSize, fmath::ApproxLog10Abs(cRest));
    const double angleOrders = std::floor(angleSize) + 1;
    // L's places: the number's default ones or its operand's digits.
    int places = SpecFunctions::SignificantDigits(L) - 1;
    const double kept = KeptPlaces(places, angleOrders, RePart(power), ImPart(power));
    if (kept >= kSmallPartDigits) return power;
    const Float square = RePart(base) * RePart(base) + ImPart(base) * ImPart(base);
    int lacking = static_cast<int>(kept);
    for (int round = 0; round < 4; ++round) {
        if (places >= kMaxSharpPlaces) break;
        places = std::min(places + std::max(kSmallPartDigits - lacking, 0) + 20 + (lacking < 0 ? places : 0),
                          kMaxSharpPlaces);
        const Float sharpL = SpecFunctions::Ln(square, places + 1) * g_Half;
        const Value sharper = FromPolarPi(logModulus, a, cRest + d * sharpL, places);
        const Float sre = RePart(sharper), sim = ImPart(sharper);
        lacking = static_cast<int>(KeptPlaces(places, angleOrders, sre, sim));
        if (lacking >= kSmallPartDigits)
            return FromParts(SpecFunctions::Rnd(sre, kValueDigits), SpecFunctions::Rnd(sim, kValueDigits));
    }
    throw CannotBeEvaluatedError();
}

// Away from the axes the angle t = c A + d L holds arg z and ln |z| to the
// places they were formed at: a large t, or a part of e^(i t) far below the
// other (t beside a multiple of pi/2: (0.6 + 0.8i)^1e30, (1 + i)^2.0), keeps
// only the digits above the error |t| 10^-places. The power is formed again
// from A and L carried as far as that part needs. A part that stays at the
// error's level at two such places is zero ((1 + i)^2.0 = 2i).
Value SharpenAngle(const Value& power, const Value& base, const Float& c, const Float& d, const Float& A,
                   const Float& L) {
    const Float t = c * A + d * L;
    if (fmath::IsZero(t)) return power;
    const double angleOrders = std::max(0.0, fmath::ApproxLog10Abs(t) + 1);
    const auto kept = [&](int places, const Value& v) {
        return KeptPlaces(places, angleOrders, RePart(v), ImPart(v));
    };
    int places = std::min(SpecFunctions::SignificantDigits(A),
                          fmath::IsZero(L) ? SpecFunctions::SignificantDigits(A) : SpecFunctions::SignificantDigits(L)) -
                 1;
    if (kept(places, power) >= kSmallPartDigits) return power;
    const Float x = RePart(base), y = ImPart(base);
    const Float square = x * x + y * y;
    bool atNoise = kept(places, power) < 5;
    for (int round = 0; round < 4; ++round) {
        places += kSmallPartDigits + 20 + std::max(0, static_cast<int>(PartsGap(power)));
        if (places > kMaxSharpPlaces) break;
        const Float sharpL = SpecFunctions::Ln(square, places + 1) * g_Half;
        const Float sharpA = SpecFunctions::Atan2W(y, x, places + 1);
        Float s, co;
        SpecFunctions::SinCosW(c * sharpA + d * sharpL, s, co, places + 1);
        const Float r = RealExp(c * sharpL - d * sharpA);
        const Value sharper =
            FromParts(SpecFunctions::Rnd(r * co, kValueDigits), SpecFunctions::Rnd(r * s, kValueDigits));
        const double k = kept(places, sharper);
        if (k >= kSmallPartDigits) return sharper;
        if (k < 5 && atNoise) {
            // a part at the error's level twice: zero
            const bool reSmaller = fmath::ApproxLog10Abs(RePart(sharper)) < fmath::ApproxLog10Abs(ImPart(sharper));
            return reSmaller ? FromParts(Float(0), ImPart(sharper)) : FromParts(RePart(sharper), Float(0));
        }
        atNoise = k < 5;
    }
    throw CannotBeEvaluatedError();
}

// The double's power of a base whose smaller part s lies below its normal
// range beside the larger z0 (the angle would keep few of its digits):
// z^w = z0^w (1 + w s/z0), s/z0 = i y/x beside the real axis, -i x/y beside
// the imaginary one. Nothing where the smaller part is not so small.
std::optional<Value> PowerBesideSubnormalAngle(const Value& base, const QuarterTurns& turns, const Float& c,
                                               const Float& d, const Float& L, const Float& a) {
    const bool realAxis = turns.quarters % 2 == 0;
    const Float& large = realAxis ? base.m_fRe : base.m_fIm;
    const Float& small = realAxis ? base.m_fIm : base.m_fRe;
    if (fmath::IsZero(small) || !(fmath::Abs(small / large) < Float(fmath::kSmallestNormal))) return std::nullopt;
    const Value onAxis = FromPolarPi(c * L - d * (Float(turns.quarters) * g_HalfPi), a, d * L);
    const Value turn = FromParts(Float(0), Float(realAxis ? 1 : -1));
    return onAxis + onAxis * FromParts(c, d) * Value(small) / Value(large) * turn;
}

Value PowerOfParts(const Value& base, const Float& c, const Float& d) {
    if (!BesideAnAxis(RePart(base), ImPart(base))) {
        const Float L = fmath::Ln(base.CMod());
        const Float A = base.CArg();
        const Value power = fmath::IsZero(d) ? FromPolarLog(c * L, c * A) : FromPolarLog(c * L - d * A, d * L + c * A);
        if constexpr (fmath::kFunctionsTakeMorePlaces) return SharpenAngle(power, base, c, d, A, L);
        return power;
    }
    const QuarterTurns turns = SplitArgument(RePart(base), ImPart(base));
    const Float L = fmath::Ln(base.CMod());
    const Float a = c * Float(turns.quarters) * g_Half;
    const Float cRest = c * turns.rest;
    Float b = cRest;
    Float logModulus = c * L;
    if (!fmath::IsZero(d)) {
        b = b + d * L;
        logModulus = logModulus - d * (Float(turns.quarters) * g_HalfPi + turns.rest);
    }
    if constexpr (fmath::kFunctionsTakeMorePlaces)
        return SharpenSmallPart(FromPolarPi(logModulus, a, b), base, c, d, L, logModulus, a, cRest);
    if (std::optional<Value> power = PowerBesideSubnormalAngle(base, turns, c, d, L, a)) return *power;
    return FromPolarPi(logModulus, a, b);
}

}  // namespace

Value ComplexPower(const Value& z, const Value& w) {
    const Value base = z.Convert(Value::kComplex);
    const Float c = RePart(w), d = ImPart(w);
    if (IsZero(base)) return ZeroToThePower(c, d);
    return PowerOfParts(base, c, d);
}

// Largest integral real exponent taken by products (exact in a double).
constexpr double kLargestProductExponent = 9007199254740992.0;   // 2^53

Value ComplexPowerReal(const Value& z, const Float& p) {
    const Value base = z.Convert(Value::kComplex);
    if (IsZero(base)) return ZeroToThePower(p, Float(0));
    if (IsExactlyI(base) && fmath::Sign(p) > 0 && fmath::IsIntegral(p)) {
        // p mod 4, exact
        const auto quarter = static_cast<std::int64_t>(fmath::ToDouble(fmath::Rem(p, Float(4))));
        switch (quarter) {
        case 1: return g_ValueI;
        case 2: return Value(-1);
        case 3: return FromParts(Float(0), Float(-1));
        default: return Value(1);
        }
    }
    // An integral exponent by products, as an integer one: no residue of the
    // angle in a part that vanishes ((1 + i)^2.0 = 2i).
    if (fmath::IsIntegral(p) && fmath::Abs(p) <= Float(kLargestProductExponent))
        return IntegerPowerOf(base, static_cast<std::int64_t>(fmath::ToDouble(p)));
    return PowerOfParts(base, p, Float(0));
}

namespace {
// log10 |z| of a complex z from its parts (|z| itself may lie past the range).
double ApproxLog10Modulus(const Value& z) {
    if (fmath::IsZero(z.m_fIm)) return fmath::ApproxLog10Abs(z.m_fRe);
    if (fmath::IsZero(z.m_fRe)) return fmath::ApproxLog10Abs(z.m_fIm);
    const double re = fmath::ApproxLog10Abs(z.m_fRe), im = fmath::ApproxLog10Abs(z.m_fIm);
    const double big = std::max(re, im), small = std::min(re, im);
    return big + 0.5 * std::log10(1 + std::pow(10.0, 2 * (small - big)));
}
}  // namespace

Value IntegerPowerOf(const Value& x, std::int64_t n) {
    if (n == 0) return Value(1);
    if (IsZero(x)) {
        if (n < 0) throw DivByZeroError();
        return IntegerPower(x, n);
    }
    // The decimal exponent of the result, to refuse an overflow before it
    // happens and to give the real 0 for an underflow.
    // An integer's size needs no number made of it (a sum's n^2 runs this per term).
    const double log10Modulus =
        x.GetType() == Value::kInteger ? std::log10(std::fabs(static_cast<double>(x.GetInt())))
        : x.GetType() == Value::kComplex ? ApproxLog10Modulus(x)
                                         : fmath::ApproxLog10Abs(x.GetFloat());
    const double estimate = log10Modulus * static_cast<double>(n);
    // A complex power's parts can lie in the range while its modulus, up to
    // sqrt 2 times the larger part, does not: its products decide there.
    constexpr double kLog10Sqrt2 = 0.150515;
    if (estimate > fmath::kMaxLog10 + (x.GetType() == Value::kComplex ? kLog10Sqrt2 : 0)) throw CannotBeEvaluatedError();
    if (fmath::kRangeTestedFirst && estimate < -fmath::kMaxLog10) return g_RealZero;
    if constexpr (!fmath::kExactProducts) {
        // The library's pow keeps the last bits that squaring loses.
        if (x.GetType() == Value::kReal) {
            const Float magnitude = fmath::Pow(fmath::Abs(x.m_fValue), Float(static_cast<double>(n)));
            const bool negative = fmath::Sign(x.m_fValue) < 0 && (n & 1) != 0;
            return Value(fmath::Finite(negative ? -magnitude : magnitude));
        }
    }
    if constexpr (!fmath::kRangeTestedFirst) {
        // A negative power of a small complex base: its reciprocal's power, where
        // the base's own power would leave the double's range in a part.
        if (n < 0 && n > INT64_MIN && x.GetType() == Value::kComplex && log10Modulus < 0)
            return IntegerPowerOf(Value(1) / x, -n);
    }
    Value result = IntegerPower(x, n);
    if constexpr (!fmath::kRangeTestedFirst) {
        if (result.GetType() != Value::kInteger) {
            fmath::Finite(RePart(result));
            fmath::Finite(ImPart(result));
        }
    }
    return result;
}

}  // namespace elementary
}  // namespace ZEL_CORE_NS
