// The Value operations that the decimal number's interface makes its own
// (ValueBinary.cpp holds the double's): construction from the number, and
// the operations of two reals checked against the exponent range, where
// MAPM would give 0 with a warning.
#include "CoreConfig.h"

#include "NumberTraits.h"
#include "ValueInternals.h"
#include "Values.h"

namespace ZEL_CORE_NS {

using namespace detail;

Value::Value(const Float& x) : m_nValue(0), m_fValue(x), m_pVector(nullptr), m_nType(kReal) {
    RoundParts(m_fValue);
}

Value::Value(const Float& a, const Float& b, bool polar) : Value() {
    if (polar) {
        Float s, c;
        fmath::SinCos(b, s, c);
        Set(a * c, a * s);
    } else {
        Set(a, b);
    }
}

namespace {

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

// A sum passes the top exponent only from an operand at it.
bool AtTop(const Float& a, const Float& b) {
    return a.exponent() >= MAPM::kMaxExponent || b.exponent() >= MAPM::kMaxExponent;
}

}  // namespace

Float detail::Product(const Float& a, const Float& b) {
    const long long order = a.exponent() + static_cast<long long>(b.exponent());
    if (order > MAPM::kMaxExponent) ThrowBeyondRange("*");
    if (order == MAPM::kMaxExponent && !a.isZero() && !b.isZero()) return ScaledBack(a * Tenth() * b, "*");
    Float r = a * b;
    if (r.isZero() && !a.isZero() && !b.isZero() && order > 0) ThrowBeyondRange("*");
    return r;
}

Float detail::Quotient(const Float& a, const Float& b) {
    const long long order = a.exponent() - static_cast<long long>(b.exponent());
    if (!a.isZero() && order > MAPM::kMaxExponent + 1) ThrowBeyondRange("/");
    if (!a.isZero() && !b.isZero() && order == MAPM::kMaxExponent + 1) return ScaledBack(a * Tenth() / b, "/");
    Float r = a / b;
    if (r.isZero() && !a.isZero() && order > 0) ThrowBeyondRange("/");
    return r;
}

Float detail::Sum(const Float& a, const Float& b) {
    return AtTop(a, b) ? ScaledBack(a * Tenth() + b * Tenth(), "+") : a + b;
}

Float detail::Difference(const Float& a, const Float& b) {
    return AtTop(a, b) ? ScaledBack(a * Tenth() - b * Tenth(), "-") : a - b;
}

// The quotient of two integers, as Quotient of the two made numbers.
Float detail::IntegerQuotient(std::int64_t a, std::int64_t b) { return MAPM::quotientOfIntegers(a, b); }

void detail::AddToReal(Float& r, const Float& t) {
    if (AtTop(r, t)) {
        r = fmath::RoundedToValueDigits(Sum(r, t));
        return;
    }
    r.addRounded(t, kValuePlaces);
}

}  // namespace ZEL_CORE_NS
