// Internal: a complex number of two Floats at the kernels' working precision,
// for the complex kernels (a Value rounds every operation to 101 digits,
// which the kernels do not need). Every operation trims its result.
#pragma once

#include "CoreConfig.h"

#include "Values.h"
#include "specfun/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

struct Complex {
    Float re, im;

    Complex() : re(0), im(0) {}
    Complex(const Float& r) : re(r), im(0) {}   // NOLINT: reals are complex numbers
    Complex(const Float& r, const Float& i) : re(r), im(i) {}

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
// Smith's division; a zero divisor throws CannotBeEvaluatedError.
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
// z^w = exp(w ln z), principal; 0^w is 0 for Re w > 0.
Complex Pow(const Complex& z, const Complex& w);

// floor(log10 max(|re|, |im|)), within one of the modulus' exponent; a
// zero z gives kNoExponent. A cheap size for loops' stop tests.
constexpr int kNoExponent = -1000000000;
int LargerExponent(const Complex& z);

// Converged on the two parts (Value form of the stop test).
bool Converged(const Complex& term, const Complex& sum);

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
