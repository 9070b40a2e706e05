// Decimal numbers to and from the binary fixed-point numbers (MAPMFixed.h,
// MAPMWideFixed.h). Into them: the integer limbs into word 0, the fraction
// as the sum of its limbs times 10^(-8(k+1)), those powers one word longer
// than the result so that their truncations stay far below its last word.
// Out of them: the fraction times 10^16 again and again. Only the mapm/
// kernels include this header.
#pragma once

#include "MAPMKernels.h"

#include <algorithm>
#include <cstdint>

namespace APCore {
namespace mapm_detail {

// 10^(-8(k+1)) for k < limbs in fraction words 1..weightWords-1, and the
// first nonzero word of each.
template <int weightWords, int limbs>
struct LimbWeights {
    std::uint64_t word[limbs][weightWords];
    int first[limbs];

    LimbWeights() : word{}, first{} {
        std::uint64_t w[weightWords] = {1};   // 1, then divided by 10^8 again and again
        for (int k = 0; k < limbs; ++k) {
            unsigned __int128 rem = 0;
            for (int i = 0; i < weightWords; ++i) {
                const unsigned __int128 v = (rem << 64) | w[i];
                w[i] = static_cast<std::uint64_t>(v / 100000000u);
                rem = v % 100000000u;
            }
            first[k] = weightWords - 1;
            for (int i = weightWords - 1; i >= 1; --i) {
                word[k][i] = w[i];
                if (w[i] != 0) first[k] = i;
            }
        }
    }
};

// x 10^scale10 into out (T has `words` 64-bit words w[], word 0 the
// integer, two's complement), reading `limbs` fraction limbs; false when
// its magnitude is 2^62 or more.
template <class T, int words, int limbs>
bool decToFixed(const Dec& x, std::int64_t scale10, T& out) {
    out = T{};
    if (x.isZero()) return true;
    // The leading limbs only: more lie below the last word at any size that fits.
    Dec t;
    t.setLimbs(x.data(), std::min(x.size(), limbs + 2), x.exp(), x.isneg());
    shift10(t, scale10);
    const std::int64_t e = t.exp();   // limb 0 weighs 10^e, e a multiple of 8
    if (e > 16) return false;
    // Limb i weighs 10^(e - 8i): the units limb is i = e / 8.
    const std::int64_t units = e / 8;
    unsigned __int128 whole = 0;
    for (std::int64_t i = 0; i <= units; ++i) whole = whole * 100000000u + t.at(static_cast<int>(i));
    if (whole >= (static_cast<unsigned __int128>(1) << 62)) return false;
    constexpr int kWeightWords = words + 1;
    static const LimbWeights<kWeightWords, limbs> weights;
    unsigned __int128 column[kWeightWords] = {};
    for (int k = 0; k < limbs; ++k) {
        const std::int64_t at = units + 1 + k;
        const std::uint64_t f = at >= 0 && at < t.size() ? t.data()[at] : 0u;
        if (f == 0) continue;
        const std::uint64_t* p = weights.word[k];
        for (int i = kWeightWords - 1; i >= weights.first[k]; --i) {
            const unsigned __int128 product = static_cast<unsigned __int128>(f) * p[i];
            column[i] += static_cast<std::uint64_t>(product);
            column[i - 1] += static_cast<std::uint64_t>(product >> 64);
        }
    }
    unsigned __int128 carry = 0;
    for (int i = kWeightWords - 1; i >= 1; --i) {
        carry += column[i];
        if (i < words) out.w[i] = static_cast<std::uint64_t>(carry);
        carry >>= 64;
    }
    out.w[0] = static_cast<std::uint64_t>(whole);
    if (t.isneg()) {
        // Two's complement: invert and add one.
        unsigned __int128 c = 1;
        for (int i = words - 1; i >= 0; --i) {
            c += static_cast<std::uint64_t>(~out.w[i]);
            out.w[i] = static_cast<std::uint64_t>(c);
            c >>= 64;
        }
    }
    return true;
}

// The decimal number of a magnitude m (its words 0..words-1) with `limbs`
// fraction limbs (an even count), made two limbs at a time.
template <class T, int words, int limbs>
Dec fixedToDec(T m, bool negative) {
    static_assert(limbs % 2 == 0, "fraction limbs come in pairs");
    constexpr std::uint64_t kLimbBase = 100000000u;
    std::uint32_t out[3 + limbs];
    const std::uint64_t whole = m.w[0];
    out[0] = static_cast<std::uint32_t>(whole / (kLimbBase * kLimbBase));
    out[1] = static_cast<std::uint32_t>(whole / kLimbBase % kLimbBase);
    out[2] = static_cast<std::uint32_t>(whole % kLimbBase);
    for (int k = 0; k < limbs; k += 2) {
        unsigned __int128 c = 0;
        for (int i = words - 1; i >= 1; --i) {
            c += static_cast<unsigned __int128>(m.w[i]) * (kLimbBase * kLimbBase);
            m.w[i] = static_cast<std::uint64_t>(c);
            c >>= 64;
        }
        const std::uint64_t pair = static_cast<std::uint64_t>(c);
        out[3 + k] = static_cast<std::uint32_t>(pair / kLimbBase);
        out[4 + k] = static_cast<std::uint32_t>(pair % kLimbBase);
    }
    Dec r;
    r.setLimbs(out, 3 + limbs, 16, negative);
    return r;
}

}  // namespace mapm_detail
}  // namespace APCore
