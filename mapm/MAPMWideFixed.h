// Wide binary fixed-point numbers for the exponential, sine and cosine at
// working precisions above kFixedLimbs up to kWideLimbs limbs (120 digits; a
// Value's 101 digits work at 15): one signed 64-bit integer word and seven fraction
// words, two's complement. 448 fraction bits are 134 decimal places; a
// truncated product is off by a few units of 2^-448, so a result of size
// about 1 keeps more digits than the limbs it replaces. Needs 128-bit
// products (GCC and mingw-w64 on 64-bit targets). Only the mapm/ kernels
// include this header.
#pragma once

#include "MAPMFixed.h"
#include "MAPMFixedArithmetic.h"

#include <algorithm>
#include <cstdint>

namespace APCore {
namespace mapm_detail {

constexpr int kWideLimbs = 15;

#ifdef __SIZEOF_INT128__
inline Wx wxInt(std::int64_t v) {
    Wx r{};
    r.w[0] = static_cast<std::uint64_t>(v);
    return r;
}
inline bool wxNeg(const Wx& a) { return static_cast<std::int64_t>(a.w[0]) < 0; }
inline bool wxIsZero(const Wx& a) {
    std::uint64_t any = 0;
    for (int i = 0; i < kWxWords; ++i) any |= a.w[i];
    return any == 0;
}

inline Wx wxAdd(const Wx& a, const Wx& b) { return fixedAdd<Wx, kWxWords>(a, b); }
inline Wx wxSub(const Wx& a, const Wx& b) { return fixedSub<Wx, kWxWords>(a, b); }

inline Wx wxNegated(const Wx& a) { return wxSub(Wx{}, a); }
inline Wx wxAbs(const Wx& a) { return wxNeg(a) ? wxNegated(a) : a; }

// Product of two magnitudes, truncated below 2^-448.
inline Wx wxMulMagnitudes(const Wx& a, const Wx& b) { return fixedProduct<0, kWxWords>(a, b); }
// The same for two magnitudes below 1, truncated below 2^(-64 words)
// (2 <= words <= 7): a series' later terms need fewer words.
Wx wxMulFractions(const Wx& a, const Wx& b, int words);

inline Wx wxMul(const Wx& a, const Wx& b) {
    const bool na = wxNeg(a), nb = wxNeg(b);
    const Wx m = wxMulMagnitudes(na ? wxNegated(a) : a, nb ? wxNegated(b) : b);
    return na != nb ? wxNegated(m) : m;
}

// j / 2^bits exactly (bits < 64).
inline Wx wxScaledInt(std::int64_t j, int bits) {
    const std::uint64_t m = static_cast<std::uint64_t>(j < 0 ? -j : j);
    Wx r{};
    r.w[0] = m >> bits;
    r.w[1] = (m & ((1ull << bits) - 1)) << (64 - bits);
    return j < 0 ? wxNegated(r) : r;
}

double wxToDouble(const Wx& a);
// e^t - 1 for |t| <= 1/50; sin t and cos t for |t| <= 0.82.
Wx wxExpm1(const Wx& t);
void wxSinCosSeries(const Wx& t, Wx& s, Wx& c);

// x 10^scale10 as a wide fixed-point number; false when its magnitude is
// 2^62 or more.
bool decToWx(const Dec& x, std::int64_t scale10, Wx& out);
// The decimal number of a (144 places; the last few are noise).
Dec wxToDec(const Wx& a);
// e^z = mantissa 10^k for |z| < 4.7e9.
Wx wxExp(const Wx& z, std::int64_t& k);
// sin r and cos r for |r| <= 0.8 (either pointer may be null).
void wxSinCos(const Wx& r, Wx* s, Wx* c);
#endif

}  // namespace mapm_detail
}  // namespace APCore
