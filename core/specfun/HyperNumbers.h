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
#include "specfun/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace hyper {

// Relative size of the last term a series keeps (10^-kTargetDigits) and the
// digits carried beyond it; results are good to about 30 digits.
constexpr int kTargetDigits = kArbitraryPrecision ? 34 : 17;
constexpr int kGuardDigits = kArbitraryPrecision ? 8 : 0;
// The most a sum may cancel: the number keeps at most kMaxNumberDigits.
constexpr int kMaxWorkDigits = kArbitraryPrecision ? kMaxNumberDigits - 4 : kWorkDigits;
constexpr int kStartDigits = kTargetDigits + kGuardDigits;
// Digits two combined terms may cancel before a kernel takes another way.
constexpr int kAllowedLoss = kArbitraryPrecision ? kGuardDigits - 3 : 3;

// A result whose size lies beyond the number's exponent range: no value,
// and the entry points say why.
class ResultBeyondRange : public CannotBeEvaluatedError {
public:
    ResultBeyondRange() noexcept {}
};

// The working number's real operations, beside the complex ones below.
using SpecFunctions::Rnd;
using SpecFunctions::Quo;
using SpecFunctions::Mul;
using SpecFunctions::MulX;
using SpecFunctions::Add;
using SpecFunctions::AddX;
using SpecFunctions::Sub;
using SpecFunctions::Div;
using SpecFunctions::ExpW;
using SpecFunctions::LnW;
using SpecFunctions::SqrtW;
using SpecFunctions::SinCosW;
using SpecFunctions::Atan2W;
using SpecFunctions::Magnitude;
using SpecFunctions::NumberPi;
using SpecFunctions::IsZeroN;
using SpecFunctions::Re;
using SpecFunctions::IsRealN;
using SpecFunctions::Conj;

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
