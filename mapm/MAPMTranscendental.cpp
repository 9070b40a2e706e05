// exp, sin, cos and tan at a working precision of p limbs.
// - exp: x = k ln 10 + r, |r| <= 1.16. Below 34 limbs r = j/64 + t with
//   |t| <= 1/128 and e^(j/64) from a table (built once, 34 limbs), so the
//   series of t needs no halving; longer precisions halve r and square back.
// - sin, cos: reduction modulo pi/2, division by 3, 9 or 27, the series
//   and the triple-angle formulas; tan from the sine and one inverse square root.
// - Up to kFixedLimbs limbs both run in binary fixed point (MAPMFixed.h):
//   exp as above from the same table, sin and cos of the reduced r from a
//   table of sin and cos of j/64 and the two series of |t| <= 1/128, tan as
//   their quotient; a reduced r below 1e-8 keeps the decimal series.
// - Above that up to kWideLimbs (a Value's 101 digits), exp runs in the wide
//   fixed point (MAPMWideFixed.h): r = j/64 + i/4096 + l/262144 + t with
//   |t| <= 2^-19, three table factors and 21 or so terms of the series;
//   sin and cos there as in the fixed point below, with about 21 terms each.
// Results are good to about p limbs (truncated; the callers round).
#include "MAPMSeries.h"
#include "MAPMConstantsText.h"
#include "MAPMTableLimbs.h"
#include "MAPMFixed.h"
#include "MAPMWideFixed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace APCore {
namespace mapm_detail {

namespace {

// e^t - 1 for small t, by its ratio series.
Dec expm1Series(const Dec& t, int p) {
    const double lg = log10Abs(t);
    const int N = ratioTerms<ExpDivisor>(lg, p);
    const Powers pw(t, ratioBlock<ExpDivisor>(blockSize(N, p), N), p);
    return mul(t, ratioSeries<ExpDivisor>(pw, lg, N, p), p);
}

// Halvings before the exp series: each costs one square afterwards and
// saves about a digit per term of the series.
int expHalvings(const Dec& r, int p) {
    return order(r) < -8 ? 0 : std::min(20, static_cast<int>(std::sqrt(4.0 * p)));
}

// Triple-angle steps before the sine or cosine series at p limbs: each
// costs two products and saves a few terms; counted with callgrind, one
// step is best at the default 40 places, two at 100, three beyond.
int sinTriples(const Dec& r, int p) {
    if (order(r) <= -4) return 0;
    return p <= 10 ? 1 : p <= 20 ? 2 : 3;
}

// sin or cos of r for |r| <= pi/4 (a little more is fine), by the series
// of a = r / 3^n tripled back n times with sin 3a = sin a (3 - 4 sin^2 a)
// or cos 3a = cos a (4 cos^2 a - 3).
Dec sinOrCosSmall(const Dec& r, int p, bool cosine) {
    if (isZeroDec(r)) return cosine ? decInt(1) : Dec();
    const int triples = sinTriples(r, p);
    Dec a(r);
    if (triples > 0) divSmall(a, triples == 1 ? 3u : triples == 2 ? 9u : 27u, p);
    const Dec y = negated(sqr(a, p));
    const double lg = log10Abs(y);
    Dec v;
    if (cosine) {
        const int N = ratioTerms<CosDivisor>(lg, p);
        v = ratioSeries<CosDivisor>(Powers(y, ratioBlock<CosDivisor>(blockSize(N, p), N), p), lg, N, p);
    } else {
        const int N = ratioTerms<SinDivisor>(lg, p);
        v = mul(a, ratioSeries<SinDivisor>(Powers(y, ratioBlock<SinDivisor>(blockSize(N, p), N), p), lg, N, p), p);
    }
    const Dec& three = decInt(3);
    for (int i = 0; i < triples; ++i) {
        Dec sq4 = sqr(v, p);
        mulSmall(sq4, 4);
        v = mul(v, cosine ? add(sq4, negated(three), p) : add(three, negated(sq4), p), p);
    }
    return v;
}

// cos r from sin r for |r| <= pi/4 (cos r >= 0.7).
Dec cosFromSin(const Dec& s, int p) {
    const Dec& one = decInt(1);
    return squareRoot(mul(minus(one, s), plus(one, s), p), p);
}

}  // namespace

Dec expm1Small(const Dec& r, int p) {
    if (isZeroDec(r)) return Dec();
    // Halve s times, sum the series, then double back with
    // (e^2t - 1) = (e^t - 1)(e^t - 1 + 2), which keeps small results exact.
    const int s = expHalvings(r, p);
    Dec t(r);
    if (s > 0) divSmall(t, 1u << s, p);
    Dec sum = expm1Series(t, p);
    const Dec two(2u);
    for (int i = 0; i < s; ++i) sum = mul(sum, add(sum, two, p), p);
    return sum;
}

namespace {

constexpr int kExpSteps = 64;                 // table spacing 1/64
constexpr int kExpReach = 75;                 // |r| <= ln 10 / 2 < 75/64
constexpr int kExpTableLimbs = 34;
constexpr std::uint64_t kExpStepMillionths = 15625;   // 1/64 = 15625e-6

using ExpTable = std::array<Dec, 2 * kExpReach + 1>;

// e^(j/64) for j = -kExpReach..kExpReach (index j + kExpReach), from their limbs.
const ExpTable& expTable() {
    static const ExpTable table = [] {
        static_assert(sizeof(kExpSixtyFourths) / sizeof(kExpSixtyFourths[0]) == 2 * kExpReach + 1,
                      "one value per step");
        ExpTable t;
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = decFromTable(kExpSixtyFourths[i], kExpTableLimbs);
        return t;
    }();
    return table;
}

// e^r for |r| <= 1.2.
Dec expReduced(const Dec& r, int p) {
    const Dec& one = decInt(1);
    const long j = std::lround(approx(r) * kExpSteps);
    if (p < kExpTableLimbs && std::labs(j) <= kExpReach) {
        const Dec& base = expTable()[static_cast<std::size_t>(j + kExpReach)];
        if (j == 0) return add(expm1Series(r, p), one, p);
        Dec jth = decScaled(kExpStepMillionths * static_cast<std::uint64_t>(std::labs(j)), -6);
        jth.setNeg(j < 0);
        const Dec t = minus(r, jth);
        if (isZeroDec(t)) return base;
        return add(base, mul(base, expm1Series(t, p), p), p);
    }
    // e^r = (e^t)^(2^s) with t = r / 2^s; the doubling steps are squares.
    const int s = expHalvings(r, p);
    Dec t(r);
    if (s > 0) divSmall(t, 1u << s, p);
    Dec result = add(expm1Series(t, p), one, p);
    for (int i = 0; i < s; ++i) result = sqr(result, p);
    return result;
}

}  // namespace

#ifdef __SIZEOF_INT128__
Fx fxExp(const Fx& z, std::int64_t& k) {
    const Fx* const table = kFixedExpSixtyFourths;
    k = static_cast<std::int64_t>(std::llround(fxToDouble(z) / 2.302585092994046));
    const Fx r = k != 0 ? fxSub(z, fxMulInt(fxLn10(), k)) : z;
    const long j = std::max<long>(-kExpReach, std::min<long>(kExpReach, std::lround(fxToDouble(r) * kExpSteps)));
    const Fx& base = table[static_cast<std::size_t>(j + kExpReach)];
    return fxAdd(base, fxMul(base, fxExpm1(fxSub(r, fxSixtyFourths(j)))));
}
#endif

#ifdef __SIZEOF_INT128__
namespace {
// The wide exponential's tables below the one of e^(j/64): each splits a
// step of the one above into 64, e^(i/64^(level+1)) for |i| <= 32.
constexpr int kSplitBits = 6;
constexpr int kSplitReach = 32;
constexpr int kFinerLevels = 2;   // down to steps of 1/262144: |t| <= 2^-19
constexpr int kLowestBits = kSplitBits * (kFinerLevels + 1);

// The nearest of the 65 splits: i in [-32, 32] with n = 64 q + i.
long nearestSplit(long n, long& q) {
    q = n >= 0 ? (n + kSplitReach) >> kSplitBits : -((-n + kSplitReach) >> kSplitBits);
    return n - q * (1L << kSplitBits);
}
}  // namespace

Wx wxExp(const Wx& z, std::int64_t& k) {
    // e^(j/64), then the finer tables' splits, level by level.
    const Wx* const coarse = kWideExpSixtyFourths;
    const Wx* const finer[kFinerLevels] = {kWideExpFinerSplits, kWideExpFinerSplits + 2 * kSplitReach + 1};
    static_assert(kFinerLevels == 2, "one pointer per finer table");
    static const Wx ln10 = [] {
        Wx v;
        decToWx(decLn10(), 0, v);
        return v;
    }();
    k = static_cast<std::int64_t>(std::llround(wxToDouble(z) / 2.302585092994046));
    const Wx r = k != 0 ? wxSub(z, wxMul(ln10, wxInt(k))) : z;
    // r = j / 2^18 + t, j split into a coarse step and one split per finer table.
    constexpr long kMost = static_cast<long>(kExpReach) << kLowestBits;
    const long j = std::max(-kMost, std::min(kMost, std::lround(wxToDouble(r) * (1L << kLowestBits))));
    long rest = j, split[kFinerLevels];
    for (int level = kFinerLevels - 1; level >= 0; --level) split[level] = nearestSplit(rest, rest);
    Wx base = coarse[rest + kExpReach];
    for (int level = 0; level < kFinerLevels; ++level)
        if (split[level] != 0)
            base = wxMul(base, finer[level][split[level] + kSplitReach]);
    return wxAdd(base, wxMul(base, wxExpm1(wxSub(r, wxScaledInt(j, kLowestBits)))));
}
#endif

Dec expKernel(const Dec& x, int p, bool& overflow) {
    overflow = false;
    if (isZeroDec(x)) return decInt(1);
    const double xd = approx(x);
    if (std::fabs(xd) > 4.7e9) {
        overflow = xd > 0;
        return Dec();
    }
#ifdef __SIZEOF_INT128__
    // The fixed points where they hold the precision (e^x is never zero).
    Fx z;
    Wx zw;
    std::int64_t k10 = 0;
    Dec fixed;
    if (p <= kFixedLimbs && decToFx(x, 0, z))
        fixed = fxToDec(fxExp(z, k10));
    else if (p > kFixedLimbs && p <= kWideLimbs && decToWx(x, 0, zw))
        fixed = wxToDec(wxExp(zw, k10));
    if (!fixed.isZero()) {
        shift10(fixed, k10);
        return fixed;
    }
#endif
    const std::int64_t k = static_cast<std::int64_t>(std::llround(xd / 2.302585092994046));
    // k ln 10 to p + 3 limbs below its lead: |k| < 2^31 costs r at most two.
    const Dec r = k != 0 ? minus(x, mul(decLn10(), decFromInt(k), p + 3)) : x;
    Dec result = isZeroDec(r) ? decInt(1) : expReduced(r, p);
    shift10(result, k);
    return result;
}

Dec expm1Kernel(const Dec& x, int p, bool& overflow) {
    overflow = false;
    if (std::fabs(approx(x)) < 1.0) return expm1Small(x, p);
    return minus(expKernel(x, p, overflow), decInt(1));
}

namespace {

// q mod 4 for an integer q.
int quadrantOf(const Dec& q) {
    const std::int64_t index = q.exp() / 8;   // the units limb
    const int m = index < q.size() ? static_cast<int>(q.data()[index] % 4) : 0;   // 10^8 = 0 mod 4
    return q.isneg() ? (4 - m) % 4 : m;
}

// Reduces x modulo pi/2: x = r + quadrant pi/2 (mod 2 pi), |r| <= pi/4 or
// a little more. q pi/2 is formed with as many limbs of pi/2 as the
// cancellation needs for r to keep p limbs (up to those of the constant).
Dec reduceQuarter(const Dec& x, int p, int& quadrant) {
    quadrant = 0;
    const double xd = approx(x);
    if (std::fabs(xd) < 0.78) return x;
    Dec q;
    if (std::fabs(xd) < 1e9) {
        q = decFromInt(std::llround(xd / 1.5707963267948966));
    } else {
        q = divide(x, decHalfPi(), static_cast<int>(order(x) / 8) + 3);
        Dec half = decScaled(5, -1);
        half.setNeg(q.isneg());
        q = plus(q, half);
        truncateFraction(q);
    }
    quadrant = quadrantOf(q);
    const std::int64_t lead = std::max<std::int64_t>(order(x), 0);
    int limbs = static_cast<int>(lead / 8) + p + 2;
    for (;;) {
        const int L = std::min(limbs, kPiLimbs);
        const Dec r = minus(x, mul(decHalfPi(), q, L));
        // Digits of r that the product's truncation leaves correct.
        const std::int64_t good = r.isZero() ? 0 : order(r) - lead + 8 * static_cast<std::int64_t>(L);
        if (r.isZero() || good >= 8 * static_cast<std::int64_t>(p) + 8 || L == kPiLimbs) return r;
        limbs = L + static_cast<int>((8 * static_cast<std::int64_t>(p) + 8 - good) / 8) + 1;
    }
}

#ifdef __SIZEOF_INT128__
// Whether the fixed-point kernels take the reduced argument r: far enough
// from 0 for their absolute precision to be relative to p limbs.
bool fixedReduced(const Dec& r, int p, Fx& out) {
    return p <= kFixedLimbs && !r.isZero() && order(r) >= -8 && decToFx(r, 0, out);
}
bool wideReduced(const Dec& r, int p, Wx& out) {
    return p > kFixedLimbs && p <= kWideLimbs && !r.isZero() && order(r) >= -8 && decToWx(r, 0, out);
}

// sin r and cos r of a reduced argument in either fixed point, the ones wanted.
Dec toDec(const Fx& a) { return fxToDec(a); }
Dec toDec(const Wx& a) { return wxToDec(a); }
void sinCosFixed(const Fx& r, Fx* s, Fx* c) { fxSinCos(r, s, c); }
void sinCosFixed(const Wx& r, Wx* s, Wx* c) { wxSinCos(r, s, c); }

template <class T>
void sinCosReduced(const T& r, bool wantS, bool wantC, Dec& s, Dec& c) {
    T fs, fc;
    sinCosFixed(r, wantS ? &fs : nullptr, wantC ? &fc : nullptr);
    if (wantS) s = toDec(fs);
    if (wantC) c = toDec(fc);
}
#endif

}  // namespace

#ifdef __SIZEOF_INT128__
void wxSinCos(const Wx& r, Wx* s, Wx* c) {
    constexpr int kReach = 52;   // |r| <= 0.8 < 52/64
    static_assert(sizeof(kWideSinSixtyFourths) / sizeof(kWideSinSixtyFourths[0]) == kReach + 1, "sin(j/64)");
    const struct {
        const Wx *s, *c;
    } table{kWideSinSixtyFourths, kWideCosSixtyFourths};
    const long j = std::max<long>(-kReach, std::min<long>(kReach, std::lround(wxToDouble(r) * kExpSteps)));
    Wx st, ct;
    wxSinCosSeries(wxSub(r, wxScaledInt(j, 6)), st, ct);
    const std::size_t i = static_cast<std::size_t>(std::labs(j));
    const Wx sj = j < 0 ? wxNegated(table.s[i]) : table.s[i];
    const Wx& cj = table.c[i];
    if (s != nullptr) *s = wxAdd(wxMul(sj, ct), wxMul(cj, st));
    if (c != nullptr) *c = wxSub(wxMul(cj, ct), wxMul(sj, st));
}

void fxSinCos(const Fx& r, Fx* s, Fx* c) {
    constexpr int kReach = 52;   // |r| <= 0.8 < 52/64
    static_assert(sizeof(kFixedSinSixtyFourths) / sizeof(kFixedSinSixtyFourths[0]) == kReach + 1, "sin(j/64)");
    const struct {
        const Fx *s, *c;
    } table{kFixedSinSixtyFourths, kFixedCosSixtyFourths};
    const long j = std::max<long>(-kReach, std::min<long>(kReach, std::lround(fxToDouble(r) * kExpSteps)));
    Fx st, ct;
    fxSinCosSeries(fxSub(r, fxSixtyFourths(j)), st, ct);
    const std::size_t i = static_cast<std::size_t>(std::labs(j));
    const Fx sj = j < 0 ? fxNegated(table.s[i]) : table.s[i];
    const Fx& cj = table.c[i];
    if (s != nullptr) *s = fxAdd(fxMul(sj, ct), fxMul(cj, st));
    if (c != nullptr) *c = fxSub(fxMul(cj, ct), fxMul(sj, st));
}
#endif

void sinCosKernel(const Dec& x, int p, Dec* s, Dec* c) {
    int quadrant = 0;
    const Dec r = reduceQuarter(x, p, quadrant);
    // sin x and cos x by quadrant: (s, c), (c, -s), (-s, -c), (-c, s).
    const bool odd = quadrant % 2 == 1;
    Dec sr, cr;
#ifdef __SIZEOF_INT128__
    const bool wantS = (s != nullptr && !odd) || (c != nullptr && odd);
    const bool wantC = (s != nullptr && odd) || (c != nullptr && !odd);
    Fx rf;
    Wx rw;
    if (fixedReduced(r, p, rf)) {
        sinCosReduced(rf, wantS, wantC, sr, cr);
    } else if (wideReduced(r, p, rw)) {
        sinCosReduced(rw, wantS, wantC, sr, cr);
    } else
#endif
    if (s != nullptr && c != nullptr) {
        sr = sinOrCosSmall(r, p, false);
        cr = cosFromSin(sr, p);
    } else {
        // The one function needed of r.
        const bool cosine = (c != nullptr) != odd;
        (cosine ? cr : sr) = sinOrCosSmall(r, p, cosine);
    }
    if (s != nullptr) {
        *s = odd ? cr : sr;
        if (quadrant >= 2) s->negate();
    }
    if (c != nullptr) {
        *c = odd ? sr : cr;
        if (quadrant == 1 || quadrant == 2) c->negate();
    }
}

Dec tanKernel(const Dec& x, int p) {
    int quadrant = 0;
    const Dec r = reduceQuarter(x, p, quadrant);
#ifdef __SIZEOF_INT128__
    Fx rf;
    if (fixedReduced(r, p, rf)) {
        // tan x = s / c, or -c / s in the odd quadrants.
        Fx fs, fc;
        fxSinCos(rf, &fs, &fc);
        const bool odd = quadrant % 2 == 1;
        const Fx& num = odd ? fc : fs;
        const Fx& den = odd ? fs : fc;
        Fx t = fxMul(num, fxReciprocal(fxAbs(den)));
        if (fxNeg(den) != odd) t = fxNegated(t);
        return fxToDec(t);
    }
#endif
    const Dec s = sinOrCosSmall(r, p, false);
    if (isZeroDec(s)) return Dec();
    // With z = 1 / sqrt(s^2 (1 - s^2)) = 1 / |s cos r|: tan r = sign(s) s^2 z
    // and tan x = -cot r = -sign(s) (1 - s^2) z in the odd quadrants.
    const Dec s2 = sqr(s, p);
    const Dec c2 = add(decInt(1), negated(s2), p);
    const Dec z = inverseSquareRoot(mul(s2, c2, p), p);
    Dec t = mul(quadrant % 2 == 0 ? s2 : c2, z, p);
    if (s.isneg() != (quadrant % 2 == 1)) t.negate();
    return t;
}

}  // namespace mapm_detail
}  // namespace APCore
