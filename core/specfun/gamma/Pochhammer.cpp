// The Pochhammer symbol (x)_n and the rising factorial.
//
// Method: an integral n up to 64 by the product x (x+1) ... (x+n-1); any
// other n by the gamma ratio Gamma(x + n) / Gamma(x) (real or complex, with
// the limits at poles: (-3)_2 = 6, (-3)_5 = 0), in constant time for any n.
// An integral n <= 0 is refused. Accuracy: the product's rounding (n 1e-45,
// resp. n 1e-16) or the gamma ratio's (about 1e-40 relative in the AP
// build, growing with |x + n| ln |x + n| in doubles).
#include "specfun/gamma/Zeta.h"

#include "FloatHelpers.h"
#include "NumberTraits.h"
#include "specfun/framework/Complex.h"
#include "specfun/gamma/GammaFunctions.h"
#include "specfun/framework/SpecFramework.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {

namespace {

constexpr int kLongestProduct = 64;

template <class Number>
Number RisingProduct(const Number& x, int n) {
    Number product(Float(1));
    for (int j = 0; j < n; ++j) product = Trimmed(product * Trimmed(x + Number(Float(j))));
    return product;
}

}  // namespace

Value Pochhammer(const Value& x, const Value& n) {
    const Complex cx = Complex::Of(x), cn = Complex::Of(n);
    const bool integral = cn.IsReal() && IsInteger(cn.re);
    if (integral && IsNegativeOrZero(cn.re)) throw CannotBeEvaluatedError();
    if (integral && cn.re <= Float(kLongestProduct)) {
        const int count = static_cast<int>(fmath::ToDouble(cn.re));
        if (cx.IsReal()) return Value(RisingProduct(cx.re, count));
        return RisingProduct(cx, count).ToValue();
    }
    const Complex sum = cx + cn;
    if (cx.IsReal() && cn.IsReal()) return Value(GammaRatio(sum.re, cx.re));
    return ComplGammaRatio(sum.ToValue(), cx.ToValue());
}

Float RisingFactorial(const Float& a, const Float& n) {
    if (!IsPositive(n)) return Float(1);
    if (n <= Float(kLongestProduct)) return RisingProduct(a, static_cast<int>(fmath::ToDouble(n)));
    return GammaRatio(a + n, a);
}

}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
