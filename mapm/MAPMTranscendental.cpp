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

// Divides x by d(from) * d(from + 1) * ... * d(to), grouping factors into
// divisors below 2^32.
template <class Divisor>
void divideByFactors(Dec& x, Divisor d, int from, int to, int p) {
    std::uint64_t product = 1;
    for (int k = from; k <= to; ++k) {
        const std::uint64_t f = d(k);
        if (product * f > 0xFFFFFFFFull) {
            divSmall(x, static_cast<std::uint32_t>(product), p);
            product = 1;
        }
        product *= f;
    }
    if (product > 1) divSmall(x, static_cast<std::uint32_t>(product), p);
}

// sum over k = 0..N of y^k / (d(1) d(2) ... d(k)) by rectangular splitting:
// blocks of m terms share the powers y..y^m, and only the links between
// blocks cost a full product. Within a block the terms get the integer
// coefficients of a common denominator, so a block costs one pass over the
// limbs and one or two small divisions. `lg` is log10 |y|; later blocks,
// being small, are computed with fewer limbs.
template <class Divisor>
Dec ratioSeries(const Dec& y, double lg, int N, Divisor d, int p) {
    int m = std::min(15, std::max(2, static_cast<int>(std::sqrt(static_cast<double>(N + 1)))));
    // The common denominator d(k+1)...d(k+m-1) of a block must stay below 2^32.
    auto denominatorFits = [&](int size) {
        std::uint64_t product = 1;
        for (int k = std::max(1, N - size + 2); k <= N; ++k) {
            product *= d(k);
            if (product > 0xFFFFFFFFull) return false;
        }
        return true;
    };
    while (m > 2 && !denominatorFits(m)) --m;
    Dec powers[16];
    powers[0] = Dec(1u);
    powers[1] = y;
    for (int i = 2; i <= m; ++i) powers[i] = mul(powers[i - 1], y, p);
    const int blocks = N / m;
    // log10 of the first term of each block.
    double lead[512];
    lead[0] = 0;
    for (int j = 1; j <= blocks; ++j) {
        double l = lead[j - 1] + m * lg;
        for (int k = (j - 1) * m + 1; k <= j * m; ++k) l -= std::log10(static_cast<double>(d(k)));
        lead[j] = l;
    }
    Dec R;
    const Dec* terms[17];
    std::uint32_t coef[17];
    for (int j = blocks; j >= 0; --j) {
        const int pj = static_cast<int>(std::max(2.0, p - std::floor(-lead[j] / 8)));
        const int base = j * m;
        const int count = std::min(m - 1, N - base);   // terms y^1..y^count
        // Term i gets d(base+i+1)...d(base+count); the block divides by d(base+1)...d(base+count).
        std::uint64_t c = 1;
        for (int i = count; i >= 0; --i) {
            terms[i] = &powers[i];
            coef[i] = static_cast<std::uint32_t>(c);
            if (i > 0) c *= d(base + i);
        }
        int n = count + 1;
        Dec link;
        if (j < blocks) {
            // y^m R / d(base+m), with weight 1 over the block's denominator.
            link = mul(powers[m], R, pj);
            divSmall(link, static_cast<std::uint32_t>(d(base + m)), pj);
            terms[n] = &link;
            coef[n] = 1;
            ++n;
        }
        R = combine(terms, coef, n, pj);
        if (c > 1) divSmall(R, static_cast<std::uint32_t>(c), pj);
    }
    return R;
}

// Terms needed so that |y|^N / (d(1)...d(N)) < 10^-(8p + 2); lg = log10 |y|.
template <class Divisor>
int termsNeeded(double lg, Divisor d, int p) {
    double l = 0;
    int n = 0;
    while (l > -(8.0 * p + 2) && n < 500) {
        ++n;
        l += lg - std::log10(static_cast<double>(d(n)));
    }
    return n;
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
        triples = 3;
        divSmall(s, 27u, p);
    }
    Dec sum(s);
    if (!isZeroDec(s)) {
        // sin s = s * sum of (-s^2)^k / ((2)(3) (4)(5) ... (2k)(2k+1))
        const Dec y = negated(mul(s, s, p));
        const double lg = 2 * std::log10(std::fabs(approx(s)));
        auto divisor = [](int k) { return static_cast<std::uint64_t>(2 * k) * (2 * k + 1); };
        sum = mul(s, ratioSeries(y, lg, termsNeeded(lg, divisor, p), divisor, p), p);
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
    const int s = order(r) < -8 ? 0 : std::min(20, static_cast<int>(std::sqrt(4.0 * p)));
    Dec t(r);
    if (s > 0) divSmall(t, 1u << s, p);
    // e^t - 1 = t * sum of t^k / ((2)(3)...(k+1))
    const double lg = std::log10(std::fabs(approx(t)));
    auto divisor = [](int k) { return static_cast<std::uint64_t>(k + 1); };
    Dec sum = mul(t, ratioSeries(t, lg, termsNeeded(lg, divisor, p), divisor, p), p);
    const Dec two(2u);
    for (int i = 0; i < s; ++i) sum = mul(sum, add(sum, two, p), p);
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
        // x so close to a multiple of pi/2 that the limb constant runs out.
        if (!isZeroDec(r) && order(r) + 8 * kLimbs - 20 < 8 * p) r = reduceWide(x, quadrant);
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
