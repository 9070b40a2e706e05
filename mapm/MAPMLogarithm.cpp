// ln at a working precision of p limbs: x = m 10^E with m brought into
// [0.75, 1.5) by a power of two and near j/64, whose logarithm comes from a
// table; the rest is 2 atanh((64 m - j) / (64 m + j)) by a short series. Up
// to kFixedLimbs limbs the same steps run in binary fixed point (MAPMFixed.h)
// where |x - 1| >= 2e-8; nearer 1 the series in x - 1 keeps its digits.
#include "MAPMSeries.h"
#include "MAPMFixed.h"
#include "MAPMTableLimbs.h"

#include <cmath>

namespace APCore {
namespace mapm_detail {

namespace {

constexpr std::uint32_t kLow = 47, kHigh = 97;   // table of ln(j / 64)
constexpr int kShortTableLimbs = 34;

// 2 atanh z = ln((1 + z) / (1 - z)) for small |z|.
Dec twiceAtanh(const Dec& z, int p) {
    Dec sum = mul(z, reciprocalSum<OddDivisor>(sqr(z, p), p), p);
    mulSmall(sum, 2);
    return sum;
}

using LnTable = std::array<Dec, kHigh - kLow + 1>;

// The table for a working precision of p limbs, copied from its limbs.
const Dec* lnTable(int p) {
    static const LnTable shortTable = decsFromTable(kLnSixtyFourths, kShortTableLimbs + 1);
    if (p < kShortTableLimbs) return shortTable.data();
    static const LnTable longTable = decsFromTable(kLongLnSixtyFourths, kConstantLimbs + 1);
    return longTable.data();
}

// ln(1 + u) for small |u|: the series in u for tiny u, else 2 atanh(u / (2 + u)).
Dec log1pSeries(const Dec& u, int p) {
    if (order(u) < -12) return mul(u, reciprocalSum<NaturalDivisor>(negated(u), p), p);
    return twiceAtanh(divide(u, plus(decInt(2), u), p), p);
}

}  // namespace

#ifdef __SIZEOF_INT128__
bool fxLn(const Dec& x, Fx& out) {
    if (x.isZero() || x.isneg() || std::fabs(approx(x) - 1) < 2e-8) return false;
    // x = M 10^E with M in [0.316, 3.16), then 64 M 2^k in [48, 96).
    std::int64_t E = order(x);
    double md = std::pow(10.0, log10Abs(x) - static_cast<double>(E));
    if (md > 3.1622776601683795) {
        md /= 10;
        ++E;
    }
    int k = 0;
    for (; md < 0.75; md *= 2) ++k;
    for (; md >= 1.5; md /= 2) --k;
    Fx M;
    if (!decToFx(x, -E, M)) return false;
    M = fxMulSmall(M, 64u << std::max(k, 0));
    for (int i = k; i < 0; ++i) M = fxHalf(M);
    const Fx* const table = kFixedLnSixtyFourths;
    const std::uint32_t j = std::max(kLow, std::min(kHigh, static_cast<std::uint32_t>(std::lround(md * 64))));
    const Fx jf = fxInt(j);
    Fx r = fxTwiceAtanhSeries(fxMul(fxSub(M, jf), fxReciprocal(fxAdd(M, jf))));
    r = fxAdd(r, table[j - kLow]);
    if (k != 0) r = fxSub(r, fxMulInt(fxLn2(), k));
    if (E != 0) r = fxAdd(r, fxMulInt(fxLn10(), E));
    out = r;
    return true;
}
#endif

Dec lnKernel(const Dec& x, int p) {
    // x - 1 is exact: formed only where x may be near 1 (1e-1999999999 - 1
    // would have two billion digits).
    if (order(x) >= -1 && order(x) <= 0) {
        const Dec u = minus(x, decInt(1));
        if (isZeroDec(u)) return Dec();
        if (order(u) < -8) return log1pSeries(u, p);
    }
#ifdef __SIZEOF_INT128__
    Fx f;
    if (p <= kFixedLimbs && fxLn(x, f)) return fxToDec(f);
#endif
    // x = m 10^E with m in [0.316, 3.16).
    std::int64_t E = order(x);
    Dec M(x);
    shift10(M, -E);
    double md = approx(M);
    if (md > 3.1622776601683795) {
        shift10(M, -1);
        md /= 10;
        ++E;
    }
    // M = 64 m 2^k in [48, 96), exactly (a halving is 5 / 10).
    int k = 0;
    for (; md < 0.75; md *= 2) ++k;
    for (; md >= 1.5; md /= 2) --k;
    mulSmall(M, 64);
    if (k > 0) mulSmall(M, 1u << k);
    if (k < 0) {
        mulSmall(M, k == -1 ? 5u : 25u);
        shift10(M, k);
    }
    const std::uint32_t j = static_cast<std::uint32_t>(std::lround(md * 64));
    const Dec jd(j);
    Dec result = twiceAtanh(divide(minus(M, jd), plus(M, jd), p), p);
    if (j != 64) result = add(result, lnTable(p)[j - kLow], p + 1);
    if (k != 0) result = add(result, negated(mul(decLn2(), decFromInt(k), p + 3)), p + 1);
    if (E != 0) result = add(result, mul(decLn10(), decFromInt(E), p + 3), p + 1);
    return result;
}

Dec log1pKernel(const Dec& u, int p) {
    if (isZeroDec(u)) return Dec();
    if (order(u) < -8) return log1pSeries(u, p);
    return lnKernel(plus(decInt(1), u), p);
}

}  // namespace mapm_detail
}  // namespace APCore
