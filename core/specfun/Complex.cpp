// Complex arithmetic and elementary functions at the working precision.
#include "specfun/Complex.h"

#include <cmath>

#include "Constants.h"
#include "FloatHelpers.h"
#include "NumberTraits.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

// Integers and reals become a complex number with zero imaginary part. A complex Value keeps both
// parts. Every other type throws.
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
// Negation only flips signs, so nothing needs trimming.
Complex operator-(const Complex& a) { return {-a.re, -a.im}; }

Complex operator*(const Complex& a, const Complex& b) {
    return {Trimmed(a.re * b.re - a.im * b.im), Trimmed(a.re * b.im + a.im * b.re)};
}

Complex operator*(const Complex& a, const Float& b) { return {Trimmed(a.re * b), Trimmed(a.im * b)}; }

// Smith's division scales by the ratio of the smaller to the larger part of b, so |r| <= 1 and
// |b|^2 is never formed. For example, a = 1 and b = 2 + i give r = 0.5 and d = 2.5. The result is
// then (1/2.5, -0.5/2.5) = 0.4 - 0.2i, which matches (2 - i)/5. A real divisor takes the simpler
// real path.
Complex operator/(const Complex& a, const Complex& b) {
    if (b.IsZero()) throw CannotBeEvaluatedError();
    if (fmath::IsZero(b.im)) return a / b.re;
    if (fmath::Abs(b.re) >= fmath::Abs(b.im)) {
        const Float r = Quotient(b.im, b.re);
        const Float d = Trimmed(b.re + b.im * r);
        return {Quotient((a.re + a.im * r), d), Quotient((a.im - a.re * r), d)};
    }
    const Float r = Quotient(b.re, b.im);
    const Float d = Trimmed(b.re * r + b.im);
    return {Quotient((a.re * r + a.im), d), Quotient((a.im * r - a.re), d)};
}

Complex operator/(const Complex& a, const Float& b) {
    if (fmath::IsZero(b)) throw CannotBeEvaluatedError();
    return {Quotient(a.re, b), Quotient(a.im, b)};
}

// The modulus is computed as larger * sqrt(1 + r^2) with r = smaller/larger, which avoids squaring
// large parts. For 3 + 4i: r = 0.75, sqrt(1.5625) = 1.25, and 4 * 1.25 = 5. An axis value returns
// the other part's magnitude directly.
Float Abs(const Complex& z) {
    const Float a = fmath::Abs(z.re), b = fmath::Abs(z.im);
    if (fmath::IsZero(a)) return b;
    if (fmath::IsZero(b)) return a;
    const Float& larger = a > b ? a : b;
    const Float& smaller = a > b ? b : a;
    const Float r = Quotient(smaller, larger);
    return Trimmed(larger * WorkSqrt(Float(1) + r * r));
}

Float Arg(const Complex& z) {
    // On the real axis, negative numbers give pi and zero or positive ones give 0, so the range
    // stays (-pi, pi].
    if (fmath::IsZero(z.im)) return fmath::Sign(z.re) < 0 ? Float(g_Pi) : Float(0);
#if ZEL_CORE_IS_AP
    return z.im.atan2(z.re, kWorkPlaces);
#else
    return std::atan2(z.im, z.re);
#endif
}

namespace {
void WorkSinCos(const Float& x, Float& s, Float& c) {
#if ZEL_CORE_IS_AP
    // AP angles whose exponent exceeds the number's trig limit throw instead of being reduced.
    if (x.exponent() > MAPM::kMaxTrigExponent) throw CannotBeEvaluatedError();
    x.sincos(s, c, kWorkPlaces);
#else
    s = std::sin(x);
    c = std::cos(x);
#endif
}
}  // namespace

Complex Exp(const Complex& z) {
    const Float r = WorkExp(z.re);
    if (fmath::IsZero(z.im)) return Complex(r);
    Float s, c;
    WorkSinCos(z.im, s, c);
    return {Trimmed(r * c), Trimmed(r * s)};
}

namespace {
// ln |z|, z not 0, at the working digits.
Float LnAbs(const Complex& z) {
#if ZEL_CORE_IS_AP
    // On an axis, the log of the single nonzero part's magnitude avoids squaring it.
    if (fmath::IsZero(z.im)) return WorkLn(fmath::Abs(z.re));
    if (fmath::IsZero(z.re)) return WorkLn(fmath::Abs(z.im));
    // The number's exponent range holds the squares.
    return Trimmed(WorkLn(Trimmed(z.re * z.re + z.im * z.im)) * Float(0.5));
#else
    return LnModulus(Value(z.re, z.im, false));
#endif
}
}  // namespace

Complex Ln(const Complex& z) {
    if (z.IsZero()) throw CannotBeEvaluatedError();
    return {LnAbs(z), Arg(z)};
}

Complex SinPi(const Complex& z) {
    if (fmath::IsZero(z.im)) return Complex(SpecFunctions::SinPi(z.re));
    // sin(pi x) cosh(pi y) + i cos(pi x) sinh(pi y).
    const Float y = Trimmed(g_Pi * z.im);
    const Float ey = WorkExp(y);
    const Float eyInverse = WorkExp(-y);
    const Float half(0.5);
    const Float coshY = Trimmed((ey + eyInverse) * half);
    const Float sinhY = fmath::Abs(y) < Float(0.5) ? Trimmed(fmath::SinH(y)) : Trimmed((ey - eyInverse) * half);
    return {Trimmed(SpecFunctions::SinPi(z.re) * coshY), Trimmed(SpecFunctions::CosPi(z.re) * sinhY)};
}

Complex CosPi(const Complex& z) {
    const Float half(0.5);
    // This uses cos(pi z) = sin(pi (z + 1/2)); the real part is shifted by one half and then
    // reduced exactly by SinPi.
    return SinPi(Complex(z.re + half, z.im));
}

Complex Pow(const Complex& z, const Complex& w) {
    if (z.IsZero()) {
        if (fmath::Sign(w.re) > 0) return Complex();
        throw CannotBeEvaluatedError();
    }
    return Exp(w * Ln(z));
}

// A zero part counts as kNoExponent, so the other part decides, and an all-zero z returns
// kNoExponent. For example, 250 + 0.03i gives max(2, -2) = 2.
int LargerExponent(const Complex& z) {
    const int re = fmath::IsZero(z.re) ? kNoExponent : DecimalExponent(z.re);
    const int im = fmath::IsZero(z.im) ? kNoExponent : DecimalExponent(z.im);
    return re > im ? re : im;
}

bool Converged(const Complex& term, const Complex& sum) {
    // Both the real and the imaginary parts must pass the real stop test.
    return Converged(term.re, sum.re) && Converged(term.im, sum.im);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
