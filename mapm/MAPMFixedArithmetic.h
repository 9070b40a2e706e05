// Arithmetic shared by the binary fixed-point numbers (MAPMFixed.h,
// MAPMWideFixed.h), for a given count of 64-bit words w[] (word 0 the
// integer word, the fraction words after it, two's complement): sums,
// products by small integers and truncated products unrolled at compile
// time, quotients by small integers, and the table of 1/n!. Only the mapm/
// kernels include this header.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace APCore {
namespace mapm_detail {

// a + b and a - b: add-with-carry chains where the target has them.
template <class T, int words>
inline T fixedAdd(const T& a, const T& b) {
    T r;
#if defined(__x86_64__)
    unsigned char carry = 0;
    for (int i = words - 1; i >= 0; --i)
        carry = _addcarry_u64(carry, a.w[i], b.w[i], reinterpret_cast<unsigned long long*>(&r.w[i]));
#else
    bool carry = false;
    for (int i = words - 1; i >= 0; --i) {
        std::uint64_t s;
        const bool c1 = __builtin_add_overflow(a.w[i], b.w[i], &s);
        const bool c2 = __builtin_add_overflow(s, static_cast<std::uint64_t>(carry), &r.w[i]);
        carry = c1 || c2;
    }
#endif
    return r;
}

template <class T, int words>
inline T fixedSub(const T& a, const T& b) {
    T r;
#if defined(__x86_64__)
    unsigned char borrow = 0;
    for (int i = words - 1; i >= 0; --i)
        borrow = _subborrow_u64(borrow, a.w[i], b.w[i], reinterpret_cast<unsigned long long*>(&r.w[i]));
#else
    bool borrow = false;
    for (int i = words - 1; i >= 0; --i) {
        std::uint64_t d;
        const bool b1 = __builtin_sub_overflow(a.w[i], b.w[i], &d);
        const bool b2 = __builtin_sub_overflow(d, static_cast<std::uint64_t>(borrow), &r.w[i]);
        borrow = b1 || b2;
    }
#endif
    return r;
}

// a * n for an unsigned n (either sign of a; the result must fit).
template <class T, int words>
inline T fixedMulSmall(const T& a, std::uint64_t n) {
    T r;
    unsigned __int128 c = 0;
    for (int i = words - 1; i >= 0; --i) {
        c += static_cast<unsigned __int128>(a.w[i]) * n;
        r.w[i] = static_cast<std::uint64_t>(c);
        c >>= 64;
    }
    return r;
}

// a / n for a magnitude a, truncated.
template <class T, int words>
constexpr T fixedDivSmall(const T& a, std::uint64_t n) {
    T r{};
    unsigned __int128 rem = 0;
    for (int i = 0; i < words; ++i) {
        const unsigned __int128 t = (rem << 64) | a.w[i];
        const unsigned __int128 q = t / n;
        r.w[i] = static_cast<std::uint64_t>(q);
        rem = t - q * n;
    }
    return r;
}

// 1 / n! and log2 n! for n < count.
template <class T, int words, int count>
struct InverseFactorials {
    std::array<T, count> inverse;
    std::array<double, count> log2;
    InverseFactorials() {
        inverse[0] = T{};
        inverse[0].w[0] = 1;
        log2[0] = 0;
        for (int n = 1; n < count; ++n) {
            inverse[n] = fixedDivSmall<T, words>(inverse[n - 1], static_cast<std::uint64_t>(n));
            log2[n] = log2[n - 1] + std::log2(static_cast<double>(n));
        }
    }
};

// The running column sum of a product (192 bits) and its steps, unrolled
// at compile time: the series spend their time here.
struct ColumnSum {
    std::uint64_t c0 = 0, c1 = 0, c2 = 0;
    [[gnu::always_inline]] void add(std::uint64_t x, std::uint64_t y) {
        const unsigned __int128 p = static_cast<unsigned __int128>(x) * y;
        // The high word of a product is at most 2^64 - 2: its carry-in fits.
        const std::uint64_t h = static_cast<std::uint64_t>(p >> 64) +
                                __builtin_add_overflow(c0, static_cast<std::uint64_t>(p), &c0);
        c2 += __builtin_add_overflow(c1, h, &c1);
    }
    [[gnu::always_inline]] std::uint64_t next() {
        const std::uint64_t word = c0;
        c0 = c1;
        c1 = c2;
        c2 = 0;
        return word;
    }
};

// Products a.w[i] b.w[col - i] of one column, i from `i` on, words below
// `words` only.
template <int first, int words, int col, int i, class T>
[[gnu::always_inline]] inline void productColumn(const T& a, const T& b, ColumnSum& sum) {
    if constexpr (i <= std::min(words - 1, col - first)) {
        sum.add(a.w[i], b.w[col - i]);
        productColumn<first, words, col, i + 1>(a, b, sum);
    }
}

// Columns col down to 0 of a product truncated below word `words`: from
// the first dropped word's (its carry kept, its low word dropped) up to the
// integer word, the products of words `first` and beyond of each operand
// (first 1: two numbers below 1).
template <int first, int words, int col, class T>
[[gnu::always_inline]] inline void productColumns(const T& a, const T& b, ColumnSum& sum, T& r) {
    productColumn<first, words, col, std::max(first, col - (words - 1))>(a, b, sum);
    const std::uint64_t word = sum.next();
    if constexpr (col < words) r.w[col] = word;
    if constexpr (col > 0) productColumns<first, words, col - 1>(a, b, sum, r);
}

// The product of two magnitudes in words 0..words-1 (the rest of the
// result zero), truncated below word `words`; off by a few units of the
// last word kept.
template <int first, int words, class T>
inline T fixedProduct(const T& a, const T& b) {
    ColumnSum sum;
    T r{};
    productColumns<first, words, words>(a, b, sum, r);
    return r;
}

// The product of two magnitudes below 1 truncated below word `used` (2 to
// words): a series' later terms need fewer words.
template <class T, int words, int k = 2>
T fixedMulFractions(const T& a, const T& b, int used) {
    if constexpr (k >= words) {
        return fixedProduct<1, words>(a, b);
    } else {
        if (used <= k) return fixedProduct<1, k>(a, b);
        return fixedMulFractions<T, words, k + 1>(a, b, used);
    }
}

// Words for the product of a Horner step that the result holds times
// 2^(lg steps), for the product to stay 2^(tailLog2 - 2) below it.
template <int words>
int hornerWords(double tailLog2, double lg, int steps) {
    const int used = static_cast<int>(std::ceil((-tailLog2 + 2 + steps * lg) / 64));
    return std::max(2, std::min(words, used));
}

}  // namespace mapm_detail
}  // namespace APCore
