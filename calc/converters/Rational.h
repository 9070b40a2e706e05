// An exact fraction of two arbitrary-precision integers, for conversion
// factors: products and reciprocals of exact unit sizes stay exact, so every
// path through a factor table gives the same factor.
#pragma once

#include "MAPM.h"

namespace Converters {

// Places of the decimal value of a factor or a converted result.
constexpr int kResultPlaces = 60;

class Rational {
public:
    Rational() = default;                      // 0: a missing factor
    Rational(const APCore::MAPM& num, const APCore::MAPM& den);
    // An exact decimal ("0.0254") or a product and quotient of decimals
    // ("231*0.0254*0.0254*0.0254", "1200/3937").
    static Rational FromText(const char* text);

    bool IsZero() const { return m_num.isZero(); }
    Rational Reciprocal() const { return Rational(m_den, m_num); }
    friend Rational operator*(const Rational& a, const Rational& b);
    friend Rational operator/(const Rational& a, const Rational& b);
    friend bool operator==(const Rational& a, const Rational& b);

    // x times this fraction; exact whenever the quotient terminates.
    APCore::MAPM Scale(const APCore::MAPM& x) const;
    APCore::MAPM Value() const { return Scale(APCore::MAPM(1)); }

private:
    APCore::MAPM m_num;
    APCore::MAPM m_den{1};
};

}  // namespace Converters
