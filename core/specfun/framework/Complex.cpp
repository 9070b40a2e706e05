// Complex arithmetic and elementary functions at the working precision.
#include "specfun/framework/Complex.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

Complex Complex::Of(const Value& v) {
    switch (v.GetType()) {
    case Value::kInteger:
    case Value::kReal: return Complex(v.GetFloat());
    case Value::kComplex: return Complex(v.m_fRe, v.m_fIm);
    default: throw CannotBeEvaluatedError();
    }
}

Value Complex::ToValue() const { return Value(re, im, false); }

bool Complex::IsReal() const { return fmath::IsZero(im); }
bool Complex::IsZero() const { return fmath::IsZero(re) && fmath::IsZero(im); }

Complex operator+(const Complex& a, const Complex& b) { return {Trimmed(a.re + b.re), Trimmed(a.im + b.im)}; }
Complex operator-(const Complex& a, const Complex& b) { return {Trimmed(a.re - b.re), Trimmed(a.im - b.im)}; }
Complex operator-(const Complex& a) { return {-a.re, -a.im}; }

Complex operator*(const Complex& a, const Complex& b) {
    return {Trimmed(a.re * b.re - a.im * b.im), Trimmed(a.re * b.im + a.im * b.re)};
}

Complex operator*(const Complex& a, const Float& b) { return {Trimmed(a.re * b), Trimmed(a.im * b)}; }

// The same division as at a digit count, at the working digits.
Complex operator/(const Complex& a, const Complex& b) {
    if (b.IsZero()) throw CannotBeEvaluatedError();
    return Div(a, b, WorkDigits());
}

Complex operator/(const Complex& a, const Float& b) {
    if (fmath::IsZero(b)) throw CannotBeEvaluatedError();
    return Div(a, b, WorkDigits());
}

// The functions without a digit count are those at a digit count at the
// working digits. The double build keeps its own scaled modulus and
// exp(w ln z) for them (results at exact points rely on their last place).

Float Abs(const Complex& z) {
    if constexpr (kArbitraryPrecision) return Abs(z, WorkDigits());
    const Float a = fmath::Abs(z.re), b = fmath::Abs(z.im);
    if (fmath::IsZero(a)) return b;
    if (fmath::IsZero(b)) return a;
    const Float& larger = a > b ? a : b;
    const Float& smaller = a > b ? b : a;
    const Float r = Div(smaller, larger);
    return larger * Sqrt(Float(1) + r * r);
}

Float Arg(const Complex& z) {
    if (fmath::IsZero(z.im)) return fmath::Sign(z.re) < 0 ? Pi() : Float(0);
    return Atan2W(z.im, z.re, WorkDigits());
}

Complex Exp(const Complex& z) {
    const Float r = Exp(z.re);
    if (fmath::IsZero(z.im)) return Complex(r);
    Float s, c;
    SinCosW(z.im, s, c, WorkDigits());
    return {Trimmed(r * c), Trimmed(r * s)};
}

Complex Ln(const Complex& z) {
    if (z.IsZero()) throw CannotBeEvaluatedError();
    if constexpr (kArbitraryPrecision) return Ln(z, WorkDigits());
    // The double's own modulus keeps the squares from overflowing.
    return {LnModulus(Value(z.re, z.im, false)), Arg(z)};
}

Complex SinPi(const Complex& z) {
    if (fmath::IsZero(z.im)) return Complex(SpecFunctions::SinPi(z.re));
    // sin(pi x) cosh(pi y) + i cos(pi x) sinh(pi y).
    const Float y = Trimmed(Pi() * z.im);
    const Float ey = Exp(y);
    const Float eyInverse = Exp(-y);
    const Float coshY = Trimmed((ey + eyInverse) * g_Half);
    const Float sinhY = fmath::Abs(y) < g_Half ? Trimmed(fmath::SinH(y)) : Trimmed((ey - eyInverse) * g_Half);
    return {Trimmed(SpecFunctions::SinPi(z.re) * coshY), Trimmed(SpecFunctions::CosPi(z.re) * sinhY)};
}

Complex CosPi(const Complex& z) {
    return SinPi(Complex(z.re + g_Half, z.im));
}

namespace {

// Orders by which |Im z| lies below a negative Re z before arg z is split.
constexpr int kBesideCutOrders = 8;

bool BesideCut(const Complex& z) {
    if (!(z.re < Float(0))) return false;
    return fmath::IsZero(z.im) || Magnitude(z.re) - Magnitude(z.im) >= kBesideCutOrders;
}

// z^w beside the negative axis: arg z = s pi + delta (s the side), so
//   w ln z = (c L - d (s pi + delta)) + i (pi c s + (c delta + d L)),
// w = c + i d, L = ln |z|. The multiple of pi is split off exactly as
// i^k e^(i pi f), k = round(2 c s), |f| <= 1/4, so each part of the power
// keeps its own digits (and vanishes exactly at a half-integral c).
Complex PowBesideCut(const Complex& z, const Complex& w, int d) {
    // The exponents reach |w| ln|z| and |w| pi: carry their digits.
    const int dd = d + 4 + std::max({0, Magnitude(w.re), Magnitude(w.im), Magnitude(z.re)});
    const Float side(z.im < Float(0) ? -1 : 1);
    const Float delta = fmath::IsZero(z.im) ? Float(0) : -Atan2W(z.im, -z.re, dd);
    const Float lnModulus = Ln(Abs(z, dd), dd);
    const Float twice = (w.re + w.re) * side;
    const Float k = Floor(twice + g_Half);
    const Float f = (twice - k) * g_Half;
    Float angle = w.re * delta + w.im * lnModulus;
    if (!fmath::IsZero(f)) angle = angle + PiW(dd) * f;
    Float logModulus = w.re * lnModulus;
    if (!fmath::IsZero(w.im)) logModulus = logModulus - w.im * (side * PiW(dd) + delta);
    Float s(0), c(1);
    if (!fmath::IsZero(angle)) SinCosW(Rnd(angle, dd), s, c, dd);
    // e^(i pi k / 2) = i^k.
    const int quarter = static_cast<int>(fmath::ToDouble(k - Float(4) * Floor(k * g_Half * g_Half)));
    Complex unit;
    switch (quarter) {
    case 0: unit = Complex(c, s); break;
    case 1: unit = Complex(-s, c); break;
    case 2: unit = Complex(-c, -s); break;
    default: unit = Complex(s, -c); break;
    }
    return ScaledExp(unit, Complex(Rnd(logModulus, dd)), d);
}

}  // namespace

Complex Pow(const Complex& z, const Complex& w) {
    if (z.IsZero()) {
        if (fmath::Sign(w.re) > 0) return Complex();
        throw CannotBeEvaluatedError();
    }
    // A negative real base and a real exponent: |z|^w e^(i pi w), whose
    // parts are exact where they vanish (a half-integral or integral w).
    if (z.IsReal() && w.IsReal() && IsNegative(z.re)) {
        const Float magnitude = Exp(Trimmed(w.re * Ln(-z.re)));
        return {Trimmed(magnitude * SpecFunctions::CosPi(w.re)), Trimmed(magnitude * SpecFunctions::SinPi(w.re))};
    }
    if (BesideCut(z)) return PowBesideCut(z, w, WorkDigits());
    if constexpr (kArbitraryPrecision) return Pow(z, w, WorkDigits());
    return Exp(w * Ln(z));
}

int LargerExponent(const Complex& z) {
    const int re = fmath::IsZero(z.re) ? kNoExponent : DecimalExponent(z.re);
    const int im = fmath::IsZero(z.im) ? kNoExponent : DecimalExponent(z.im);
    return re > im ? re : im;
}

bool Converged(const Complex& term, const Complex& sum) {
    return Converged(term.re, sum.re) && Converged(term.im, sum.im);
}

// ---- operations at a digit count ---------------------------------------------------------

Complex Div(const Complex& a, const Complex& b, int d) {
    if (fmath::IsZero(b.im)) {
        if (fmath::IsZero(a.im)) return Complex(Div(a.re, b.re, d));
        return Complex(Div(a.re, b.re, d), Div(a.im, b.re, d));
    }
    if constexpr (kExactProducts) {
        // a conj(b) / |b|^2, formed whole.
        const Float den = b.re * b.re + b.im * b.im;
        return Complex(Div(a.re * b.re + a.im * b.im, den, d), Div(a.im * b.re - a.re * b.im, den, d));
    }
    // Smith's division keeps the double's intermediate products in range.
    if (fmath::Abs(b.re) >= fmath::Abs(b.im)) {
        const Float r = Div(b.im, b.re, d), den = b.re + b.im * r;
        return Complex(Div(a.re + a.im * r, den, d), Div(a.im - a.re * r, den, d));
    }
    const Float r = Div(b.re, b.im, d), den = b.re * r + b.im;
    return Complex(Div(a.re * r + a.im, den, d), Div(a.im * r - a.re, den, d));
}

Float Abs(const Complex& z, int d) {
    if (fmath::IsZero(z.im)) return fmath::Abs(z.re);
    if (fmath::IsZero(z.re)) return fmath::Abs(z.im);
    return HypotW(z.re, z.im, d);
}

Float Arg(const Complex& z, int d) {
    if (fmath::IsZero(z.im) && !fmath::IsZero(z.re)) return z.re > Float(0) ? Float(0) : PiW(d);
    return Atan2W(z.im, z.re, d);
}

Complex Exp(const Complex& z, int d) {
    const Float m = Exp(z.re, d);
    if (fmath::IsZero(z.im)) return Complex(m);
    Float s, c;
    SinCosW(z.im, s, c, d);
    return Complex(Rnd(m * c, d), Rnd(m * s, d));
}

Complex ScaledExp(const Complex& c, const Complex& x, int d) { return ScaledExpOf(c, x, d); }

Complex Ln(const Complex& z, int d) {
    if (fmath::IsZero(z.im) && z.re > Float(0)) return Complex(Ln(z.re, d));
    // ln |z| from |z|^2, exact in the decimal number; the double's hypot
    // keeps the squares in range.
    const Float lnMod = kExactProducts ? Rnd(Ln(z.re * z.re + z.im * z.im, d + 2) / Float(2), d)
                                            : Ln(HypotW(z.re, z.im, d), d);
    return Complex(lnMod, Arg(z, d));
}

Complex Pow(const Complex& z, const Complex& w, int d) {
    if (IsZeroN(w)) return Complex(1);
    if (IsZeroN(z)) return Complex(0);
    if (IsRealN(z) && IsRealN(w) && z.re > Float(0)) return Complex(Pow(z.re, w.re, d));
    if (BesideCut(z)) return PowBesideCut(z, w, d);
    // The logarithm's error is multiplied by |w|: carry a few more digits.
    const int extra = std::max(0, Magnitude(w) + 2);
    return ScaledExp(Complex(1), Mul(w, Ln(z, d + extra), d + extra), d);
}

Complex Sqrt(const Complex& z, int d) {
    if (IsZeroN(z)) return Complex(0);
    if (IsRealN(z)) {
        if (z.re > Float(0)) return Complex(Sqrt(z.re, d));
        return Complex(Float(0), Sqrt(-z.re, d));
    }
    // sqrt((|z| + |re|) / 2) on the larger part, the other by division.
    const Float m = Abs(z, d + 2);
    const Float t = Sqrt(Rnd((m + fmath::Abs(z.re)) / Float(2), d + 2), d + 2);
    const Float u = Div(fmath::Abs(z.im), Rnd(t * Float(2), d + 2), d + 2);
    if (z.re >= Float(0)) return Complex(Rnd(t, d), Rnd(z.im < Float(0) ? -u : u, d));
    return Complex(Rnd(u, d), Rnd(z.im < Float(0) ? -t : t, d));
}

Complex ExpIPi(const Complex& a, int d) {
    const Float pi = PiW(d + 4);
    return ScaledExp(Complex(1), Complex(Rnd(-a.im * pi, d + 2), Rnd(a.re * pi, d + 2)), d);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
