// Value arithmetic, comparison and the integer operations of the evaluator.
// Integer results that leave the 64-bit range become reals (exact in the
// arbitrary-precision build) instead of wrapping.
#include "CoreConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "ValueInternals.h"
#include "Host.h"
#include "Values.h"

namespace ZEL_CORE_NS {

using namespace detail;

namespace {

// Source places named by Error(msgUnexpected) for vector operands.
constexpr int kLineAddVector = 730;
constexpr int kLineSubtractVector = 937;
constexpr int kLineMultiplyVector = 979;
constexpr int kLineDivideIntegerByVector = 1028;
constexpr int kLineDivideRealByVector = 1040;
constexpr int kLineDivideComplexByVector = 1052;
constexpr int kLineDivideVector = 1055;
constexpr int kLineIntegerOnlyVector = 1100;

// Copies of a and b promoted to their common kind, without copying the
// operand that already has it.
class Promoted {
public:
    Promoted(const Value& a, const Value& b) : m_a(&a), m_b(&b) {
        const unsigned long kind = Value::ResultType(a.GetType(), b.GetType());
        if (a.GetType() != kind) m_a = Cast(m_ca, a, kind);
        if (b.GetType() != kind) m_b = Cast(m_cb, b, kind);
    }
    const Value& a() const { return *m_a; }
    const Value& b() const { return *m_b; }
    unsigned long kind() const { return m_a->GetType(); }

private:
    static const Value* Cast(Value& copy, const Value& v, unsigned long kind) {
        copy = v;
        copy.Cast(kind);
        return &copy;
    }
    Value m_ca, m_cb;
    const Value* m_a;
    const Value* m_b;
};

Value RealValue(const Float& x) { return Value(x); }

// A result no one else holds is rounded in its own digits, not in a copy.
Value RealValue(Float&& x) {
    Value v;
    v.m_fValue = fmath::RoundedToValueDigits(std::move(x));
    v.m_nType = Value::kReal;
    return v;
}

Value ComplexValue(const Float& re, const Float& im) {
    Value v;
    v.Set(re, im);
    return v;
}

bool IsZeroDivisor(const Value& b) {
    switch (b.GetType()) {
    case Value::kInteger: return b.m_nValue == 0;
    case Value::kReal: return fmath::IsZero(b.m_fValue);
    case Value::kComplex: return fmath::IsZero(b.m_fRe) && fmath::IsZero(b.m_fIm);
    default: return false;
    }
}

// ---- complex products and quotients beside the range ---------------------------------

// Zero or of a radix exponent inside the band. Where each operand's larger
// part is, the plain forms' intermediates do not overflow, and a smaller
// part's product or quotient underflows only where its share of the result
// lies below the range too (the plain forms stay, with their own rounding).
bool InRadixBand(const Float& x) {
    return fmath::IsZero(x) || std::abs(fmath::RadixExponent(x)) <= fmath::kRadixBand;
}
bool InRadixBand(const Float& re, const Float& im) {
    if (fmath::IsZero(re) || fmath::IsZero(im)) return InRadixBand(re) && InRadixBand(im);
    return std::abs(std::max(fmath::RadixExponent(re), fmath::RadixExponent(im))) <= fmath::kRadixBand;
}
bool InRadixBand(const Value& z) { return InRadixBand(z.m_fRe, z.m_fIm); }

// A number as m * R^e (R the radix, |m| in [1, R), or m = 0): sums and
// products of these take their exponents apart, so no intermediate leaves
// the range whatever the parts' sizes; only the result is brought back.
struct Scaled {
    Float m;
    std::int64_t e = 0;
};

Scaled Split(const Float& x) {
    if (fmath::IsZero(x)) return {Float(0), 0};
    const std::int64_t e = fmath::RadixExponent(x);
    return {fmath::ScaledByRadix(x, -e), e};
}

Scaled Times(const Scaled& a, const Scaled& b) { return {a.m * b.m, a.e + b.e}; }

// a + b at the larger exponent; a term too far below the other to change a
// digit of the sum is left out (its exact digits would be too many to carry).
Scaled Plus(const Scaled& a, const Scaled& b) {
    if (fmath::IsZero(b.m)) return a;
    if (fmath::IsZero(a.m)) return b;
    const Scaled& big = a.e >= b.e ? a : b;
    const Scaled& small = a.e >= b.e ? b : a;
    const std::int64_t gap = big.e - small.e;
    if (gap > fmath::kNegligibleRadixGap) return big;
    return {big.m + fmath::ScaledByRadix(small.m, -gap), big.e};
}

Scaled Negated(const Scaled& a) { return {-a.m, a.e}; }

// The longest step of Joined: the decimal's 10^k must itself lie in its
// range (a product's exponent reaches twice that); the double's ldexp takes any.
constexpr std::int64_t kLongestScaling = fmath::PerBuild<std::int64_t>(1000000000, 1 << 20);

// m * R^e as a number: refused past the top of the range, 0 below its bottom.
Float Joined(const Scaled& x, const char* op) {
    Float r = x.m;
    try {
        for (std::int64_t e = x.e; e != 0 && !fmath::IsZero(r);) {
            const std::int64_t step = std::max(-kLongestScaling, std::min(e, kLongestScaling));
            r = fmath::ScaledByRadix(r, step);
            e -= step;
        }
    } catch (const CannotBeEvaluatedError&) {
        ThrowBeyondRange(op);
    }
    return r;
}

Value ScaledComplexProduct(const Value& a, const Value& b) {
    const Scaled ar = Split(a.m_fRe), ai = Split(a.m_fIm), br = Split(b.m_fRe), bi = Split(b.m_fIm);
    return ComplexValue(Joined(Plus(Times(ar, br), Negated(Times(ai, bi))), "*"),
                        Joined(Plus(Times(ar, bi), Times(ai, br)), "*"));
}

// (ar + ai i) / (c + d i) = ((ar c + ai d) + (ai c - ar d) i) / (c^2 + d^2),
// each product and sum carried apart from its exponent.
Value ScaledComplexQuotient(const Float& ar, const Float& ai, const Float& c, const Float& d) {
    const Scaled sr = Split(ar), si = Split(ai), sc = Split(c), sd = Split(d);
    const Scaled den = Plus(Times(sc, sc), Times(sd, sd));
    const auto divided = [&den](const Scaled& num) {
        if (fmath::IsZero(num.m)) return Scaled{Float(0), 0};
        return Scaled{num.m / den.m, num.e - den.e};
    };
    return ComplexValue(Joined(divided(Plus(Times(sr, sc), Times(si, sd))), "/"),
                        Joined(divided(Plus(Times(si, sc), Negated(Times(sr, sd)))), "/"));
}

// The exact value of an integer result that does not fit 64 bits.
Value Widened(const Float& exact) { return RealValue(exact); }

// An operand of an integer-only operation: reals and complex numbers are
// refused as casts, a vector as the four operations refuse it (its leftover
// integer field is no value).
std::int64_t IntegerOperand(const Value& v) {
    if (v.GetType() == Value::kReal) throw CastError(msgRealToInteger);
    if (v.GetType() == Value::kComplex) throw CastError(msgComplexToReal);
    if (v.GetType() == Value::kVector) ThrowUnexpected(kLineIntegerOnlyVector);
    return v.m_nValue;
}

// ---- the four operations ------------------------------------------------------

// The operations on operands of one kind.
Value AddSameKind(const Value& a, const Value& b) {
    switch (a.GetType()) {
    case Value::kInteger: {
        std::int64_t r;
        if (!__builtin_add_overflow(a.m_nValue, b.m_nValue, &r)) return Value(static_cast<long long>(r));
        return Widened(fmath::FromInt(a.m_nValue) + fmath::FromInt(b.m_nValue));
    }
    case Value::kReal: return RealValue(Sum(a.m_fValue, b.m_fValue));
    default: return ComplexValue(Sum(a.m_fRe, b.m_fRe), Sum(a.m_fIm, b.m_fIm));
    }
}

Value SubtractSameKind(const Value& a, const Value& b) {
    switch (a.GetType()) {
    case Value::kInteger: {
        std::int64_t r;
        if (!__builtin_sub_overflow(a.m_nValue, b.m_nValue, &r)) return Value(static_cast<long long>(r));
        return Widened(fmath::FromInt(a.m_nValue) - fmath::FromInt(b.m_nValue));
    }
    case Value::kReal: return RealValue(Difference(a.m_fValue, b.m_fValue));
    default: return ComplexValue(Difference(a.m_fRe, b.m_fRe), Difference(a.m_fIm, b.m_fIm));
    }
}

Value MultiplySameKind(const Value& a, const Value& b) {
    switch (a.GetType()) {
    case Value::kInteger: {
        std::int64_t r;
        if (!__builtin_mul_overflow(a.m_nValue, b.m_nValue, &r)) return Value(static_cast<long long>(r));
        return Widened(fmath::FromInt(a.m_nValue) * fmath::FromInt(b.m_nValue));
    }
    case Value::kReal: return RealValue(Product(a.m_fValue, b.m_fValue));
    default:
        if (!InRadixBand(a) || !InRadixBand(b)) return ScaledComplexProduct(a, b);
        // (a + bi)(c + di): imaginary part ad + bc, free of cancellation.
        return ComplexValue(Difference(Product(a.m_fRe, b.m_fRe), Product(a.m_fIm, b.m_fIm)),
                            Sum(Product(a.m_fRe, b.m_fIm), Product(a.m_fIm, b.m_fRe)));
    }
}

// Vectors refused, then the operation on equal kinds (the smaller kind
// promoted to the larger first).
template <Value (*SameKind)(const Value&, const Value&)>
Value Arithmetic(const Value& a, const Value& b, int vectorLine) {
    if (a.GetType() == Value::kVector || b.GetType() == Value::kVector) ThrowUnexpected(vectorLine);
    if (a.GetType() == b.GetType()) return SameKind(a, b);
    const Promoted p(a, b);
    return SameKind(p.a(), p.b());
}

}  // namespace

Value operator+(const Value& a, const Value& b) { return Arithmetic<AddSameKind>(a, b, kLineAddVector); }

void detail::AddInto(Value& r, const Value& t) {
    if (r.GetType() == Value::kReal && t.GetType() == Value::kReal) {
        AddToReal(r.m_fValue, t.m_fValue);
        return;
    }
    r = r + t;
}

void detail::ThrowBeyondRange(const char* op) {
    throw Error((std::string(op) + ": the result is beyond the range of numbers").c_str(), nullptr);
}
Value operator-(const Value& a, const Value& b) { return Arithmetic<SubtractSameKind>(a, b, kLineSubtractVector); }
Value operator*(const Value& a, const Value& b) { return Arithmetic<MultiplySameKind>(a, b, kLineMultiplyVector); }

Value ComplexDivide(const Value& a, const Value& b) {
    auto parts = [](const Value& v, Float& re, Float& im) {
        if (v.GetType() == Value::kReal) {
            re = v.m_fValue;
            im = Float(0);
        } else if (v.GetType() == Value::kComplex) {
            re = v.m_fRe;
            im = v.m_fIm;
        } else {
            throw Error();
        }
    };
    Float ar, ai, c, d;
    parts(a, ar, ai);
    parts(b, c, d);
    if (!InRadixBand(ar, ai) || !InRadixBand(c, d)) return ScaledComplexQuotient(ar, ai, c, d);
    if (fmath::Abs(c) >= fmath::Abs(d)) {
        const Float r = d / c;
        const Float den = c + d * r;
        return ComplexValue(Quotient(ar + ai * r, den), Quotient(ai - ar * r, den));
    }
    const Float r = c / d;
    const Float den = c * r + d;
    return ComplexValue(Quotient(ar * r + ai, den), Quotient(ai * r - ar, den));
}

Value operator/(const Value& a, const Value& b) {
    if (IsZeroDivisor(b)) throw DivByZeroError();
    const unsigned long ka = a.GetType(), kb = b.GetType();
    if (ka == Value::kVector) ThrowUnexpected(kLineDivideVector);
    if (kb == Value::kVector) {
        ThrowUnexpected(ka == Value::kInteger ? kLineDivideIntegerByVector
                        : ka == Value::kReal  ? kLineDivideRealByVector
                                              : kLineDivideComplexByVector);
    }
    if (kb == Value::kComplex) return ComplexDivide(a.Convert(Value::kComplex), b);
    if (ka == Value::kInteger && kb == Value::kInteger) return RealValue(IntegerQuotient(a.m_nValue, b.m_nValue));
    const Float divisor = b.GetFloat();
    if (ka == Value::kComplex) return ComplexValue(Quotient(a.m_fRe, divisor), Quotient(a.m_fIm, divisor));
    return RealValue(Quotient(a.GetFloat(), divisor));
}

Value operator-(const Value& a) { return Negate(a); }

// ---- compound assignment and equality ---------------------------------------------

Value Value::operator+=(const Value& b) { return *this = *this + b; }
Value Value::operator-=(const Value& b) { return *this = *this - b; }
Value Value::operator*=(const Value& b) { return *this = *this * b; }
Value Value::operator/=(const Value& b) { return *this = *this / b; }

bool Value::operator==(const Value& b) const {
    if (m_nType > kVector || b.m_nType > kVector) throw DomainError(msgEqualSign);
    if (m_nType != b.m_nType) return false;
    switch (m_nType) {
    case kInteger: return m_nValue == b.m_nValue;
    case kReal: return m_fValue == b.m_fValue;
    case kComplex: return m_fRe == b.m_fRe && m_fIm == b.m_fIm;
    default: return *m_pVector == *b.m_pVector;
    }
}

// ---- order ---------------------------------------------------------------------------------

namespace {
// -1, 0 or 1; operands that are not real in value throw DomainError(id).
int Compare(const Value& a, const Value& b, unsigned id) {
    if (!a.IsReal() || !b.IsReal()) throw DomainError(id);
    if (a.GetType() == Value::kInteger && b.GetType() == Value::kInteger)
        return (a.m_nValue > b.m_nValue) - (a.m_nValue < b.m_nValue);
    const Float x = a.GetFloat(), y = b.GetFloat();
    return (x > y) - (x < y);
}
}  // namespace

bool operator<(const Value& a, const Value& b) { return Compare(a, b, msgLessSign) < 0; }
bool operator<=(const Value& a, const Value& b) { return Compare(a, b, msgLessEqualSign) <= 0; }
bool operator>(const Value& a, const Value& b) { return Compare(a, b, msgGreaterSign) > 0; }
bool operator>=(const Value& a, const Value& b) { return Compare(a, b, msgGreaterEqualSign) >= 0; }

// ---- evaluator operations -------------------------------------------------------------------

Value Negate(const Value& v) {
    switch (v.GetType()) {
    case Value::kInteger:
        if (v.m_nValue == INT64_MIN) return Widened(-fmath::FromInt(v.m_nValue));
        return Value(static_cast<long long>(-v.m_nValue));
    case Value::kReal: return RealValue(-v.m_fValue);
    case Value::kComplex: return ComplexValue(-v.m_fRe, -v.m_fIm);
    default: return v;
    }
}

Value BitNot(const Value& v) { return Value(static_cast<long long>(~IntegerOperand(v))); }

Value IntRemainder(const Value& a, const Value& b) {
    const std::int64_t x = IntegerOperand(a), y = IntegerOperand(b);
    if (y == 0) throw DivByZeroError();
    if (y == -1) return Value(0);   // also INT64_MIN % -1
    return Value(static_cast<long long>(x % y));
}

Value BitOr(const Value& a, const Value& b) {
    const std::int64_t x = IntegerOperand(a);
    return Value(static_cast<long long>(x | IntegerOperand(b)));
}

Value BitAnd(const Value& a, const Value& b) {
    const std::int64_t x = IntegerOperand(a);
    return Value(static_cast<long long>(x & IntegerOperand(b)));
}

Value BitXor(const Value& a, const Value& b) {
    const std::int64_t x = IntegerOperand(a);
    return Value(static_cast<long long>(x ^ IntegerOperand(b)));
}

Value ShiftLeft(const Value& a, const Value& b) {
    const std::uint64_t x = static_cast<std::uint64_t>(IntegerOperand(a));
    const unsigned count = static_cast<unsigned>(IntegerOperand(b) & 0xFF);
    return Value(static_cast<long long>(count >= 64 ? 0 : x << count));
}

Value ShiftRight(const Value& a, const Value& b) {
    const std::int64_t x = IntegerOperand(a);
    const unsigned count = static_cast<unsigned>(IntegerOperand(b) & 0xFF);
    if (count >= 64) return Value(x < 0 ? -1 : 0);
    return Value(static_cast<long long>(x >> count));
}

// ---- integer powers -------------------------------------------------------------------------

namespace {
// x^n, n >= 1, by squaring; every product is a rounded Value.
Value PowerBySquaring(Value base, std::uint64_t n) {
    Value result;
    bool haveResult = false;
    for (;;) {
        if (n & 1) {
            result = haveResult ? result * base : base;
            haveResult = true;
        }
        n >>= 1;
        if (n == 0) return result;
        base = base * base;
        CheckCancelled();
    }
}

#ifdef __SIZEOF_INT128__
// The exact number of a magnitude below 2^127: its digit words of 10^8.
Float FromUnsigned128(unsigned __int128 v, bool negative) {
    constexpr std::uint32_t kWordBase = 100000000;
    std::uint32_t words[5];   // 2^127 has 39 digits
    int count = 0;
    for (; v != 0; v /= kWordBase) words[count++] = static_cast<std::uint32_t>(v % kWordBase);
    std::uint32_t ordered[5];
    for (int i = 0; i < count; ++i) ordered[i] = words[count - 1 - i];
    return fmath::FromDigitWords(ordered, count, 8 * static_cast<std::int64_t>(count - 1), negative, -1);
}
#endif
}  // namespace

#ifdef __SIZEOF_INT128__
bool detail::PowerIn128Bits(std::int64_t b, std::uint64_t n, unsigned __int128& result) {
    const unsigned __int128 limit = static_cast<unsigned __int128>(1) << 127;
    unsigned __int128 base = b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
    unsigned __int128 r = 1;
    for (;;) {
        if (n & 1) {
            if (__builtin_mul_overflow(r, base, &r) || r > limit) return false;
        }
        n >>= 1;
        if (n == 0) break;
        if (__builtin_mul_overflow(base, base, &base) || base > limit) return false;
    }
    result = r;
    return true;
}
#endif

// The same steps as PowerBySquaring: where they fit, the same integer.
bool detail::PowerIn64Bits(std::int64_t b, std::uint64_t n, std::int64_t& result) {
    if (b >= -1 && b <= 1) {   // every step fits: the power at once
        result = b == -1 && (n & 1) == 0 ? 1 : b;
        return true;
    }
    bool haveResult = false;
    for (;;) {
        if (n & 1) {
            if (!haveResult) result = b;
            else if (__builtin_mul_overflow(result, b, &result)) return false;
            haveResult = true;
        }
        n >>= 1;
        if (n == 0) return true;
        if (__builtin_mul_overflow(b, b, &b)) return false;
    }
}

Value IntegerPower(const Value& x, std::int64_t n) {
    if (x.GetType() == Value::kVector) ThrowUnexpected(kLineMultiplyVector);
    if (n == 0) return Value(1);
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::int64_t small = 0;
    if (n > 0 && x.GetType() == Value::kInteger && detail::PowerIn64Bits(x.m_nValue, magnitude, small))
        return Value(static_cast<long long>(small));
#ifdef __SIZEOF_INT128__
    // Beyond 64 bits the squaring's steps are exact real products while they
    // stay far below 101 digits: in 128 bits they are the same real. (The
    // double's squaring rounds each step, and keeps that.)
    unsigned __int128 wide = 0;
    if (fmath::kExactProducts && n > 0 && x.GetType() == Value::kInteger &&
        detail::PowerIn128Bits(x.m_nValue, magnitude, wide)) {
        const bool negative = x.m_nValue < 0 && (magnitude & 1) != 0;
        return RealValue(FromUnsigned128(wide, negative));
    }
#endif
    if (n > 0) return PowerBySquaring(x, magnitude);
    if (IsZeroDivisor(x)) throw DivByZeroError();
    // A negative power of an integer is a real: the reciprocal of the real power.
    Value base = x.GetType() == Value::kInteger ? x.Convert(Value::kReal) : x;
    return Value(1) / PowerBySquaring(base, magnitude);
}

}  // namespace ZEL_CORE_NS
