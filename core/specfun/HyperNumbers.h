// Internal to the hypergeometric kernels: arithmetic at a chosen working
// precision on reals (Float) and on complex numbers (Cx, a pair of Floats),
// so that one template serves both. In the arbitrary-precision build every
// product, sum and quotient is rounded to `digits` significant digits (the
// kernels raise `digits` where a sum cancels); in the double build the
// digits are ignored and the operations are the machine's.
#pragma once

#include "CoreConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Errors.h"
#include "NumberTraits.h"
#include "Values.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace hyper {

#if ZEL_CORE_IS_AP
// Relative size of the last term a series keeps (10^-kTargetDigits) and the
// digits carried beyond it; results are good to about 30 digits.
constexpr int kTargetDigits = 34;
constexpr int kGuardDigits = 8;
// The most a sum may cancel: the number keeps at most MAPM::kMaxDigits.
constexpr int kMaxWorkDigits = MAPM::kMaxDigits - 4;
#else
constexpr int kTargetDigits = 17;
constexpr int kGuardDigits = 0;
constexpr int kMaxWorkDigits = 17;
#endif
constexpr int kStartDigits = kTargetDigits + kGuardDigits;
// Digits two combined terms may cancel before a kernel takes another way.
constexpr int kAllowedLoss = ZEL_CORE_IS_AP ? kGuardDigits - 3 : 3;
// Decimal exponent standing for zero.
constexpr int kZeroMagnitude = INT_MIN / 4;

// A result whose size lies beyond the number's exponent range: no value,
// and the entry points say why.
class ResultBeyondRange : public CannotBeEvaluatedError {
public:
    ResultBeyondRange() noexcept {}
};

// ---- reals --------------------------------------------------------------------------
#if ZEL_CORE_IS_AP
inline Float Rnd(const Float& x, int digits) { return x.round(digits - 1); }
inline Float Quo(const Float& a, const Float& b, int digits) { return a.divide(b, digits - 1); }
inline Float ExpW(const Float& x, int digits) { return x.exp(digits - 1); }
inline Float LnW(const Float& x, int digits) { return x.log(digits - 1); }
inline Float SqrtW(const Float& x, int digits) { return x.sqrt(digits - 1); }
inline void SinCosW(const Float& x, Float& s, Float& c, int digits) {
    fmath::ReducibleAngle(x).sincos(s, c, digits - 1);
}
inline Float Atan2W(const Float& y, const Float& x, int digits) { return y.atan2(x, digits - 1); }
inline int Magnitude(const Float& x) { return x.isZero() ? kZeroMagnitude : x.exponent(); }
inline const Float& Pi() { return MAPM::pi(); }
#else
inline Float Rnd(const Float& x, int) { return x; }
inline Float Quo(const Float& a, const Float& b, int) { return a / b; }
inline Float ExpW(const Float& x, int) { return std::exp(x); }
inline Float LnW(const Float& x, int) { return std::log(x); }
inline Float SqrtW(const Float& x, int) { return std::sqrt(x); }
inline void SinCosW(const Float& x, Float& s, Float& c, int) { s = std::sin(x); c = std::cos(x); }
inline Float Atan2W(const Float& y, const Float& x, int) { return std::atan2(y, x); }
inline int Magnitude(const Float& x) {
    if (x == 0 || !std::isfinite(x)) return x == 0 ? kZeroMagnitude : INT_MAX / 4;
    return static_cast<int>(std::floor(std::log10(std::fabs(x))));
}
inline Float Pi() { return 3.14159265358979323846; }
#endif

inline Float Mul(const Float& a, const Float& b, int digits) { return Rnd(a * b, digits); }
// Exact where the number is (short operands: parameters plus an index).
inline Float MulX(const Float& a, const Float& b) { return a * b; }
inline Float AddX(const Float& a, const Float& b) { return a + b; }
inline Float Add(const Float& a, const Float& b, int digits) { return Rnd(a + b, digits); }
inline Float Sub(const Float& a, const Float& b, int digits) { return Rnd(a - b, digits); }
inline Float Div(const Float& a, const Float& b, int digits) { return Quo(a, b, digits); }
inline bool IsZeroN(const Float& x) { return fmath::IsZero(x); }
inline Float Re(const Float& x) { return x; }
inline bool IsRealN(const Float&) { return true; }
inline Float Conj(const Float& x) { return x; }

// ---- complex numbers ------------------------------------------------------------------
struct Cx {
    Float re{}, im{};
    Cx() = default;
    Cx(const Float& r) : re(r) {}  // NOLINT: a real is a complex number
    Cx(const Float& r, const Float& i) : re(r), im(i) {}
    Cx(int n) : re(n) {}  // NOLINT
};

inline Cx operator-(const Cx& a) { return Cx(-a.re, -a.im); }
inline Cx Rnd(const Cx& a, int d) { return Cx(Rnd(a.re, d), Rnd(a.im, d)); }
inline Cx Add(const Cx& a, const Cx& b, int d) { return Cx(Rnd(a.re + b.re, d), Rnd(a.im + b.im, d)); }
inline Cx Sub(const Cx& a, const Cx& b, int d) { return Cx(Rnd(a.re - b.re, d), Rnd(a.im - b.im, d)); }
inline Cx Mul(const Cx& a, const Cx& b, int d) {
    if (fmath::IsZero(a.im) && fmath::IsZero(b.im)) return Cx(Rnd(a.re * b.re, d));
    return Cx(Rnd(a.re * b.re - a.im * b.im, d), Rnd(a.re * b.im + a.im * b.re, d));
}
inline Cx Mul(const Cx& a, const Float& b, int d) { return Cx(Rnd(a.re * b, d), Rnd(a.im * b, d)); }
inline Cx MulX(const Cx& a, const Cx& b) {
    if (fmath::IsZero(a.im) && fmath::IsZero(b.im)) return Cx(a.re * b.re);
    return Cx(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re);
}
inline Cx AddX(const Cx& a, const Cx& b) { return Cx(a.re + b.re, a.im + b.im); }
Cx Div(const Cx& a, const Cx& b, int d);   // b != 0
inline bool IsZeroN(const Cx& x) { return fmath::IsZero(x.re) && fmath::IsZero(x.im); }
inline Float Re(const Cx& x) { return x.re; }
inline bool IsRealN(const Cx& x) { return fmath::IsZero(x.im); }
inline Cx Conj(const Cx& x) { return Cx(x.re, -x.im); }
inline int Magnitude(const Cx& x) { return std::max(Magnitude(x.re), Magnitude(x.im)); }

// Principal values at `digits`.
Float Abs(const Cx& z, int digits);
Float Arg(const Cx& z, int digits);                 // (-pi, pi]
Cx Exp(const Cx& z, int digits);
Cx Ln(const Cx& z, int digits);                     // z != 0
Cx Pow(const Cx& z, const Cx& w, int digits);       // z^w = exp(w ln z); 0^w = 0
Cx Sqrt(const Cx& z, int digits);
// e^(i pi a) for a complex a.
Cx ExpIPi(const Cx& a, int digits);

// c e^x, its size judged first: beyond the number's range ResultBeyondRange
// (the number's own exponential would give 0), below it 0.
Float ScaledExp(const Float& c, const Float& x, int digits);
Cx ScaledExp(const Cx& c, const Cx& x, int digits);

// Real versions used by the same templates (callers keep bases positive).
inline Float Exp(const Float& x, int digits) { return ExpW(x, digits); }
inline Float Ln(const Float& x, int digits) { return LnW(x, digits); }   // x > 0
Float Pow(const Float& x, const Float& y, int digits);   // x > 0, or an integer y

// ---- parameter tests --------------------------------------------------------------------
bool IsNonPositiveIntegerN(const Float& x);
bool IsNonPositiveIntegerN(const Cx& x);
bool IsIntegerN(const Float& x);
bool IsIntegerN(const Cx& x);
// The integer a Float holding one (within the int range) stands for.
int ToInt(const Float& x);

// 1 / Gamma(x), zero at the poles, good to `digits` (as far as the gamma
// kernels reach).
Float RecipGamma(const Float& x, int digits);
Cx RecipGamma(const Cx& x, int digits);

// psi(x), x no pole; psi(n) for an integer n >= 1 (the digamma kernels'
// precision, about 40 digits).
Float Psi(const Float& x);
Cx Psi(const Cx& x);
Float PsiOfInteger(int n);

// ---- conversions ---------------------------------------------------------------------------
Cx ToCx(const Value& v);          // integer, real or complex
Value ToValue(const Cx& z);       // real when the imaginary part is zero; rounded
Value ToValue(const Float& x);

// The working digits that leave kTargetDigits after a sum lost `loss`
// digits to cancellation; CannotBeEvaluatedError beyond the number's reach.
// The double build cannot raise its precision and refuses a sum that lost
// more than kAllowedLoss digits.
int DigitsAfterLoss(int loss);

}  // namespace hyper
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
