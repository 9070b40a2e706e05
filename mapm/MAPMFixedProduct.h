// Truncated products of the binary fixed-point numbers (MAPMFixed.h,
// MAPMWideFixed.h): word 0 the integer word, the fraction words after it,
// unrolled at compile time for a given count of words. Only the mapm/
// kernels include this header.
#pragma once

#include <algorithm>
#include <cstdint>

namespace APCore {
namespace mapm_detail {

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

}  // namespace mapm_detail
}  // namespace APCore
