// Kernels of the elementary functions at a working precision of p limbs:
// exp by reduction with ln 10 and halving, then Taylor and squaring; ln and
// atan from a double estimate corrected by one exp or one sin/cos and a short
// series; sin by reduction modulo pi/2, division by 3^k, Taylor and the
// triple-angle formula.
#include "MAPMKernels.h"
#include "MAPMConstantsText.h"

#include <algorithm>
#include <cmath>

namespace APCore {
namespace mapm_detail {

namespace {

// True when `term` no longer changes a sum of magnitude `sum` at p limbs.
bool negligible(const Dec& term, const Dec& sum, int p) {
    return isZeroDec(term) || (!isZeroDec(sum) && order(sum) - order(term) > 8 * p + 1);
}

// Limbs worth computing for a term that lies `gap` digits below the sum.
int termLimbs(const Dec& term, const Dec& sum, int p) {
    if (isZeroDec(sum)) return p;
    const std::int64_t gap = order(sum) - order(term);
    return static_cast<int>(std::max<std::int64_t>(2, p - std::max<std::int64_t>(0, gap / 8)));
}

// A double in (-100, 100) as an exact decimal with 17 places.
Dec shortDecimal(double v) {
    const double scaled = std::fabs(v) * 1e17;
    const std::uint64_t digits = static_cast<std::uint64_t>(std::llround(scaled));
    Dec d = decScaled(digits, -17);
    if (v < 0) d.negate();
    return d;
}

// ln(1 + u) = 2 atanh(u / (2 + u)) for small |u|.
Dec log1pSeries(const Dec& u, int p) {
    const Dec z = divide(u, plus(Dec(2u), u), p);
    const Dec z2 = mul(z, z, p);
    Dec sum(z), power(z);
    for (std::uint32_t k = 3;; k += 2) {
        power = mul(power, z2, termLimbs(power, sum, p));
        Dec term(power);
        divSmall(term, k, p);
        if (negligible(term, sum, p)) break;
        sum = add(sum, term, p);
    }
    mulSmall(sum, 2);
    return sum;
}

// sin r for |r| <= pi/4 (a little more is fine).
Dec sinSmall(const Dec& r, int p) {
    int triples = 0;
    Dec s(r);
    if (!isZeroDec(r) && order(r) > -4) {
        triples = 6;
        divSmall(s, 729u, p);
    }
    const Dec s2 = mul(s, s, p);
    Dec sum(s), term(s);
    for (std::uint32_t n = 1;; ++n) {
        term = mul(term, s2, termLimbs(term, sum, p));
        divSmall(term, (2 * n) * (2 * n + 1), p);
        term.negate();
        if (negligible(term, sum, p)) break;
        sum = add(sum, term, p);
    }
    // sin 3a = sin a (3 - 4 sin^2 a)
    for (int i = 0; i < triples; ++i) {
        Dec sq = mul(sum, sum, p);
        mulSmall(sq, 4);
        sum = mul(sum, minus(Dec(3u), sq), p);
    }
    return sum;
}

// cos r from sin r for |r| <= pi/4 (cos r >= 0.7).
Dec cosFromSin(const Dec& s, int p) {
    const Dec one(1u);
    const Dec c2 = mul(minus(one, s), plus(one, s), p);
    return squareRoot(c2, p);
}

using Wide = boost::multiprecision::backends::cpp_dec_float<1250, std::int64_t>;

const Wide& widePi() {
    static const Wide value(kPiText);
    return value;
}

// x - q pi/2 with q mod 4, for |x| beyond the reach of the limb constants.
Dec reduceWide(const Dec& x, int& quadrant) {
    static const Wide halfPi = [] {
        Wide v(widePi());
        v.div_unsigned_long_long(2u);
        return v;
    }();
    static const Wide twoOverPi = [] {
        Wide v(halfPi);
        v.calculate_inv();
        return v;
    }();
    Wide X(x);
    Wide q(X);
    q *= twoOverPi;
    Wide half(0.5);
    if (q.isneg()) half.negate();
    q += half;
    q = q.extract_integer_part();
    Wide quarter(q);
    quarter.div_unsigned_long_long(4u);
    quarter = quarter.extract_integer_part();
    quarter.mul_unsigned_long_long(4u);
    Wide low(q);
    low -= quarter;
    quadrant = static_cast<int>(((low.extract_signed_long_long() % 4) + 4) % 4);
    Wide t(q);
    t *= halfPi;
    X -= t;
    return Dec(X);
}

}  // namespace

Dec expm1Small(const Dec& r, int p) {
    if (isZeroDec(r)) return Dec();
    // Halve s times, sum the Taylor series of e^t - 1, then square back with
    // (e^2t - 1) = (e^t - 1)(e^t - 1 + 2), which keeps small results exact.
    const int s = order(r) < -8 ? 0 : std::min(20, static_cast<int>(std::sqrt(8.0 * p)));
    Dec t(r);
    if (s > 0) divSmall(t, 1u << s, p);
    Dec sum(t), term(t);
    for (std::uint32_t n = 2;; ++n) {
        term = mul(term, t, termLimbs(term, sum, p));
        divSmall(term, n, p);
        if (negligible(term, sum, p)) break;
        sum = add(sum, term, p);
    }
    const Dec two(2u);
    for (int i = 0; i < s; ++i) sum = mul(sum, plus(sum, two), p);
    return sum;
}

Dec expKernel(const Dec& x, int p, bool& overflow) {
    overflow = false;
    if (isZeroDec(x)) return Dec(1u);
    const double xd = approx(x);
    if (std::fabs(xd) > 4.7e9) {
        overflow = xd > 0;
        return Dec();
    }
    const std::int64_t k = static_cast<std::int64_t>(std::llround(xd / 2.302585092994046));
    Dec r(x);
    if (k != 0) r -= mul(decLn10(), decFromInt(k), kLimbs);
    Dec result = expm1Small(r, p);
    result += Dec(1u);
    shift10(result, k);
    return result;
}

Dec expm1Kernel(const Dec& x, int p, bool& overflow) {
    overflow = false;
    if (std::fabs(approx(x)) < 1.0) return expm1Small(x, p);
    Dec e = expKernel(x, p, overflow);
    e -= Dec(1u);
    return e;
}

Dec lnKernel(const Dec& x, int p) {
    const Dec one(1u);
    const Dec u = minus(x, one);
    if (isZeroDec(u)) return Dec();
    const std::int64_t uOrder = order(u);
    if (uOrder < -8) return log1pSeries(u, p);
    // x = m * 10^E with m in [0.316, 3.16).
    std::int64_t E = order(x);
    Dec m(x);
    shift10(m, -E);
    if (approx(m) > 3.1622776601683795) {
        shift10(m, -1);
        ++E;
    }
    // Digits lost when ln x is near zero.
    const int q = std::min(kLimbs, p + (E == 0 && uOrder < 0 ? 1 : 0));
    const double md = approx(m);
    const Dec y0 = shortDecimal(E == 0 ? std::log1p(approx(u)) : std::log(md));
    bool overflow = false;
    const Dec t = minus(mul(m, expKernel(negated(y0), q, overflow), q), one);
    Dec result = plus(y0, log1pSeries(t, q));
    if (E != 0) result += mul(decLn10(), decFromInt(E), kLimbs);
    return result;
}

Dec log1pKernel(const Dec& u, int p) {
    if (isZeroDec(u)) return Dec();
    if (order(u) < -8) return log1pSeries(u, p);
    return lnKernel(plus(Dec(1u), u), p);
}

void sinCosKernel(const Dec& x, int p, Dec* s, Dec* c) {
    int quadrant = 0;
    Dec r;
    const double xd = approx(x);
    if (std::fabs(xd) < 0.78) {
        r = x;
    } else if (std::fabs(xd) < 1e9) {
        const std::int64_t q = static_cast<std::int64_t>(std::llround(xd / 1.5707963267948966));
        r = minus(x, mul(decHalfPi(), decFromInt(q), kLimbs));
        quadrant = static_cast<int>(((q % 4) + 4) % 4);
    } else {
        r = reduceWide(x, quadrant);
    }
    const Dec sr = sinSmall(r, p);
    const bool needCos = (c != nullptr && quadrant % 2 == 0) || (s != nullptr && quadrant % 2 == 1);
    const Dec cr = needCos ? cosFromSin(sr, p) : Dec();
    // sin x and cos x by quadrant: (s, c), (c, -s), (-s, -c), (-c, s).
    if (s != nullptr) {
        *s = quadrant % 2 == 0 ? sr : cr;
        if (quadrant >= 2) s->negate();
    }
    if (c != nullptr) {
        *c = quadrant % 2 == 0 ? cr : sr;
        if (quadrant == 1 || quadrant == 2) c->negate();
    }
}

Dec atanKernel(const Dec& x, int p) {
    if (isZeroDec(x)) return Dec();
    const bool negative = x.isneg();
    Dec ax = absolute(x);
    const Dec one(1u);
    const bool inverted = ax.compare(one) > 0;
    if (inverted) ax = reciprocal(ax, p);

    // atan(a) = y0 + atan(d), d = (a cos y0 - sin y0) / (cos y0 + a sin y0).
    const int q = std::min<int>(kLimbs, p + static_cast<int>(std::max<std::int64_t>(0, -order(ax)) / 8));
    const Dec y0 = shortDecimal(std::atan(approx(ax)));
    Dec d(ax);
    if (!isZeroDec(y0)) {
        Dec s0, c0;
        s0 = sinSmall(y0, q);
        c0 = cosFromSin(s0, q);
        d = divide(minus(mul(ax, c0, q), s0), plus(c0, mul(ax, s0, q)), q);
    }
    Dec sum(d);
    if (!isZeroDec(d)) {
        const Dec d2 = mul(d, d, q);
        Dec power(d);
        for (std::uint32_t k = 3;; k += 2) {
            power = mul(power, d2, termLimbs(power, sum, q));
            power.negate();
            Dec term(power);
            divSmall(term, k, q);
            if (negligible(term, sum, q)) break;
            sum = add(sum, term, q);
        }
    }
    Dec result = plus(y0, sum);
    if (inverted) result = minus(decHalfPi(), result);
    if (negative) result.negate();
    return result;
}

}  // namespace mapm_detail
}  // namespace APCore
