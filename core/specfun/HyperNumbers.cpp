// Complex arithmetic at a working precision for the hypergeometric kernels.
#include "specfun/HyperNumbers.h"

#include <algorithm>

#include "specfun/Digamma.h"
#include "specfun/GammaFunctions.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace hyper {

Cx Div(const Cx& a, const Cx& b, int d) {
    if (fmath::IsZero(b.im)) {
        if (fmath::IsZero(a.im)) return Cx(Quo(a.re, b.re, d));
        return Cx(Quo(a.re, b.re, d), Quo(a.im, b.re, d));
    }
#if ZEL_CORE_IS_AP
    // No overflow in the decimal number: a conj(b) / |b|^2.
    const Float den = b.re * b.re + b.im * b.im;
    return Cx(Quo(a.re * b.re + a.im * b.im, den, d), Quo(a.im * b.re - a.re * b.im, den, d));
#else
    // Smith's division keeps the intermediate products in range.
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re, den = b.re + b.im * r;
        return Cx((a.re + a.im * r) / den, (a.im - a.re * r) / den);
    }
    const double r = b.re / b.im, den = b.re * r + b.im;
    return Cx((a.re * r + a.im) / den, (a.im * r - a.re) / den);
#endif
}

Float Abs(const Cx& z, int d) {
    if (fmath::IsZero(z.im)) return fmath::Abs(z.re);
    if (fmath::IsZero(z.re)) return fmath::Abs(z.im);
#if ZEL_CORE_IS_AP
    return SqrtW(z.re * z.re + z.im * z.im, d);
#else
    (void)d;
    return std::hypot(z.re, z.im);
#endif
}

Float Arg(const Cx& z, int d) {
    if (fmath::IsZero(z.im) && !fmath::IsZero(z.re)) return z.re > Float(0) ? Float(0) : Rnd(NumberPi(), d);
    return Atan2W(z.im, z.re, d);
}

Cx Exp(const Cx& z, int d) {
    const Float m = ExpW(z.re, d);
    if (fmath::IsZero(z.im)) return Cx(m);
    Float s, c;
    SinCosW(z.im, s, c, d);
    return Cx(Rnd(m * c, d), Rnd(m * s, d));
}

namespace {
constexpr double kLn10 = 2.302585092994046;
// Decimal orders kept clear of the range's ends.
constexpr double kRangeMargin = 2;

template <class N>
N ScaledExpT(const N& c, const N& x, int d) {
    if (IsZeroN(c)) return N(0);
    const double re = fmath::ToDouble(Re(x));
    const double size = re / kLn10 + Magnitude(c);
    if (size > fmath::kMaxLog10 - kRangeMargin) throw ResultBeyondRange();
    if (size < -(fmath::kMaxLog10 - kRangeMargin)) return N(0);
    // e^x alone may leave the range where c brings it back: two halves.
    if (std::fabs(re) / kLn10 > fmath::kMaxLog10 - kRangeMargin) {
        const N half = Div(x, N(2), d + 2);
        return Mul(Mul(c, Exp(half, d + 2), d + 2), Exp(half, d + 2), d);
    }
    if (IsRealN(c) && Re(c) == Float(1)) return Exp(x, d);
    return Mul(c, Exp(x, d + 2), d);
}
}  // namespace

Float ScaledExp(const Float& c, const Float& x, int d) { return ScaledExpT(c, x, d); }
Cx ScaledExp(const Cx& c, const Cx& x, int d) { return ScaledExpT(c, x, d); }

Cx Ln(const Cx& z, int d) {
    if (fmath::IsZero(z.im) && z.re > Float(0)) return Cx(LnW(z.re, d));
#if ZEL_CORE_IS_AP
    // ln |z| from |z|^2, exact in the decimal number.
    const Float lnMod = Rnd(LnW(z.re * z.re + z.im * z.im, d + 2) / Float(2), d);
#else
    const Float lnMod = std::log(std::hypot(z.re, z.im));
#endif
    return Cx(lnMod, Arg(z, d));
}

Cx Pow(const Cx& z, const Cx& w, int d) {
    if (IsZeroN(w)) return Cx(1);
    if (IsZeroN(z)) return Cx(0);
    if (IsRealN(z) && IsRealN(w) && z.re > Float(0)) return Cx(Pow(z.re, w.re, d));
    // The logarithm's error is multiplied by |w|: carry a few more digits.
    const int extra = std::max(0, Magnitude(w) + 2);
    return ScaledExp(Cx(1), Mul(w, Ln(z, d + extra), d + extra), d);
}

namespace {
// Whether x^y surely lies inside the number's range (|x| of any size).
bool PowerInRange(const Float& x, const Float& y) {
    const double orders = (std::fabs(static_cast<double>(Magnitude(x))) + 1) * std::fabs(fmath::ToDouble(y));
    return orders < fmath::kMaxLog10 - 4 * kRangeMargin;
}
}  // namespace

Float Pow(const Float& x, const Float& y, int d) {
    if (!IsZeroN(x) && !PowerInRange(x, y)) {
        // The exponent reaches 10^(digits of y + 10): carry them.
        const int dd = d + 14 + std::max(0, Magnitude(y));
        const Float r = ScaledExp(Float(1), Mul(y, LnW(fmath::Abs(x), dd), dd), d);
        // A negative base comes with an integer y (the callers' rule).
        return x < Float(0) && !fmath::IsIntegral(Rnd(y / Float(2), dd)) ? -r : r;
    }
#if ZEL_CORE_IS_AP
    if (y.is_integer() && y.exponent() < 9) {
        const Float r = x.ipow(static_cast<int>(y.toDouble()), d + 4);
        return Rnd(r, d);
    }
    const int extra = std::max(0, Magnitude(y) + 2);
    return Rnd(ExpW(Rnd(y * LnW(x, d + extra), d + extra), d + extra), d);
#else
    (void)d;
    return std::pow(x, y);
#endif
}

Cx Sqrt(const Cx& z, int d) {
    if (IsZeroN(z)) return Cx(0);
    if (IsRealN(z)) {
        if (z.re > Float(0)) return Cx(SqrtW(z.re, d));
        return Cx(Float(0), SqrtW(-z.re, d));
    }
    // sqrt((|z| + |re|) / 2) on the larger part, the other by division.
    const Float m = Abs(z, d + 2);
    const Float t = SqrtW(Rnd((m + fmath::Abs(z.re)) / Float(2), d + 2), d + 2);
    const Float u = Quo(fmath::Abs(z.im), Rnd(t * Float(2), d + 2), d + 2);
    if (z.re >= Float(0)) return Cx(Rnd(t, d), Rnd(z.im < Float(0) ? -u : u, d));
    return Cx(Rnd(u, d), Rnd(z.im < Float(0) ? -t : t, d));
}

Cx ExpIPi(const Cx& a, int d) {
    const Float pi = Rnd(NumberPi(), d + 4);
    return ScaledExp(Cx(1), Cx(Rnd(-a.im * pi, d + 2), Rnd(a.re * pi, d + 2)), d);
}

bool IsIntegerN(const Float& x) { return fmath::IsIntegral(x); }
bool IsIntegerN(const Cx& x) { return fmath::IsZero(x.im) && fmath::IsIntegral(x.re); }
bool IsNonPositiveIntegerN(const Float& x) { return x <= Float(0) && fmath::IsIntegral(x); }
bool IsNonPositiveIntegerN(const Cx& x) { return fmath::IsZero(x.im) && IsNonPositiveIntegerN(x.re); }

int ToInt(const Float& x) {
    const double v = fmath::ToDouble(x);
    if (v > 1e9 || v < -1e9) throw CannotBeEvaluatedError();
    return static_cast<int>(std::lround(v));
}

// The gamma kernels work at their own precision (about 40 digits).
Float RecipGamma(const Float& x, int) {
    if (IsNonPositiveIntegerN(x)) return Float(0);
    return Float(1) / Gamma(x);
}

Cx RecipGamma(const Cx& x, int) {
    if (IsNonPositiveIntegerN(x)) return Cx(0);
    if (IsRealN(x)) return Cx(RecipGamma(x.re, 0));
    return Div(Cx(1), ToCx(ComplGamma(ToValue(x))), kStartDigits);
}

Float Psi(const Float& x) { return Digamma(x); }

Cx Psi(const Cx& x) {
    if (IsRealN(x)) return Cx(Digamma(x.re));
    return ToCx(ComplDigamma(ToValue(x)));
}

Float PsiOfInteger(int n) { return PsiInteger(n); }

Cx ToCx(const Value& v) {
    switch (v.GetType()) {
    case Value::kInteger: return Cx(fmath::FromInt(v.GetInt()));
    case Value::kReal: return Cx(v.m_fValue);
    case Value::kComplex: return Cx(v.m_fRe, v.m_fIm);
    default: throw Error();
    }
}

Value ToValue(const Cx& z) {
    Value v;
    v.Set(z.re, z.im);
    return v;
}

Value ToValue(const Float& x) {
    Value v;
    v.Set(x, Float(0));
    return v;
}

int DigitsAfterLoss(int loss) {
#if ZEL_CORE_IS_AP
    const int digits = kTargetDigits + 2 + std::max(0, loss);
    if (digits > kMaxWorkDigits) throw CannotBeEvaluatedError();
    return digits;
#else
    // The double's 16 digits less the loss must still leave 13.
    if (loss > kAllowedLoss) throw CannotBeEvaluatedError();
    return kStartDigits;
#endif
}

}  // namespace hyper
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
