/*
 * Exact fractions kept in lowest terms with a positive denominator, built from decimal text; a
 * zero numerator stands for a missing factor.
 */
#include "Rational.h"

#include <cstring>
#include <string>

using APCore::MAPM;

namespace Converters {
namespace {

MAPM Gcd(MAPM a, MAPM b) {
    a = a.abs();
    b = b.abs();
    while (!b.isZero()) {
        MAPM r = a.rem(b);
        a = b;
        b = r;
    }
    return a;
}

// An exact decimal as an integer over a power of ten.
Rational DecimalFraction(const std::string& text) {
    MAPM num(text.c_str());
    MAPM den(1);
    // Shifts digits until the number is whole: "0.0254" becomes 254/10000, which the constructor
    // reduces to 127/5000.
    while (!num.is_integer()) {
        num *= 10;
        den *= 10;
    }
    return Rational(num, den);
}

}  // namespace

Rational::Rational(const MAPM& num, const MAPM& den) {
    // A zero denominator also yields 0, so the reciprocal of a missing factor stays missing.
    if (num.isZero() || den.isZero()) return;   // stays 0 (missing)
    MAPM g = Gcd(num, den);
    m_num = num.integer_divide(g);
    m_den = den.integer_divide(g);
    if (m_den.sign() < 0) {
        m_num = -m_num;
        m_den = -m_den;
    }
}

Rational Rational::FromText(const char* text) {
    Rational result(1, 1);
    char op = '*';
    const char* p = text;
    while (*p) {
        std::size_t len = std::strcspn(p, "*/");
        Rational term = DecimalFraction(std::string(p, len));
        // No precedence: "1200/3937" is 1 × 1200 / 3937, with terms applied strictly left to
        // right.
        result = op == '*' ? result * term : result / term;
        p += len;
        if (*p) op = *p++;
    }
    return result;
}

Rational operator*(const Rational& a, const Rational& b) {
    return Rational(a.m_num * b.m_num, a.m_den * b.m_den);
}

Rational operator/(const Rational& a, const Rational& b) {
    return Rational(a.m_num * b.m_den, a.m_den * b.m_num);
}

bool operator==(const Rational& a, const Rational& b) {
    return a.m_num == b.m_num && a.m_den == b.m_den;
}

MAPM Rational::Scale(const MAPM& x) const {
    MAPM product = x * m_num;
    // A whole-number fraction skips the division, so the product stays exact at any size.
    return m_den == MAPM(1) ? product : product.divide(m_den, kResultPlaces);
}

}  // namespace Converters
