// Sums and products of Dec: exact or over a working precision of p limbs.
// Products below kKaratsubaLimbs limbs in the shorter operand are column sums
// (only the columns the precision needs); longer ones are Karatsuba products
// of the whole operands, split into equal halves down to that threshold.
#include "MAPMKernels.h"
#include "MAPMScratch.h"

#include <algorithm>
#include <vector>

namespace APCore {
namespace mapm_detail {

namespace {

// Measured with bench/mapm_bench.cpp (BM_MultiplyLong): the column sums win
// below about 64 limbs (512 digits).
constexpr int kKaratsubaLimbs = 64;

// ---- sums ----------------------------------------------------------------------------

// Limbs an exact sum keeps from the larger operand's lead: every limb of an
// operand and of a number at the digit ceiling, with guard limbs.
std::int64_t exactSumLimbs(int na) { return std::max(na, kMaxLimbs) + 3; }

// The sum (or difference, `opposite`) of |a| >= |b| with a's sign, over
// `width` limbs from a's lead, truncated (width < 0: exact). An exact sum
// longer than exactSumLimbs (operands far apart) keeps those limbs and folds
// the rest of b into one sticky unit in the limb below them: the work is
// bounded by the ceiling, not by the exponents' distance, and a rounding to
// any number of digits within the ceiling is that of the exact sum.
Dec sumMagnitudes(const Dec& a, const Dec& b, bool negative, bool opposite, std::int64_t width) {
    const int na = a.size(), nb = b.size();
    const std::int64_t offset = (a.exp() - b.exp()) / 8;
    const std::int64_t full = std::max<std::int64_t>(na, offset + nb);
    std::int64_t w = width < 0 ? full : std::min(full, width);
    const bool sticky = width < 0 && full > exactSumLimbs(na);
    if (sticky) w = exactSumLimbs(na);
    if (offset >= w && !sticky) {
        Dec r(a);
        r.setNeg(negative);
        return r;
    }
    const int n = static_cast<int>(w) + (sticky ? 1 : 0);
    const std::uint32_t* u = a.data();
    const std::uint32_t* v = b.data();
    // b's limbs cover [off, bEnd) of the window.
    const int off = static_cast<int>(std::min(offset, w));
    const int bEnd = static_cast<int>(std::min(w, offset + nb));
    Scratch<std::uint32_t> buffer(static_cast<std::size_t>(n) + 1);
    std::uint32_t* out = buffer.get();
    // The sticky unit is alone in limb n - 1 (past a and b's window).
    int i = n - 1;
    if (sticky) {
        out[n] = opposite ? kBase - 1 : 1u;
        --i;
    }
    if (!opposite) {
        std::uint32_t carry = 0;
        for (; i >= 0; --i) {
            std::uint32_t t = (i < na ? u[i] : 0u) + (i >= off && i < bEnd ? v[i - off] : 0u) + carry;
            carry = t >= kBase ? 1u : 0u;
            out[i + 1] = t - carry * kBase;
        }
        out[0] = carry;
    } else {
        std::uint32_t borrow = sticky ? 1u : 0u;
        for (; i >= 0; --i) {
            const std::uint32_t sub = (i >= off && i < bEnd ? v[i - off] : 0u) + borrow;
            const std::uint32_t top = i < na ? u[i] : 0u;
            borrow = top < sub ? 1u : 0u;
            out[i + 1] = top + borrow * kBase - sub;
        }
        out[0] = 0;
    }
    Dec r;
    r.setLimbs(out, n + 1, a.exp() + 8, negative);
    return r;
}

Dec sum(const Dec& x, const Dec& y, bool subtract, std::int64_t width) {
    const bool yNeg = y.isneg() != subtract;
    if (y.isZero()) return x;
    if (x.isZero()) {
        Dec r(y);
        r.setNeg(yNeg);
        return r;
    }
    const bool opposite = x.isneg() != yNeg;
    if (compareMagnitude(x, y) >= 0) return sumMagnitudes(x, y, x.isneg(), opposite, width);
    return sumMagnitudes(y, x, yNeg, opposite, width);
}

// ---- products ---------------------------------------------------------------------------

// Little-endian limb arrays below: index 0 is the least significant limb.

// r[0, na + nb) = a * b by column sums (min(na, nb) < 1800 keeps them
// below 2^64).
void mulBase(const std::uint32_t* a, int na, const std::uint32_t* b, int nb, std::uint32_t* r) {
    std::uint64_t carry = 0;
    for (int k = 0; k < na + nb - 1; ++k) {
        std::uint64_t s = 0;
        const int to = std::min(k, na - 1);
        for (int i = std::max(0, k - nb + 1); i <= to; ++i) s += static_cast<std::uint64_t>(a[i]) * b[k - i];
        // s + carry may pass 2^64: split s first.
        const std::uint64_t high = s / kBase;
        const std::uint64_t t = (s - high * kBase) + carry;
        const std::uint64_t c = t / kBase;
        r[k] = static_cast<std::uint32_t>(t - c * kBase);
        carry = high + c;
    }
    r[na + nb - 1] = static_cast<std::uint32_t>(carry);
}

// r[0, n) += x[0, m) (m <= n); the carry out of r is dropped (never happens
// where it is used).
void addInto(std::uint32_t* r, int n, const std::uint32_t* x, int m) {
    std::uint32_t carry = 0;
    int i = 0;
    for (; i < m; ++i) {
        const std::uint32_t t = r[i] + x[i] + carry;
        carry = t >= kBase ? 1u : 0u;
        r[i] = t - carry * kBase;
    }
    for (; carry != 0 && i < n; ++i) {
        const std::uint32_t t = r[i] + carry;
        carry = t >= kBase ? 1u : 0u;
        r[i] = t - carry * kBase;
    }
}

// r[0, n) -= x[0, m) (m <= n, r >= x).
void subtractFrom(std::uint32_t* r, int n, const std::uint32_t* x, int m) {
    std::uint32_t borrow = 0;
    int i = 0;
    for (; i < m; ++i) {
        const std::uint32_t sub = x[i] + borrow;
        borrow = r[i] < sub ? 1u : 0u;
        r[i] = r[i] + borrow * kBase - sub;
    }
    for (; borrow != 0 && i < n; ++i) {
        borrow = r[i] == 0 ? 1u : 0u;
        r[i] = borrow != 0 ? kBase - 1 : r[i] - 1;
    }
}

// r[0, 2n) = a * b for two operands of n limbs.
void karatsuba(const std::uint32_t* a, const std::uint32_t* b, int n, std::uint32_t* r) {
    if (n < kKaratsubaLimbs) {
        mulBase(a, n, b, n, r);
        return;
    }
    const int h = n / 2, m = n - h;   // low h limbs, high m limbs
    karatsuba(a, b, h, r);            // z0 in r[0, 2h)
    karatsuba(a + h, b + h, m, r + 2 * h);   // z2 in r[2h, 2n)
    std::vector<std::uint32_t> sa(m + 1, 0u), sb(m + 1, 0u), z1(2 * (m + 1));
    std::copy(a + h, a + n, sa.begin());
    addInto(sa.data(), m + 1, a, h);
    std::copy(b + h, b + n, sb.begin());
    addInto(sb.data(), m + 1, b, h);
    karatsuba(sa.data(), sb.data(), m + 1, z1.data());   // (a0 + a1)(b0 + b1)
    subtractFrom(z1.data(), 2 * (m + 1), r, 2 * h);
    subtractFrom(z1.data(), 2 * (m + 1), r + 2 * h, 2 * m);
    int used = 2 * (m + 1);
    while (used > 0 && z1[used - 1] == 0) --used;
    addInto(r + h, 2 * n - h, z1.data(), used);
}

// r[0, na + nb) = a * b for any lengths.
void mulLong(const std::uint32_t* a, int na, const std::uint32_t* b, int nb, std::uint32_t* r) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb < kKaratsubaLimbs) {
        mulBase(a, na, b, nb, r);
        return;
    }
    if (na == nb) {
        karatsuba(a, b, na, r);
        return;
    }
    // Slices of a as long as b.
    std::fill(r, r + na + nb, 0u);
    std::vector<std::uint32_t> part(2 * static_cast<std::size_t>(nb));
    for (int from = 0; from < na; from += nb) {
        const int len = std::min(nb, na - from);
        mulLong(a + from, len, b, nb, part.data());
        addInto(r + from, na + nb - from, part.data(), len + nb);
    }
}

// The Karatsuba road: the exact product of the leading la and lb limbs,
// kept to `keep` limbs from its lead.
Dec longProduct(const Dec& a, int la, const Dec& b, int lb, int keep) {
    std::vector<std::uint32_t> x(a.data(), a.data() + la), y(b.data(), b.data() + lb);
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
    std::vector<std::uint32_t> z(static_cast<std::size_t>(la) + lb);
    mulLong(x.data(), la, y.data(), lb, z.data());
    const int n = std::min(la + lb, keep + 1);
    Dec r;
    std::uint32_t* out = r.reset(n);
    for (int k = 0; k < n; ++k) out[k] = z[static_cast<std::size_t>(la + lb - 1 - k)];
    r.setExp(a.exp() + b.exp() + 8);
    r.normalize();
    r.setNeg(a.isneg() != b.isneg());
    return r;
}

// Column sums acc[0, columns) with their carries propagated, written
// straight into the result's limbs; column 0 has the exponent `exponent`
// before the carry out of it.
Dec fromColumns(const std::uint64_t* acc, int columns, std::int64_t exponent, bool negative) {
    Dec r;
    std::uint32_t* out = r.reset(columns + 1);
    std::uint64_t carry = 0;
    for (int k = columns - 1; k >= 0; --k) {
        const std::uint64_t t = acc[k] + carry;
        carry = t / kBase;
        out[k + 1] = static_cast<std::uint32_t>(t - carry * kBase);
    }
    out[0] = static_cast<std::uint32_t>(carry);
    r.setExp(exponent + 8);
    r.normalize();
    r.setNeg(negative);
    return r;
}

// Column sums of the leading la x lb limbs, kept to `columns` columns, row
// by row (the inner loop runs over contiguous limbs). Fewer than
// kKaratsubaLimbs products a column: the sums stay below 2^64.
using Columns = Scratch<std::uint64_t, 2 * kKaratsubaLimbs>;

void productColumns(const std::uint32_t* u, int la, const std::uint32_t* v, int lb, int columns,
                    std::uint64_t* acc) {
    std::fill(acc, acc + columns, std::uint64_t{0});
    for (int i = 0; i < la && i < columns; ++i) {
        const std::uint64_t ui = u[i];
        std::uint64_t* row = acc + i;
        const int len = std::min(lb, columns - i);
        for (int j = 0; j < len; ++j) row[j] += ui * v[j];
    }
}

}  // namespace

Dec plus(const Dec& a, const Dec& b) { return sum(a, b, false, -1); }
Dec minus(const Dec& a, const Dec& b) { return sum(a, b, true, -1); }
Dec add(const Dec& a, const Dec& b, int p) { return sum(a, b, false, p + 1); }

Dec mul(const Dec& a, const Dec& b, int p) {
    const int la = std::min(a.size(), p);
    const int lb = std::min(b.size(), p);
    if (la == 0 || lb == 0) return Dec();
    if (std::min(la, lb) >= kKaratsubaLimbs) return longProduct(a, la, b, lb, p + 1);
    const int columns = std::min(la + lb - 1, p + 1);
    Columns acc(static_cast<std::size_t>(columns));
    productColumns(a.data(), la, b.data(), lb, columns, acc.get());
    return fromColumns(acc.get(), columns, a.exp() + b.exp(), a.isneg() != b.isneg());
}

Dec mulExact(const Dec& a, const Dec& b) { return mul(a, b, a.size() + b.size()); }

Dec sqr(const Dec& a, int p) {
    const int la = std::min(a.size(), p);
    if (la == 0) return Dec();
    if (la >= kKaratsubaLimbs) return longProduct(a, la, a, la, p + 1);
    const std::uint32_t* u = a.data();
    const int columns = std::min(2 * la - 1, p + 1);
    // Each cross product once with a doubled factor: column sums stay
    // below 2^64.
    Columns accBuffer(static_cast<std::size_t>(columns));
    std::uint64_t* acc = accBuffer.get();
    std::fill(acc, acc + columns, std::uint64_t{0});
    for (int i = 0; i < la && 2 * i < columns; ++i) {
        const std::uint64_t ui = u[i];
        acc[2 * i] += ui * ui;
        const std::uint64_t twice = 2 * ui;
        std::uint64_t* row = acc + i;
        const int len = std::min(la, columns - i);
        for (int j = i + 1; j < len; ++j) row[j] += twice * u[j];
    }
    return fromColumns(acc, columns, 2 * a.exp(), false);
}

Dec combine(const Dec* const* x, const std::uint32_t* c, int count, int p) {
    // Limb 1 of the accumulator has the weight of the largest leading limb;
    // limb 0 takes what carries out of the top.
    std::int64_t top = 0;
    bool any = false;
    for (int t = 0; t < count; ++t) {
        if (x[t]->isZero() || c[t] == 0) continue;
        if (!any || x[t]->exp() > top) top = x[t]->exp();
        any = true;
    }
    if (!any) return Dec();
    const int n = p + 2;
    // |sum| < count * 2^32 * 10^8 < 2^63 for count <= 21.
    Scratch<std::int64_t> accBuffer(static_cast<std::size_t>(n));
    std::int64_t* acc = accBuffer.get();
    std::fill(acc, acc + n, 0);
    for (int t = 0; t < count; ++t) {
        if (x[t]->isZero() || c[t] == 0) continue;
        const std::int64_t offset = (top - x[t]->exp()) / 8 + 1;
        if (offset >= n) continue;
        const std::int64_t f = x[t]->isneg() ? -static_cast<std::int64_t>(c[t]) : static_cast<std::int64_t>(c[t]);
        const std::uint32_t* u = x[t]->data();
        const int len = std::min(x[t]->size(), n - static_cast<int>(offset));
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
    // acc[0] may need two limbs; at most p + 2 limbs from the lead are kept.
    Dec r;
    std::uint32_t* out = r.reset(n + 1);
    out[0] = static_cast<std::uint32_t>(acc[0] / base);
    out[1] = static_cast<std::uint32_t>(acc[0] % base);
    for (int k = 1; k < n; ++k) out[k + 1] = static_cast<std::uint32_t>(acc[k]);
    r.setExp(top + 16);
    r.setNeg(negative);
    r.normalize();
    if (r.size() > p + 2) r.truncate(p + 2);
    return r;
}

}  // namespace mapm_detail
}  // namespace APCore
