// Internal: the kernels' one complex type, a pair of Floats (a Value rounds
// every operation to 101 digits, which the kernels do not need). The
// operators and the functions without a digit count round their results to
// the working digits; the same names with a digit count (Rnd, Mul, Add, Sub,
// Div, Exp, Ln, Pow, Sqrt, ... at `digits`) round to it, for a step that
// needs other digits than its pass's, as the real ones of WorkingNumber.h
// do, so that one template serves Float and Complex.
#pragma once

#include "CoreConfig.h"

#include <algorithm>
#include <type_traits>

#include "Values.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

struct Complex {
    Float re, im;

    Complex() : re(), im() {}
    Complex(const Float& r) : re(r), im() {}   // NOLINT: reals are complex numbers
    Complex(const Float& r, const Float& i) : re(r), im(i) {}
    // An integer (a template: a plain int constructor would take 2.5 where
    // the number converts from double by a user conversion).
    template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
    Complex(I n) : re(n), im() {}   // NOLINT: integers are complex numbers

    // An integer, real or complex Value (a vector throws CannotBeEvaluatedError).
    static Complex Of(const Value& v);
    // A real Value when the imaginary part is zero, else a complex one.
    Value ToValue() const;

    bool IsReal() const;
    bool IsZero() const;
};

// The operations below trim already; this lets templates trim both kinds.
inline const Complex& Trimmed(const Complex& z) { return z; }

Complex operator+(const Complex& a, const Complex& b);
Complex operator-(const Complex& a, const Complex& b);
Complex operator-(const Complex& a);
Complex operator*(const Complex& a, const Complex& b);
Complex operator*(const Complex& a, const Float& b);
// The division at a digit count (below) at the working digits; a zero
// divisor throws CannotBeEvaluatedError.
Complex operator/(const Complex& a, const Complex& b);
Complex operator/(const Complex& a, const Float& b);
inline Complex& operator+=(Complex& a, const Complex& b) { return a = a + b; }
inline Complex& operator-=(Complex& a, const Complex& b) { return a = a - b; }
inline Complex& operator*=(Complex& a, const Complex& b) { return a = a * b; }

// The working number's two-operand spellings on complex numbers.
inline Complex Mul(const Complex& a, const Complex& b) { return a * b; }
inline Complex Mul(const Complex& a, const Float& b) { return a * b; }
inline Complex Div(const Complex& a, const Complex& b) { return a / b; }
inline Complex Add(const Complex& a, const Complex& b) { return a + b; }
inline Complex Sub(const Complex& a, const Complex& b) { return a - b; }

Float Abs(const Complex& z);
// Principal argument in (-pi, pi].
Float Arg(const Complex& z);
Complex Exp(const Complex& z);
// Principal logarithm; zero throws.
Complex Ln(const Complex& z);
// sin(pi z), the real part of z reduced exactly.
Complex SinPi(const Complex& z);
Complex CosPi(const Complex& z);
// z^w = exp(w ln z), principal; 0^w is 0 for Re w > 0. A negative real
// base with a real exponent takes cos(pi w) and sin(pi w) exactly reduced;
// beside the negative axis the multiple of pi in w arg z is split off
// exactly, so a part of the power far below the other keeps its digits.
Complex Pow(const Complex& z, const Complex& w);

// floor(log10 max(|re|, |im|)), within one of the modulus' exponent; a
// zero z gives kNoExponent. A cheap size for loops' stop tests.
constexpr int kNoExponent = -1000000000;
int LargerExponent(const Complex& z);

// Converged on the two parts (Value form of the stop test).
bool Converged(const Complex& term, const Complex& sum);

// ---- operations at a digit count ---------------------------------------------------------
// The real ones' spellings (WorkingNumber.h) on complex numbers, for templates
// over both: each part rounded to `digits` (the double build ignores them).
inline Complex Rnd(const Complex& a, int d) { return Complex(Rnd(a.re, d), Rnd(a.im, d)); }
inline Complex Add(const Complex& a, const Complex& b, int d) {
    return Complex(Rnd(a.re + b.re, d), Rnd(a.im + b.im, d));
}
inline Complex Sub(const Complex& a, const Complex& b, int d) {
    return Complex(Rnd(a.re - b.re, d), Rnd(a.im - b.im, d));
}
inline Complex Mul(const Complex& a, const Complex& b, int d) {
    if (fmath::IsZero(a.im) && fmath::IsZero(b.im)) return Complex(Rnd(a.re * b.re, d));
    return Complex(Rnd(a.re * b.re - a.im * b.im, d), Rnd(a.re * b.im + a.im * b.re, d));
}
inline Complex Mul(const Complex& a, const Float& b, int d) { return Complex(Rnd(a.re * b, d), Rnd(a.im * b, d)); }
// Exact where the number is (short operands).
inline Complex MulX(const Complex& a, const Complex& b) {
    if (fmath::IsZero(a.im) && fmath::IsZero(b.im)) return Complex(a.re * b.re);
    return Complex(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re);
}
inline Complex AddX(const Complex& a, const Complex& b) { return Complex(a.re + b.re, a.im + b.im); }
Complex Div(const Complex& a, const Complex& b, int d);   // b != 0
inline Complex Div(const Complex& a, const Float& b, int d) {   // b != 0
    if (fmath::IsZero(a.im)) return Complex(Div(a.re, b, d));
    return Complex(Div(a.re, b, d), Div(a.im, b, d));
}
inline bool IsZeroN(const Complex& x) { return fmath::IsZero(x.re) && fmath::IsZero(x.im); }
inline Float Re(const Complex& x) { return x.re; }
inline bool IsRealN(const Complex& x) { return fmath::IsZero(x.im); }
inline Complex Conj(const Complex& x) { return Complex(x.re, -x.im); }
inline int Magnitude(const Complex& x) { return std::max(Magnitude(x.re), Magnitude(x.im)); }

// The loss meter on complex numbers, part by part (each part is shown in
// its own form, so each keeps its own digits): a part of the piece against
// the same part of the result; a zero part of the piece records nothing.
inline void RecordLoss(const Complex& piece, const Complex& result) {
    if constexpr (kArbitraryPrecision) {
        RecordLossOf(piece.re, result.re, WorkDigits());
        RecordLossOf(piece.im, result.im, WorkDigits());
    }
}

// Principal values at `digits`.
Float Abs(const Complex& z, int digits);
Float Arg(const Complex& z, int digits);                      // (-pi, pi]
Complex Exp(const Complex& z, int digits);
Complex Ln(const Complex& z, int digits);                     // z != 0
Complex Pow(const Complex& z, const Complex& w, int digits);  // z^w = exp(w ln z); 0^w = 0
Complex Sqrt(const Complex& z, int digits);
// e^(i pi a) for a complex a.
Complex ExpIPi(const Complex& a, int digits);
inline Complex ExpIPi(const Complex& a) { return ExpIPi(a, WorkDigits()); }
// c e^x, its size judged first (see the real one in WorkingNumber.h).
Complex ScaledExp(const Complex& c, const Complex& x, int digits);
inline Complex ScaledExp(const Complex& c, const Complex& x) { return ScaledExp(c, x, WorkDigits()); }

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
