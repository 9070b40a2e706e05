// Working-precision arithmetic on the limbs of a Dec: products, small-integer
// multiplication and division, reciprocal, quotient and square root by Newton
// iteration from a double seed.
#include "MAPMKernels.h"
#include "MAPMConstantsText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace APCore {
namespace mapm_detail {

int limbsFor(int digits) {
    return std::min(kLimbs, (digits + 12) / 8 + 2);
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

Dec mul(const Dec& a, const Dec& b, int p) {
    const std::uint32_t* u = limbs(a);
    const std::uint32_t* v = limbs(b);
    const int la = std::min(usedLimbs(a), p);
    const int lb = std::min(usedLimbs(b), p);
    if (la == 0 || lb == 0) return Dec();
    const int columns = std::min(la + lb - 1, p + 1);
    // Column sums stay below 33 * 10^16 < 2^64.
    std::uint64_t acc[2 * kLimbs] = {};
    for (int i = 0; i < la && i < columns; ++i) {
        const std::uint64_t ui = u[i];
        const int n = std::min(lb, columns - i);
        std::uint64_t* row = acc + i;
        for (int j = 0; j < n; ++j) row[j] += ui * v[j];
    }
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
    Dec r;
    std::memcpy(limbs(r), out + start, sizeof(std::uint32_t) * count);
    limbExp(r) = limbExp(a) + limbExp(b) + (start == 0 ? 8 : 0);
    negFlag(r) = a.isneg() != b.isneg();
    return r;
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
    Dec r;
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
        if (lead == n) return Dec();
        std::memcpy(out, w + lead, sizeof(std::uint32_t) * (n - lead));
        limbExp(r) = limbExp(a) - 8 * lead;
    }
    negFlag(r) = a.isneg();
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
    std::uint32_t q[kLimbs + 1];
    const int steps = std::min(p, kLimbs) + 1;
    // t < n * 10^8 < 2^57: a double quotient is off by at most a few units.
    const double inverse = 1.0 / n;
    std::uint64_t rem = 0;
    for (int i = 0; i < steps; ++i) {
        const std::uint64_t t = rem * kBase + (i < kLimbs ? u[i] : 0u);
        std::uint64_t d = static_cast<std::uint64_t>(static_cast<double>(t) * inverse);
        std::int64_t r = static_cast<std::int64_t>(t - d * n);
        while (r < 0) { --d; r += n; }
        while (r >= static_cast<std::int64_t>(n)) { ++d; r -= n; }
        q[i] = static_cast<std::uint32_t>(d);
        rem = static_cast<std::uint64_t>(r);
    }
    const int start = q[0] != 0 ? 0 : 1;
    const int count = std::min(steps - start, std::min(p, kLimbs));
    std::memcpy(u, q + start, sizeof(std::uint32_t) * count);
    for (int i = count; i < kLimbs; ++i) u[i] = 0;
    if (start == 1) limbExp(a) -= 8;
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
    const Dec one(1u);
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

Dec squareRoot(const Dec& a, int p) {
    // Seed 1/sqrt(m * 10^e) with an even power of 10^8 split off.
    const std::uint32_t* u = limbs(a);
    double m = u[0] + u[1] * 1e-8 + u[2] * 1e-16;
    std::int64_t e = limbExp(a);
    if ((e / 8) % 2 != 0) {
        m *= 1e8;
        e -= 8;
    }
    Dec y = seed(1.0 / std::sqrt(m), -e / 2);
    const Dec one(1u);
    const int h = p / 2 + 1;
    int plan[16];
    for (int k = newtonPlan(h, plan) - 1; k >= 0; --k) {
        const int q = plan[k];
        const Dec e1 = add(one, negated(mul(a, mul(y, y, q), q)), q);
        Dec step = mul(y, e1, q);
        divSmall(step, 2, q);
        y = add(y, step, q);
        truncateLimbs(y, q);
    }
    // s = a y, then one correction with the remainder a - s^2.
    const Dec s = mul(a, y, h);
    const Dec r = add(a, negated(mul(s, s, kLimbs)), p + 1);
    Dec step = mul(y, r, h);
    divSmall(step, 2, h);
    return add(s, step, p);
}

namespace {

Dec constantFromText(const char* text) {
    char digits[kLimbs * 8 + 8];
    int n = 0;
    for (const char* c = text; *c && n < kLimbs * 8 + 8; ++c)
        if (*c >= '0' && *c <= '9') digits[n++] = *c;
    // Every constant here lies in [1, 10).
    return fromDigits(digits, n, 1, false, kLimbs * 8 + 8);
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
