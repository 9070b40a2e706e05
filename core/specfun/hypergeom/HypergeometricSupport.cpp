// Parameter tests, 1/Gamma, psi, conversions and digit counts of the
// hypergeometric kernels.
#include "specfun/hypergeom/HypergeometricSupport.h"

#include <algorithm>

#include "specfun/framework/SpecFramework.h"
#include "specfun/gamma/Digamma.h"
#include "specfun/gamma/GammaFunctions.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace hypergeom {

namespace detail {
// Per-thread digit state, 0 while no evaluation is open; InOwnDigits zeroes both while another
// family's function runs and then restores them.
thread_local int t_entryDigits = 0;
thread_local int t_familyDigits = 0;
}  // namespace detail

bool IsIntegerN(const Float& x) { return fmath::IsIntegral(x); }
bool IsIntegerN(const Complex& x) { return fmath::IsZero(x.im) && fmath::IsIntegral(x.re); }
bool IsNonPositiveIntegerN(const Float& x) { return x <= Float(0) && fmath::IsIntegral(x); }
bool IsNonPositiveIntegerN(const Complex& x) { return fmath::IsZero(x.im) && IsNonPositiveIntegerN(x.re); }

int ToInt(const Float& x) {
    const double v = fmath::ToDouble(x);
    // The 1e9 bound keeps the rounded value within int range; anything beyond it is refused rather
    // than wrapped.
    if (v > 1e9 || v < -1e9) throw CannotBeEvaluatedError();
    return static_cast<int>(std::lround(v));
}

Float RecipGamma(const Float& x) {
    // Poles return an exact zero before Gamma is called, so Gamma never sees its poles.
    if (IsNonPositiveIntegerN(x)) return Float(0);
    return InOwnDigits([&] { return Float(1) / Gamma(x); });
}

Complex RecipGamma(const Complex& x) {
    if (IsNonPositiveIntegerN(x)) return Complex(0);
    // A complex argument with zero imaginary part takes the real route, e.g. 2+0i gives 1/Gamma(2)
    // = 1.
    if (IsRealN(x)) return Complex(RecipGamma(x.re));
    // Only the gamma call runs at the family's digits; the reciprocal is then taken at
    // StartDigits().
    return Div(Complex(1), InOwnDigits([&] { return ToCx(ComplGamma(ToValue(x))); }), StartDigits());
}

Float Psi(const Float& x) {
    return InOwnDigits([&] { return Digamma(x); });
}

Complex Psi(const Complex& x) {
    // Real arguments reuse the real digamma instead of the complex kernel.
    if (IsRealN(x)) return Complex(Psi(x.re));
    return InOwnDigits([&] { return ToCx(ComplDigamma(ToValue(x))); });
}

Float PsiOfInteger(int n) {
    return InOwnDigits([&] { return PsiInteger(n); });
}

Complex ToCx(const Value& v) {
    switch (v.GetType()) {
    case Value::kInteger: return Complex(fmath::FromInt(v.GetInt()));
    case Value::kReal: return Complex(v.m_fValue);
    case Value::kComplex: return Complex(v.m_fRe, v.m_fIm);
    // Any other Value type is rejected with Error.
    default: throw Error();
    }
}

Value ToValue(const Complex& z) {
    Value v;
    v.Set(z.re, z.im);
    return v;
}

Value ToValue(const Float& x) {
    Value v;
    v.Set(x, Float(0));
    return v;
}

}  // namespace hypergeom
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
