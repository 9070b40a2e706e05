// atan at a working precision of p limbs: the ratio is brought within 1/128
// of a multiple of 1/64, whose arctangent comes from a table, and the rest is
// a short series. Up to kFixedLimbs limbs, for ratios between 1e-8 and 1e8,
// the same steps run in binary fixed point (MAPMFixed.h).
#include "MAPMSeries.h"
#include "MAPMFixed.h"
#include "MAPMTableLimbs.h"

#include <cmath>

namespace APCore {
namespace mapm_detail {

namespace {

constexpr std::uint32_t kSteps = 64;   // table spacing 1/kSteps
constexpr int kShortTableLimbs = 34;

// atan x for |x| <= 1/64 or so: x sum (-x^2)^k / (2k + 1).
Dec atanSmall(const Dec& x, int p) {
    if (isZeroDec(x)) return Dec();
    return mul(x, reciprocalSum<OddDivisor>(negated(sqr(x, p)), p), p);
}

using AtanTable = std::array<Dec, kSteps + 1>;

// The table for a working precision of p limbs, copied from its limbs.
const Dec* atanTable(int p) {
    static const AtanTable shortTable = decsFromTable(kAtanSixtyFourths, kShortTableLimbs + 1);
    if (p < kShortTableLimbs) return shortTable.data();
    static const AtanTable longTable = decsFromTable(kLongAtanSixtyFourths, kConstantLimbs + 1);
    return longTable.data();
}

}  // namespace

#ifdef __SIZEOF_INT128__
Fx fxAtanRatio(const Fx& A, const Fx& B) {
    const Fx* const table = kFixedAtanSixtyFourths;
    const double ad = fxToDouble(A), bd = fxToDouble(B);
    const bool inverted = ad > bd;
    const Fx& a = inverted ? B : A;
    const Fx& b = inverted ? A : B;
    const std::uint32_t j = static_cast<std::uint32_t>(std::lround((inverted ? bd / ad : ad / bd) * kSteps));
    Fx t;
    if (j == 0) {
        t = fxMul(a, fxReciprocal(b));
    } else {
        const Fx num = fxSub(fxMulSmall(a, kSteps), fxMulSmall(b, j));
        const Fx den = fxAdd(fxMulSmall(b, kSteps), fxMulSmall(a, j));
        t = fxMul(num, fxReciprocal(den));
    }
    Fx r = fxAdd(table[j], fxAtanSeries(t));
    if (inverted) r = fxSub(fxHalfPi(), r);
    return r;
}
#endif

Dec atanRatio(const Dec& num, const Dec& den, int p) {
    if (isZeroDec(num)) return Dec();
    if (isZeroDec(den)) return decHalfPi();
#ifdef __SIZEOF_INT128__
    if (p <= kFixedLimbs && std::fabs(log10Abs(num) - log10Abs(den)) <= 8) {
        // Both scaled so that the larger is in [1, 10).
        const std::int64_t scale = -std::max(order(num), order(den));
        Fx a, b;
        if (decToFx(num, scale, a) && decToFx(den, scale, b)) return fxToDec(fxAtanRatio(a, b));
    }
#endif
    const bool inverted = compareMagnitude(num, den) > 0;
    const Dec& a = inverted ? den : num;
    const Dec& b = inverted ? num : den;
    // a / b in (0, 1]: atan(a / b) = atan(j / T) + atan((T a - j b) / (T b + j a)).
    const double lr = log10Abs(a) - log10Abs(b);
    const std::uint32_t j = lr < -4 ? 0u : static_cast<std::uint32_t>(std::lround(std::pow(10.0, lr) * kSteps));
    Dec r;
    if (j == 0) {
        r = atanSmall(divide(a, b, p), p);
    } else {
        Dec ta(a), jb(b), tb(b), ja(a);
        mulSmall(ta, kSteps);
        mulSmall(jb, j);
        mulSmall(tb, kSteps);
        mulSmall(ja, j);
        r = add(atanTable(p)[j], atanSmall(divide(minus(ta, jb), plus(tb, ja), p), p), p);
    }
    if (inverted) r = add(decHalfPi(), negated(r), p);
    return r;
}

Dec atanKernel(const Dec& x, int p) {
    Dec r = atanRatio(absolute(x), decInt(1), p);
    if (x.isneg()) r.negate();
    return r;
}

}  // namespace mapm_detail
}  // namespace APCore
