// Value arithmetic, comparison and the integer operations of the evaluator.
// Integer results that leave the 64-bit range become reals (exact in the
// arbitrary-precision build) instead of wrapping.
#include "CoreConfig.h"

#include <cmath>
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

Value RealValue(const Float& x) {
#if ZEL_CORE_IS_AP
    return Value(x);
#else
    Value v;
    v = x;
    return v;
#endif
}

#if ZEL_CORE_IS_AP
// A result no one else holds is rounded in its own digits, not in a copy.
Value RealValue(Float&& x) {
    Value v;
    v.m_fValue = std::move(x).round(kValuePlaces);
    v.m_nType = Value::kReal;
    return v;
}
#endif

[[noreturn]] void ThrowBeyondRange(const char* op) {
    throw Error((std::string(op) + ": the result is beyond the range of numbers").c_str(), nullptr);
}

// Products and quotients of reals. Beyond the number's exponent range MAPM
// gives 0 (with a warning): that is an error here, never a result.
#if ZEL_CORE_IS_AP

// At the top exponent the operation runs a tenth the size, where it cannot
// overflow, and is scaled back once it is known to fit (exact: decimal).
const Float& Tenth() {
    static const Float tenth = fmath::KeptForProcess(Float("0.1"));
    return tenth;
}

Float ScaledBack(const Float& tenthSize, const char* op) {
    if (tenthSize.exponent() >= MAPM::kMaxExponent) ThrowBeyondRange(op);
    return tenthSize * Float(10);
}

Float Product(const Float& a, const Float& b) {
    const long long order = a.exponent() + static_cast<long long>(b.exponent());
    if (order > MAPM::kMaxExponent) ThrowBeyondRange("*");
    if (order == MAPM::kMaxExponent && !a.isZero() && !b.isZero()) return ScaledBack(a * Tenth() * b, "*");
    Float r = a * b;
    if (r.isZero() && !a.isZero() && !b.isZero() && order > 0) ThrowBeyondRange("*");
    return r;
}

Float Quotient(const Float& a, const Float& b) {
    const long long order = a.exponent() - static_cast<long long>(b.exponent());
    if (!a.isZero() && order > MAPM::kMaxExponent + 1) ThrowBeyondRange("/");
    if (!a.isZero() && !b.isZero() && order == MAPM::kMaxExponent + 1) return ScaledBack(a * Tenth() / b, "/");
    Float r = a / b;
    if (r.isZero() && !a.isZero() && order > 0) ThrowBeyondRange("/");
    return r;
}

// A sum passes the top exponent only from an operand at it.
bool AtTop(const Float& a, const Float& b) {
    return a.exponent() >= MAPM::kMaxExponent || b.exponent() >= MAPM::kMaxExponent;
}

Float Sum(const Float& a, const Float& b) {
    return AtTop(a, b) ? ScaledBack(a * Tenth() + b * Tenth(), "+") : a + b;
}

Float Difference(const Float& a, const Float& b) {
    return AtTop(a, b) ? ScaledBack(a * Tenth() - b * Tenth(), "-") : a - b;
}

// The quotient of two integers, as Quotient of the two made numbers.
Float IntegerQuotient(std::int64_t a, std::int64_t b) { return MAPM::quotientOfIntegers(a, b); }
#else
// Past its range a double becomes an infinity, and an infinity's sums and
// products with 0 not a number: either is an error here, never a result.
Float InRange(Float r, const char* op) {
    if (!std::isfinite(r)) ThrowBeyondRange(op);
    return r;
}
Float Product(const Float& a, const Float& b) { return InRange(a * b, "*"); }
Float IntegerQuotient(std::int64_t a, std::int64_t b) { return static_cast<double>(a) / static_cast<double>(b); }
Float Quotient(const Float& a, const Float& b) { return InRange(a / b, "/"); }
Float Sum(const Float& a, const Float& b) { return InRange(a + b, "+"); }
Float Difference(const Float& a, const Float& b) { return InRange(a - b, "-"); }
#endif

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
#if ZEL_CORE_IS_AP
    if (r.GetType() == Value::kReal && t.GetType() == Value::kReal && !AtTop(r.m_fValue, t.m_fValue)) {
        r.m_fValue.addRounded(t.m_fValue, kValuePlaces);
        return;
    }
#else
    if (r.GetType() == Value::kReal && t.GetType() == Value::kReal) {
        r.m_fValue = Sum(r.m_fValue, t.m_fValue);
        return;
    }
#endif
    r = r + t;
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

#if ZEL_CORE_IS_AP && defined(__SIZEOF_INT128__)
// The exact number of a magnitude below 2^127: its digit words of 10^8.
Float FromUnsigned128(unsigned __int128 v, bool negative) {
    constexpr std::uint32_t kWordBase = 100000000;
    std::uint32_t words[5];   // 2^127 has 39 digits
    int count = 0;
    for (; v != 0; v /= kWordBase) words[count++] = static_cast<std::uint32_t>(v % kWordBase);
    std::uint32_t ordered[5];
    for (int i = 0; i < count; ++i) ordered[i] = words[count - 1 - i];
    return MAPM::fromDigitWords(ordered, count, 8 * static_cast<std::int64_t>(count - 1), negative, -1);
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
#if ZEL_CORE_IS_AP && defined(__SIZEOF_INT128__)
    // Beyond 64 bits the squaring's steps are exact real products while they
    // stay far below 101 digits: in 128 bits they are the same real.
    unsigned __int128 wide = 0;
    if (n > 0 && x.GetType() == Value::kInteger && detail::PowerIn128Bits(x.m_nValue, magnitude, wide)) {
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
