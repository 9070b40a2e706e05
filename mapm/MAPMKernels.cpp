// Small-integer multiplication and division, reciprocal, quotient and square
// root by Newton iteration from a double seed, and the constants. Quotients:
// by a divisor of one or two limbs a short division in 128 bits; up to 64
// limbs the long division (without carries up to 24 quotient limbs); beyond,
// Newton's reciprocal. All truncated, good to the limbs asked for.
#include "MAPMKernels.h"
#include "MAPMConstantsText.h"
#include "MAPMScratch.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace APCore {
namespace mapm_detail {

int limbsFor(int digits) {
    // At least 11 guard digits whatever the fill of the leading limb.
    return (digits + 15) / 8 + 1;
}

const Dec& decInt(unsigned n) {
    static const std::array<Dec, 10> values = [] {
        std::array<Dec, 10> v;
        for (unsigned i = 0; i < v.size(); ++i) v[i] = Dec(static_cast<std::uint64_t>(i));
        return v;
    }();
    return values[n];
}

Dec decFromInt(std::int64_t v) {
    const bool negative = v < 0;
    const std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    Dec d(magnitude);
    d.setNeg(negative);
    return d;
}

void shift10(Dec& d, std::int64_t e10) {
    if (d.isZero() || e10 == 0) return;
    std::int64_t q = e10 >= 0 ? e10 / 8 : -((-e10 + 7) / 8);
    const int r = static_cast<int>(e10 - 8 * q);
    if (r != 0) mulSmall(d, kPow10[r]);
    d.setExp(d.exp() + 8 * q);
}

Dec decScaled(std::uint64_t v, std::int64_t e10) {
    Dec d(v);
    shift10(d, e10);
    return d;
}

double approx(const Dec& d) {
    const double m = d.at(0) + d.at(1) * 1e-8 + d.at(2) * 1e-16;
    const double v = m * std::pow(10.0, static_cast<double>(d.exp()));
    return d.isneg() ? -v : v;
}

Dec negated(const Dec& d) {
    Dec r(d);
    r.negate();
    return r;
}

Dec absolute(const Dec& d) {
    Dec r(d);
    r.setNeg(false);
    return r;
}

void mulSmall(Dec& a, std::uint32_t n) {
    if (a.isZero()) return;
    const int used = a.size();
    std::uint32_t* u = a.data();
    std::uint64_t carry = 0;
    for (int i = used - 1; i >= 0; --i) {
        const std::uint64_t t = static_cast<std::uint64_t>(u[i]) * n + carry;
        carry = t / kBase;
        u[i] = static_cast<std::uint32_t>(t - carry * kBase);
    }
    if (carry != 0) {
        a.resize(used + 1);
        u = a.data();
        std::memmove(u + 1, u, sizeof(std::uint32_t) * static_cast<std::size_t>(used));
        u[0] = static_cast<std::uint32_t>(carry);
        a.setExp(a.exp() + 8);
    }
    a.normalize();
}

void divSmall(Dec& a, std::uint32_t n, int p) {
    if (a.isZero()) return;
    const std::uint32_t* u = a.data();
    const int used = a.size();
    const int steps = p + 2;   // n > 10^8 may give two zero limbs
    Scratch<std::uint32_t> q(static_cast<std::size_t>(steps));
    // t < n * 10^8 < 2^59. With 128-bit products the high half of
    // t * floor(2^64 / n) is the quotient or one less; otherwise a double
    // quotient is off by at most one.
#ifdef __SIZEOF_INT128__
    const std::uint64_t inverse = ~0ull / n;
    std::uint64_t rem = 0;
    for (int i = 0; i < steps; ++i) {
        const std::uint64_t t = rem * kBase + (i < used ? u[i] : 0u);
        std::uint64_t d = static_cast<std::uint64_t>((static_cast<unsigned __int128>(t) * inverse) >> 64);
        std::uint64_t r = t - d * n;
        while (r >= n) { ++d; r -= n; }
        q[i] = static_cast<std::uint32_t>(d);
        rem = r;
    }
#else
    const double inverse = 1.0 / n;
    const std::int64_t divisor = n;
    std::int64_t rem = 0;
    for (int i = 0; i < steps; ++i) {
        const std::int64_t t = rem * static_cast<std::int64_t>(kBase) + (i < used ? u[i] : 0u);
        std::int64_t d = static_cast<std::int64_t>(static_cast<double>(t) * inverse);
        std::int64_t r = t - d * divisor;
        while (r < 0) { --d; r += divisor; }
        while (r >= divisor) { ++d; r -= divisor; }
        q[i] = static_cast<std::uint32_t>(d);
        rem = r;
    }
#endif
    int start = 0;
    while (q[start] == 0) ++start;
    const int count = std::min(steps - start, p);
    const bool negative = a.isneg();
    const std::int64_t e = a.exp() - 8 * static_cast<std::int64_t>(start);
    std::uint32_t* out = a.reset(count);
    std::memcpy(out, q.get() + start, sizeof(std::uint32_t) * static_cast<std::size_t>(count));
    a.setExp(e);
    a.normalize();
    a.setNeg(negative);
}

namespace {

// A Newton seed: v (in (1e-8, 1]) times 10^e10, with 14 or more digits.
Dec seed(double v, std::int64_t e10) {
    const int scale = v < 1e-4 ? 22 : 18;
    return decScaled(static_cast<std::uint64_t>(v * std::pow(10.0, scale) + 0.5), e10 - scale);
}

}  // namespace

namespace {

// Precisions (limbs) of Newton steps up to p, each about twice the one
// before, from a seed good to `seedLimbs` limbs (14 digits: 2).
int newtonPlan(int p, int* plan, int seedLimbs = 2) {
    int n = 0;
    for (int q = p; q > seedLimbs; q = q / 2 + 1) plan[n++] = q;
    return n;
}

// 1 / sqrt(a) from the leading limbs, 19 digits where long double has a
// 64-bit mantissa (x87: GCC and mingw-w64), 16 with a double; an even power
// of 10^8 is split off.
constexpr bool kWideSeed = LDBL_MANT_DIG >= 64;
constexpr int kInverseRootSeedLimbs = kWideSeed ? 3 : 2;

Dec inverseRootSeed(const Dec& a) {
    long double m = a.at(0) + a.at(1) * 1e-8L + a.at(2) * 1e-16L;
    std::int64_t e = a.exp();
    if ((e / 8) % 2 != 0) {
        m *= 1e8L;
        e -= 8;
    }
    long double v = 1.0L / std::sqrt(m);   // in (1e-8, 1]
    // v 10^scale in [1e18, 1e19): 19 digits, below 2^64.
    int scale = 18;
    for (; v < 1.0L; v *= 10) ++scale;
    if (!kWideSeed) v *= 1e-3L;   // 16 digits only
    const std::uint64_t digits = static_cast<std::uint64_t>(v * 1e18L + 0.5L);
    return decScaled(digits, -e / 2 - scale - (kWideSeed ? 0 : -3));
}

}  // namespace

Dec reciprocal(const Dec& b, int p) {
    // Seed: 1/m for the leading limbs m, scaled by 10^-exp.
    const double m = b.at(0) + b.at(1) * 1e-8 + b.at(2) * 1e-16;   // in [1, 1e8)
    Dec x = seed(1.0 / m, -b.exp());
    if (b.isneg()) x.negate();
    const Dec& one = decInt(1);
    int plan[48];
    for (int k = newtonPlan(p, plan) - 1; k >= 0; --k) {
        const int q = plan[k];
        const Dec e = add(one, negated(mul(b, x, q)), q);
        x = add(x, mul(x, e, q), q);
        truncateLimbs(x, q);
    }
    return x;
}

namespace {

// Divisors up to this many limbs of precision take the long division; the
// Newton quotient costs about four truncated products and wins only where
// the products are Karatsuba's.
constexpr int kLongDivisionLimbs = 64;

// A bias of 10^9 units of the next limb keeps a column positive, so that
// its carry is an unsigned division.
constexpr std::uint64_t kBiasCarry = 1000000000u;
constexpr std::uint64_t kBias = kBiasCarry * kBase;

// w[1, nv] -= m * v[0, nv) with every carry taken through into w[0]: the
// limbs below w[0] end in [0, 10^8).
void subtractMultiple(std::int64_t* w, const std::uint32_t* v, int nv, std::int64_t m) {
    std::int64_t carry = 0;
    for (int i = nv - 1; i >= 0; --i) {
        const std::uint64_t t = static_cast<std::uint64_t>(w[1 + i] - m * v[i] + carry) + kBias;
        const std::uint64_t c = t / kBase;
        w[1 + i] = static_cast<std::int64_t>(t - c * kBase);
        carry = static_cast<std::int64_t>(c) - static_cast<std::int64_t>(kBiasCarry);
    }
    w[0] += carry;
}

// The same with each column's carry moved one limb up but not further:
// the limbs stay within a few units of 10^8 of [0, 10^8), and the columns
// do not wait on each other.
void subtractMultipleLazily(std::int64_t* w, const std::uint32_t* v, int nv, std::int64_t m) {
    std::int64_t below = 0;
    for (int i = nv - 1; i >= 0; --i) {
        const std::uint64_t t = static_cast<std::uint64_t>(w[1 + i] - m * v[i]) + kBias;
        const std::uint64_t c = t / kBase;
        w[1 + i] = static_cast<std::int64_t>(t - c * kBase) + below;
        below = static_cast<std::int64_t>(c) - static_cast<std::int64_t>(kBiasCarry);
    }
    w[0] += below;
}

// Short quotients subtract without carries at all: a limb then gathers at
// most kUncarriedLimbs products below 1.1e16 and the folded limb above, far
// inside 2^63, and the estimate reads the top limbs exactly.
constexpr int kUncarriedLimbs = 24;

void subtractUncarried(std::int64_t* w, const std::uint32_t* v, int nv, std::int64_t m) {
    for (int i = 0; i < nv; ++i) w[1 + i] -= m * v[i];
}

// Brings w[2, nv] into [0, 10^8), the carries into w[1], and folds w[0]
// into w[1]: the form the last limb's exact correction starts from.
void carryThrough(std::int64_t* w, int nv) {
    constexpr std::int64_t kWideBias = 50 * static_cast<std::int64_t>(kBias);   // 5e18, a multiple of 10^8 past any limb
    std::int64_t carry = 0;
    for (int i = nv; i >= 2; --i) {
        const std::uint64_t t = static_cast<std::uint64_t>(w[i] + carry) + static_cast<std::uint64_t>(kWideBias);
        const std::uint64_t c = t / kBase;
        w[i] = static_cast<std::int64_t>(t - c * kBase);
        carry = static_cast<std::int64_t>(c) - kWideBias / static_cast<std::int64_t>(kBase);
    }
    w[1] += carry + w[0] * static_cast<std::int64_t>(kBase);
    w[0] = 0;
}

// The remainder w[0, nv] (w[0] one place above the divisor's lead, the
// limbs below it in [0, 10^8)) is at least the divisor v[0, nv).
bool notBelow(const std::int64_t* w, const std::uint32_t* v, int nv) {
    if (w[0] != 0) return w[0] > 0;
    for (int i = 0; i < nv; ++i)
        if (w[1 + i] != v[i]) return w[1 + i] > v[i];
    return true;
}

// Long division in base 10^8: the quotient truncated to p + 2 limbs from its
// first possible limb, exact but for a's limbs below the last quotient limb
// and b's limbs beyond p + 2 (each below a unit in the last limb). Each
// quotient limb is estimated from the remainder's leading limbs in doubles;
// an estimate one or two off leaves a remainder slightly negative or above
// the divisor, which the next limb's estimate takes back (quotient limbs may
// leave [0, 10^8) until the final carries), so the remainder's limbs need
// no carry chain until the last limb is corrected exactly.
// floor(x) for |x| below 2^62, without libm's call (the generic x86-64
// target has no rounding instruction to inline).
inline std::int64_t FloorToInt(double x) {
    const std::int64_t truncated = static_cast<std::int64_t>(x);
    return static_cast<double>(truncated) > x ? truncated - 1 : truncated;
}

Dec longDivide(const Dec& a, const Dec& b, int p) {
    const int nq = p + 2;
    const int nv = std::min(b.size(), p + 2);
    const std::uint32_t* u = a.data();
    const std::uint32_t* v = b.data();
    // Remainder limbs: r[k + 1] is the limb of weight 10^(a.exp() - 8k),
    // from k = -1; two spare limbs for the estimate's look-ahead.
    const int length = nq + nv + 3;
    Scratch<std::int64_t, 160> r(static_cast<std::size_t>(length));
    r[0] = 0;
    for (int k = 0; k + 1 < length; ++k) r[k + 1] = k < a.size() ? u[k] : 0;
    const double inverse = 1.0 / (v[0] * 1e8 + (nv > 1 ? v[1] : 0u) + (nv > 2 ? v[2] * 1e-8 : 0.0));
    const bool uncarried = nq <= kUncarriedLimbs;
    Scratch<std::int64_t> q(static_cast<std::size_t>(nq));
    for (int j = 0; j < nq; ++j) {
        std::int64_t* w = r.get() + j;
        // The limb above is a small multiple of the divisor's lead at most:
        // fold it into this one.
        w[1] += w[0] * static_cast<std::int64_t>(kBase);
        w[0] = 0;
        if (uncarried && j + 1 == nq) carryThrough(w, nv);
        // w[2] brought within 10^8 first: then w[1] is no larger than a few
        // times the divisor's top limbs and the sum in doubles is close enough.
        const std::int64_t up = w[2] / static_cast<std::int64_t>(kBase);
        w[1] += up;
        w[2] -= up * static_cast<std::int64_t>(kBase);
        const double num = static_cast<double>(w[1]) * 1e8 + static_cast<double>(w[2]) +
                           static_cast<double>(w[3]) * 1e-8 + static_cast<double>(w[4]) * 1e-16;
        const std::int64_t digit = FloorToInt(num * inverse);
        if (j + 1 < nq) {
            if (digit != 0 && uncarried) {
                subtractUncarried(w, v, nv, digit);
            } else if (digit != 0) {
                subtractMultipleLazily(w, v, nv, digit);
                // The carry out of the top column goes into the next limb
                // too, before that becomes the next remainder's top.
                w[1] += w[0] * static_cast<std::int64_t>(kBase);
                w[0] = 0;
            }
            q[j] = digit;
            continue;
        }
        // The last limb: carries through, then the exact correction.
        std::int64_t last = digit;
        subtractMultiple(w, v, nv, last);
        while (w[0] < 0) {
            --last;
            subtractMultiple(w, v, nv, -1);
        }
        while (notBelow(w, v, nv)) {
            ++last;
            subtractMultiple(w, v, nv, 1);
        }
        q[j] = last;
    }
    // Carries through the quotient limbs; one more limb in front.
    Scratch<std::uint32_t> out(static_cast<std::size_t>(nq) + 1);
    std::int64_t carry = 0;
    for (int j = nq - 1; j >= 0; --j) {
        const std::uint64_t t = static_cast<std::uint64_t>(q[j] + carry) + kBias;
        const std::uint64_t c = t / kBase;
        out[j + 1] = static_cast<std::uint32_t>(t - c * kBase);
        carry = static_cast<std::int64_t>(c) - static_cast<std::int64_t>(kBiasCarry);
    }
    out[0] = static_cast<std::uint32_t>(carry);
    Dec result;
    result.setLimbs(out.get(), nq + 1, a.exp() - b.exp() + 8, a.isneg() != b.isneg());
    return result;
}

#ifdef __SIZEOF_INT128__
// A divisor of one to three limbs (below 10^24, loops' counters and their
// squares and cubes): the quotient limb by limb. The limbs from a's first on, p + 2 past the divisor's
// length, truncated: at least p + 2 of them significant. Word holds the
// divisor and the remainder (64 bits up to two limbs, 128 for three).
template <class Word>
Dec shortDivide(const Dec& a, const Dec& b, int p) {
    const int nb = b.size();
    Word d = 0;
    for (int i = 0; i < nb; ++i) d = d * kBase + b.data()[i];
    const double inverse = 1.0 / asDouble(d);
    const int nq = p + 2 + nb;
    Scratch<std::uint32_t> q(static_cast<std::size_t>(nq));
    Word rem = 0;
    for (int j = 0; j < nq; ++j) q[j] = shortQuotientLimb(rem, a.at(j), d, inverse);
    Dec result;
    result.setLimbs(q.get(), nq, a.exp() - b.exp() + 8 * static_cast<std::int64_t>(nb - 1), a.isneg() != b.isneg());
    return result;
}
#endif

}  // namespace

Dec divide(const Dec& a, const Dec& b, int p) {
#ifdef __SIZEOF_INT128__
    if (b.size() <= 2) return shortDivide<std::uint64_t>(a, b, p);
    // Where long division would use all of a too, the two truncate alike.
    if (b.size() == 3 && a.size() <= p + 2 && p <= kLongDivisionLimbs) return shortDivide<unsigned __int128>(a, b, p);
#endif
    if (p <= kLongDivisionLimbs) return longDivide(a, b, p);
    // One correction doubles the digits of a half-precision quotient.
    const int h = p / 2 + 1;
    const Dec x = reciprocal(b, h);
    const Dec q = mul(a, x, h);
    const Dec r = add(a, negated(mul(b, q, p + 2)), p + 1);
    return add(q, mul(x, r, h), p);
}

namespace {

// 1 / sqrt(a) to about q limbs by Newton steps from a double seed.
Dec inverseRootNewton(const Dec& a, int q) {
    Dec y = inverseRootSeed(a);
    const Dec& one = decInt(1);
    int plan[48];
    for (int k = newtonPlan(q, plan, kInverseRootSeedLimbs) - 1; k >= 0; --k) {
        const int qk = plan[k];
        const Dec e1 = add(one, negated(mul(a, sqr(y, qk), qk)), qk);
        Dec step = mul(y, e1, qk);
        divSmall(step, 2, qk);
        y = add(y, step, qk);
        truncateLimbs(y, qk);
    }
    return y;
}

}  // namespace

Dec squareRoot(const Dec& a, int p) {
    const int h = p / 2 + 1;
    const Dec y = inverseRootNewton(a, h);
    // s = a y, then one correction with the remainder a - s^2.
    const Dec s = mul(a, y, h);
    const Dec r = add(a, negated(sqr(s, p + 2)), p + 1);
    Dec step = mul(y, r, h);
    divSmall(step, 2, h);
    return add(s, step, p);
}

Dec inverseSquareRoot(const Dec& a, int p) {
    const int h = p / 2 + 1;
    const Dec y = inverseRootNewton(a, h);
    // One more step: e = 1 - a y^2 is below 10^-(8h), so y e needs few limbs.
    const Dec e1 = add(decInt(1), negated(mul(a, sqr(y, p + 1), p + 1)), p + 1);
    Dec step = mul(y, e1, p - h + 3);
    divSmall(step, 2, p);
    return add(y, step, p);
}

namespace {

Dec constantFromText(const char* text) {
    // "d.ddd" or "0.ddd": significant digits and the exponent of 0.d1d2...
    std::vector<char> digits(std::strlen(text));
    int n = 0;
    std::int64_t E = 0;
    bool beforePoint = true;
    for (const char* c = text; *c; ++c) {
        if (*c == '.') {
            beforePoint = false;
        } else if (n == 0 && *c == '0') {
            if (!beforePoint) --E;
        } else {
            digits[n++] = *c;
            if (beforePoint) ++E;
        }
    }
    return fromDigits(digits.data(), n, E, false, n);
}

}  // namespace

const Dec& decLn10() {
    static const Dec value = constantFromText(kLn10Text);
    return value;
}

const Dec& decLn2() {
    static const Dec value = constantFromText(kLn2Text);
    return value;
}

const Dec& decPi() {
    static const Dec value = constantFromText(kPiText);
    return value;
}

const Dec& decE() {
    static const Dec value = constantFromText(kEText);
    return value;
}

const Dec& decHalfPi() {
    static const Dec value = [] {
        Dec v = decPi();
        divSmall(v, 2, kPiLimbs + 1);
        return v;
    }();
    return value;
}

}  // namespace mapm_detail
}  // namespace APCore
