// Working-precision arithmetic on the limbs of a Dec: products, small-integer
// multiplication and division, reciprocal, quotient and square root by Newton
// iteration from a double seed.
#include "MAPMKernels.h"
#include "MAPMConstantsText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace APCore {
namespace mapm_detail {

int limbsFor(int digits) {
    // At least 11 guard digits whatever the fill of the leading limb.
    return std::min(kLimbs, (digits + 15) / 8 + 1);
}

const Dec& decInt(unsigned n) {
    static const std::array<Dec, 10> values = [] {
        std::array<Dec, 10> v;
        for (unsigned i = 0; i < v.size(); ++i) v[i] = Dec(static_cast<unsigned long long>(i));
        return v;
    }();
    return values[n];
}

Dec decFromInt(std::int64_t v) {
    const bool negative = v < 0;
    const std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    Dec d(static_cast<unsigned long long>(magnitude));
    if (negative) d.negate();
    return d;
}

void shift10(Dec& d, std::int64_t e10) {
    if (isZeroDec(d) || e10 == 0) return;
    std::int64_t q = e10 >= 0 ? e10 / 8 : -((-e10 + 7) / 8);
    const int r = static_cast<int>(e10 - 8 * q);
    if (r != 0) mulSmall(d, kPow10[r]);
    limbExp(d) += 8 * q;
}

Dec decScaled(std::uint64_t v, std::int64_t e10) {
    Dec d(static_cast<unsigned long long>(v));
    shift10(d, e10);
    return d;
}

double approx(const Dec& d) {
    const std::uint32_t* u = limbs(d);
    const double m = u[0] + u[1] * 1e-8 + u[2] * 1e-16;
    const double v = m * std::pow(10.0, static_cast<double>(limbExp(d)));
    return d.isneg() ? -v : v;
}

Dec negated(const Dec& d) {
    Dec r(d);
    r.negate();
    return r;
}

Dec absolute(const Dec& d) {
    Dec r(d);
    if (r.isneg()) r.negate();
    return r;
}

void truncateLimbs(Dec& d, int p) {
    std::uint32_t* u = limbs(d);
    for (int i = std::max(p, 1); i < kLimbs; ++i) u[i] = 0;
}

namespace {

// A zero to copy from: copying is cheaper than Dec's constructor.
const Dec& zeroDec() {
    static const Dec zero;
    return zero;
}

// The number whose limbs are the column sums acc[0..columns) with their
// carries propagated, keeping at most kLimbs limbs; exponent is that of
// column 0 before the carry out of it.
Dec fromColumns(const std::uint64_t* acc, int columns, std::int64_t exponent) {
    std::uint32_t out[2 * kLimbs + 1];
    std::uint64_t carry = 0;
    for (int k = columns - 1; k >= 0; --k) {
        const std::uint64_t t = acc[k] + carry;
        carry = t / kBase;
        out[k + 1] = static_cast<std::uint32_t>(t - carry * kBase);
    }
    out[0] = static_cast<std::uint32_t>(carry);
    const int start = out[0] != 0 ? 0 : 1;
    const int count = std::min(columns + 1 - start, kLimbs);
    Dec r(zeroDec());
    std::memcpy(limbs(r), out + start, sizeof(std::uint32_t) * count);
    limbExp(r) = exponent + (start == 0 ? 8 : 0);
    return r;
}

}  // namespace

Dec mul(const Dec& a, const Dec& b, int p) {
    const std::uint32_t* u = limbs(a);
    const std::uint32_t* v = limbs(b);
    const int la = usedLimbsUpTo(a, p);
    const int lb = usedLimbsUpTo(b, p);
    if (la == 0 || lb == 0) return zeroDec();
    const int columns = std::min(la + lb - 1, p + 1);
    // Column sums stay below 33 * 10^16 < 2^64.
    std::uint64_t acc[2 * kLimbs];
    for (int k = 0; k < columns; ++k) {
        std::uint64_t sum = 0;
        const int to = std::min(k, la - 1);
        for (int i = std::max(0, k - lb + 1); i <= to; ++i) sum += static_cast<std::uint64_t>(u[i]) * v[k - i];
        acc[k] = sum;
    }
    Dec r = fromColumns(acc, columns, limbExp(a) + limbExp(b));
    negFlag(r) = a.isneg() != b.isneg();
    return r;
}

Dec sqr(const Dec& a, int p) {
    const std::uint32_t* u = limbs(a);
    const int la = usedLimbsUpTo(a, p);
    if (la == 0) return zeroDec();
    const int columns = std::min(2 * la - 1, p + 1);
    // Each cross product counts twice; column sums stay below 33 * 10^16.
    std::uint64_t acc[2 * kLimbs];
    for (int k = 0; k < columns; ++k) {
        std::uint64_t sum = 0;
        const int from = std::max(0, k - la + 1);
        int i = from, j = k - from;
        for (; i < j; ++i, --j) sum += static_cast<std::uint64_t>(u[i]) * u[j];
        sum *= 2;
        if (i == j) sum += static_cast<std::uint64_t>(u[i]) * u[i];
        acc[k] = sum;
    }
    return fromColumns(acc, columns, 2 * limbExp(a));
}

namespace {

// |a| >= |b| by magnitude.
bool magnitudeNotLess(const Dec& a, const Dec& b) {
    const std::int64_t ea = limbExp(a), eb = limbExp(b);
    if (ea != eb) return ea > eb;
    const std::uint32_t* u = limbs(a);
    const std::uint32_t* v = limbs(b);
    for (int i = 0; i < kLimbs; ++i)
        if (u[i] != v[i]) return u[i] > v[i];
    return true;
}

}  // namespace

Dec add(const Dec& x, const Dec& y, int p) {
    if (isZeroDec(y)) return x;
    if (isZeroDec(x)) return y;
    const bool swap = !magnitudeNotLess(x, y);
    const Dec& a = swap ? y : x;
    const Dec& b = swap ? x : y;
    const std::int64_t offset = (limbExp(a) - limbExp(b)) / 8;
    const int n = std::min(p + 1, kLimbs);
    if (offset >= n) return a;
    const std::uint32_t* u = limbs(a);
    const std::uint32_t* v = limbs(b);
    const int off = static_cast<int>(offset);
    std::uint32_t w[kLimbs + 1];
    Dec r(zeroDec());
    std::uint32_t* out = limbs(r);
    if (a.isneg() == b.isneg()) {
        std::uint32_t carry = 0;
        for (int i = n - 1; i >= 0; --i) {
            std::uint32_t t = u[i] + (i >= off ? v[i - off] : 0u) + carry;
            carry = t >= kBase ? 1u : 0u;
            w[i + 1] = t - carry * kBase;
        }
        w[0] = carry;
        const int start = carry != 0 ? 0 : 1;
        std::memcpy(out, w + start, sizeof(std::uint32_t) * std::min(n + 1 - start, kLimbs));
        limbExp(r) = limbExp(a) + (start == 0 ? 8 : 0);
    } else {
        std::int64_t borrow = 0;
        for (int i = n - 1; i >= 0; --i) {
            std::int64_t t = static_cast<std::int64_t>(u[i]) - (i >= off ? v[i - off] : 0u) - borrow;
            borrow = t < 0 ? 1 : 0;
            w[i] = static_cast<std::uint32_t>(t + borrow * kBase);
        }
        int lead = 0;
        while (lead < n && w[lead] == 0) ++lead;
        if (lead == n) return zeroDec();
        std::memcpy(out, w + lead, sizeof(std::uint32_t) * (n - lead));
        limbExp(r) = limbExp(a) - 8 * lead;
    }
    negFlag(r) = a.isneg();
    return r;
}

Dec combine(const Dec* const* x, const std::uint32_t* c, int count, int p) {
    // Limb 1 of the accumulator has the weight of the largest leading limb;
    // limb 0 takes what carries out of the top.
    std::int64_t top = 0;
    bool any = false;
    for (int t = 0; t < count; ++t) {
        if (isZeroDec(*x[t]) || c[t] == 0) continue;
        if (!any || limbExp(*x[t]) > top) top = limbExp(*x[t]);
        any = true;
    }
    if (!any) return zeroDec();
    const int n = std::min(p + 1, kLimbs) + 1;
    // |sum| < count * 2^32 * 10^8 < 2^63 for count <= 21.
    std::int64_t acc[kLimbs + 2] = {};
    for (int t = 0; t < count; ++t) {
        if (isZeroDec(*x[t]) || c[t] == 0) continue;
        const std::int64_t offset = (top - limbExp(*x[t])) / 8 + 1;
        if (offset >= n) continue;
        const std::int64_t f = x[t]->isneg() ? -static_cast<std::int64_t>(c[t]) : static_cast<std::int64_t>(c[t]);
        const std::uint32_t* u = limbs(*x[t]);
        const int len = usedLimbsUpTo(*x[t], n - static_cast<int>(offset));
        std::int64_t* row = acc + offset;
        for (int k = 0; k < len; ++k) row[k] += f * static_cast<std::int64_t>(u[k]);
    }
    // Signed carries with floor division; the top limb keeps the sign.
    const std::int64_t base = kBase;
    std::int64_t carry = 0;
    for (int k = n - 1; k >= 1; --k) {
        const std::int64_t t = acc[k] + carry;
        std::int64_t q = t / base;
        if (t - q * base < 0) --q;
        acc[k] = t - q * base;
        carry = q;
    }
    acc[0] += carry;   // |acc[0]| < 2^63 / 10^8 < 10^11
    const bool negative = acc[0] < 0;
    if (negative) {
        // Magnitude of acc[0] * B^(n-1) + the limbs below, all limbs >= 0.
        std::int64_t borrow = 0;
        for (int k = n - 1; k >= 1; --k) {
            std::int64_t t = -acc[k] - borrow;
            borrow = t < 0 ? 1 : 0;
            acc[k] = t + borrow * base;
        }
        acc[0] = -acc[0] - borrow;
    }
    // acc[0] may need two limbs.
    std::uint32_t out[kLimbs + 3];
    out[0] = static_cast<std::uint32_t>(acc[0] / base);
    out[1] = static_cast<std::uint32_t>(acc[0] % base);
    for (int k = 1; k < n; ++k) out[k + 1] = static_cast<std::uint32_t>(acc[k]);
    int lead = 0;
    while (lead < n + 1 && out[lead] == 0) ++lead;
    if (lead == n + 1) return zeroDec();
    Dec r(zeroDec());
    std::memcpy(limbs(r), out + lead, sizeof(std::uint32_t) * std::min(n + 1 - lead, kLimbs));
    limbExp(r) = top + 16 - 8 * lead;
    negFlag(r) = negative;
    return r;
}

void mulSmall(Dec& a, std::uint32_t n) {
    std::uint32_t* u = limbs(a);
    const int used = usedLimbs(a);
    std::uint64_t carry = 0;
    for (int i = used - 1; i >= 0; --i) {
        const std::uint64_t t = static_cast<std::uint64_t>(u[i]) * n + carry;
        u[i] = static_cast<std::uint32_t>(t % kBase);
        carry = t / kBase;
    }
    if (carry != 0) {
        for (int j = kLimbs - 1; j > 0; --j) u[j] = u[j - 1];
        u[0] = static_cast<std::uint32_t>(carry);
        limbExp(a) += 8;
    }
}

void divSmall(Dec& a, std::uint32_t n, int p) {
    std::uint32_t* u = limbs(a);
    if (u[0] == 0) return;
    std::uint32_t q[kLimbs + 2];
    const int steps = std::min(p, kLimbs) + 2;   // n > 10^8 may give two zero limbs
    // t < n * 10^8 < 2^59. With 128-bit products the high half of
    // t * floor(2^64 / n) is the quotient or one less; otherwise a double
    // quotient is off by at most one.
#ifdef __SIZEOF_INT128__
    const std::uint64_t inverse = ~0ull / n;
    std::uint64_t rem = 0;
    for (int i = 0; i < steps; ++i) {
        const std::uint64_t t = rem * kBase + (i < kLimbs ? u[i] : 0u);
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
        const std::int64_t t = rem * static_cast<std::int64_t>(kBase) + (i < kLimbs ? u[i] : 0u);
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
    const int count = std::min(steps - start, std::min(p, kLimbs));
    std::memcpy(u, q + start, sizeof(std::uint32_t) * count);
    for (int i = count; i < kLimbs; ++i) u[i] = 0;
    limbExp(a) -= 8 * start;
}

namespace {

// A Newton seed: v (in (1e-8, 1]) times 10^e10, with 14 or more digits.
Dec seed(double v, std::int64_t e10) {
    const int scale = v < 1e-4 ? 22 : 18;
    return decScaled(static_cast<std::uint64_t>(v * std::pow(10.0, scale) + 0.5), e10 - scale);
}

}  // namespace

namespace {

// Precisions (limbs) of Newton steps from a 14-digit seed up to p, each
// about twice the one before.
int newtonPlan(int p, int* plan) {
    int n = 0;
    for (int q = p; q > 2; q = q / 2 + 1) plan[n++] = q;
    return n;
}

}  // namespace

Dec reciprocal(const Dec& b, int p) {
    // Seed: 1/m for the leading limbs m, scaled by 10^-exp.
    const std::uint32_t* u = limbs(b);
    const double m = u[0] + u[1] * 1e-8 + u[2] * 1e-16;   // in [1, 1e8)
    Dec x = seed(1.0 / m, -limbExp(b));
    if (b.isneg()) x.negate();
    const Dec& one = decInt(1);
    int plan[16];
    for (int k = newtonPlan(p, plan) - 1; k >= 0; --k) {
        const int q = plan[k];
        const Dec e = add(one, negated(mul(b, x, q)), q);
        x = add(x, mul(x, e, q), q);
        truncateLimbs(x, q);
    }
    return x;
}

Dec divide(const Dec& a, const Dec& b, int p) {
    // One correction doubles the digits of a half-precision quotient.
    const int h = p / 2 + 1;
    const Dec x = reciprocal(b, h);
    const Dec q = mul(a, x, h);
    const Dec r = add(a, negated(mul(b, q, kLimbs)), p + 1);
    return add(q, mul(x, r, h), p);
}

namespace {

// 1 / sqrt(a) to about q limbs by Newton steps from a double seed.
Dec inverseRootNewton(const Dec& a, int q) {
    // Seed 1/sqrt(m * 10^e) with an even power of 10^8 split off.
    const std::uint32_t* u = limbs(a);
    double m = u[0] + u[1] * 1e-8 + u[2] * 1e-16;
    std::int64_t e = limbExp(a);
    if ((e / 8) % 2 != 0) {
        m *= 1e8;
        e -= 8;
    }
    Dec y = seed(1.0 / std::sqrt(m), -e / 2);
    const Dec& one = decInt(1);
    int plan[16];
    for (int k = newtonPlan(q, plan) - 1; k >= 0; --k) {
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
    const Dec r = add(a, negated(sqr(s, kLimbs)), p + 1);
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
    char digits[kLimbs * 8 + 8];
    int n = 0;
    std::int64_t E = 0;
    bool beforePoint = true;
    for (const char* c = text; *c && n < kLimbs * 8 + 8; ++c) {
        if (*c == '.') {
            beforePoint = false;
        } else if (n == 0 && *c == '0') {
            if (!beforePoint) --E;
        } else {
            digits[n++] = *c;
            if (beforePoint) ++E;
        }
    }
    return fromDigits(digits, n, E, false, kLimbs * 8 + 8);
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
        divSmall(v, 2, kLimbs);
        return v;
    }();
    return value;
}

}  // namespace mapm_detail
}  // namespace APCore
