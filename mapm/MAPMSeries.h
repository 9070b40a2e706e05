// Power series at a working precision of p limbs, summed by rectangular
// splitting: blocks of m terms share the powers y..y^m, and only the links
// between blocks cost a full product. Within a block the terms get integer
// coefficients over a common denominator, so a block costs one pass over the
// limbs (combine) and one or two small divisions. Later blocks, being small,
// are computed with fewer limbs. Only the mapm/ kernels include this header.
#pragma once

#include "MAPMKernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

namespace APCore {
namespace mapm_detail {

// log10 n, from a table for the small integers of the series' denominators.
inline double log10Int(std::uint64_t n) {
    static const std::array<double, 2048> table = [] {
        std::array<double, 2048> t{};
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = std::log10(static_cast<double>(i));
        return t;
    }();
    return n < table.size() ? table[n] : std::log10(static_cast<double>(n));
}

// Series denominators: value(k) and log10 value(k), k >= 1 for the ratio
// series, k >= 0 for the reciprocal series.
struct ExpDivisor {   // e^t - 1 = t sum t^k / ((2)(3)...(k+1))
    static std::uint64_t value(int k) { return static_cast<std::uint64_t>(k) + 1; }
    static double log10(int k) { return log10Int(static_cast<std::uint64_t>(k) + 1); }
};
struct SinDivisor {   // sin s = s sum (-s^2)^k / ((2)(3) ... (2k)(2k+1))
    static std::uint64_t value(int k) { return static_cast<std::uint64_t>(2 * k) * (2 * k + 1); }
    static double log10(int k) { return log10Int(2 * k) + log10Int(2 * k + 1); }
};
struct CosDivisor {   // cos s = sum (-s^2)^k / ((1)(2) ... (2k-1)(2k))
    static std::uint64_t value(int k) { return static_cast<std::uint64_t>(2 * k - 1) * (2 * k); }
    static double log10(int k) { return log10Int(2 * k - 1) + log10Int(2 * k); }
};
struct OddDivisor {   // atan, atanh: sum y^k / (2k + 1)
    static std::uint64_t value(int k) { return static_cast<std::uint64_t>(2 * k) + 1; }
    static double log10(int k) { return log10Int(static_cast<std::uint64_t>(2 * k) + 1); }
};
struct NaturalDivisor {   // ln(1 + u) = u sum (-u)^k / (k + 1)
    static std::uint64_t value(int k) { return static_cast<std::uint64_t>(k) + 1; }
    static double log10(int k) { return log10Int(static_cast<std::uint64_t>(k) + 1); }
};

// y^0 .. y^m (m <= 15) at p limbs, the even ones by squaring. Only the m + 1
// powers in use are constructed.
class Powers {
public:
    const int m;
    Powers(const Dec& base, int count, int p) : m(count) {
        new (&slot_[0].d) Dec(decInt(1));
        new (&slot_[1].d) Dec(base);
        for (int i = 2; i <= m; ++i)
            new (&slot_[i].d) Dec(i % 2 == 0 ? sqr(slot_[i / 2].d, p) : mul(slot_[i - 1].d, base, p));
    }
    ~Powers() {
        for (int i = 0; i <= std::max(m, 1); ++i) slot_[i].d.~Dec();
    }
    Powers(const Powers&) = delete;
    Powers& operator=(const Powers&) = delete;
    const Dec& operator[](int i) const { return slot_[i].d; }

private:
    union Slot {
        Slot() {}
        ~Slot() {}
        Dec d;
    };
    Slot slot_[16];
};

// The default block size for N + 1 terms at p limbs: about sqrt(N + 1),
// two more at the default 40 places (counted with callgrind: the later
// blocks' links are shorter products than the powers).
inline int blockSize(int N, int p) {
    const int m = static_cast<int>(std::sqrt(static_cast<double>(N + 1))) + (p <= 10 ? 2 : 0);
    return std::min(15, std::max(2, m));
}

// ---- ratio series: sum over k = 0..N of y^k / (d(1) d(2) ... d(k)) ----------------

// Terms needed so that |y|^N / (d(1)...d(N)) < 10^-(8p + 2); lg = log10 |y|.
template <class D>
int ratioTerms(double lg, int p) {
    double l = 0;
    int n = 0;
    while (l > -(8.0 * p + 2) && n < 500) {
        ++n;
        l += lg - D::log10(n);
    }
    return n;
}

// Largest block size <= m whose common denominator d(k+1)...d(k+m-1) stays
// below 2^32 up to term N.
template <class D>
int ratioBlock(int m, int N) {
    auto fits = [N](int size) {
        std::uint64_t product = 1;
        for (int k = std::max(1, N - size + 2); k <= N; ++k) {
            product *= D::value(k);
            if (product > 0xFFFFFFFFull) return false;
        }
        return true;
    };
    while (m > 2 && !fits(m)) --m;
    return m;
}

template <class D>
Dec ratioSeries(const Powers& pw, double lg, int N, int p) {
    const int m = pw.m;
    const int blocks = N / m;
    // log10 of the first term of each block.
    double lead[512];
    lead[0] = 0;
    for (int j = 1; j <= blocks; ++j) {
        double l = lead[j - 1] + m * lg;
        for (int k = (j - 1) * m + 1; k <= j * m; ++k) l -= D::log10(k);
        lead[j] = l;
    }
    Dec R(decInt(0)), link(decInt(0));
    const Dec* terms[17];
    std::uint32_t coef[17];
    for (int j = blocks; j >= 0; --j) {
        const int pj = static_cast<int>(std::max(2.0, p - std::floor(-lead[j] / 8)));
        const int base = j * m;
        const int count = std::min(m - 1, N - base);   // terms y^1..y^count
        // The link y^m R carries 1 / d(base+m); when the whole denominator
        // d(base+1)...d(base+m) fits it is shared, else the link is divided first.
        const std::uint64_t dLink = j < blocks ? D::value(base + m) : 1;
        std::uint64_t c = 1;
        for (int i = 1; i <= count; ++i) c *= D::value(base + i);
        const bool shared = c * dLink <= 0xFFFFFFFFull;
        // Term i gets d(base+i+1)...d(base+count) (times dLink when shared).
        std::uint64_t f = shared ? dLink : 1;
        for (int i = count; i >= 0; --i) {
            terms[i] = &pw[i];
            coef[i] = static_cast<std::uint32_t>(f);
            if (i > 0) f *= D::value(base + i);
        }
        int n = count + 1;
        if (j < blocks) {
            link = mul(pw[m], R, pj);
            if (!shared) divSmall(link, static_cast<std::uint32_t>(dLink), pj);
            terms[n] = &link;
            coef[n] = 1;
            ++n;
        }
        if (shared) c *= dLink;
        R = combine(terms, coef, n, pj);
        if (c > 1) divSmall(R, static_cast<std::uint32_t>(c), pj);
    }
    return R;
}

// ---- reciprocal series: sum over k = 0..N of y^k / e(k) ---------------------------

// Terms needed so that |y|^N / e(N) < 10^-(8p + 2).
template <class E>
int reciprocalTerms(double lg, int p) {
    if (lg >= 0) return 500;
    int n = std::max(1, static_cast<int>((8.0 * p + 2) / -lg) - 2);
    while (n < 500 && n * lg - E::log10(n) > -(8.0 * p + 2)) ++n;
    return n;
}

// Largest block size <= m whose common denominator e(k)...e(k+m-1) stays
// below 2^32 up to term N.
template <class E>
int reciprocalBlock(int m, int N) {
    auto fits = [N](int size) {
        std::uint64_t product = 1;
        for (int k = std::max(0, N - size + 1); k <= N; ++k) {
            product *= E::value(k);
            if (product > 0xFFFFFFFFull) return false;
        }
        return true;
    };
    while (m > 1 && !fits(m)) --m;
    return m;
}

template <class E>
Dec reciprocalSeries(const Powers& pw, double lg, int N, int p) {
    const int m = pw.m;
    const int blocks = N / m;
    Dec R(decInt(0)), link(decInt(0));
    const Dec* terms[17];
    std::uint32_t coef[17];
    for (int j = blocks; j >= 0; --j) {
        const double lead = j * m * lg - E::log10(j * m);
        const int pj = static_cast<int>(std::max(2.0, p - std::floor(-lead / 8)));
        const int base = j * m;
        const int count = std::min(m - 1, N - base);   // terms y^0..y^count
        // Term i gets L / e(base+i) with L = e(base)...e(base+count).
        std::uint64_t L = 1;
        for (int i = 0; i <= count; ++i) L *= E::value(base + i);
        for (int i = 0; i <= count; ++i) {
            terms[i] = &pw[i];
            coef[i] = static_cast<std::uint32_t>(L / E::value(base + i));
        }
        int n = count + 1;
        if (j < blocks) {
            link = mul(pw[m], R, pj);
            terms[n] = &link;
            coef[n] = static_cast<std::uint32_t>(L);
            ++n;
        }
        R = combine(terms, coef, n, pj);
        if (L > 1) divSmall(R, static_cast<std::uint32_t>(L), pj);
    }
    return R;
}

// sum over k of y^k / e(k) to p limbs (|y| < 1).
template <class E>
Dec reciprocalSum(const Dec& y, int p) {
    if (isZeroDec(y)) return decInt(1);
    const double lg = log10Abs(y);
    const int N = reciprocalTerms<E>(lg, p);
    const Powers pw(y, reciprocalBlock<E>(blockSize(N, p), N), p);
    return reciprocalSeries<E>(pw, lg, N, p);
}

}  // namespace mapm_detail
}  // namespace APCore
