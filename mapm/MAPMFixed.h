// Binary fixed-point numbers for the kernels at working precisions up to
// kFixedLimbs limbs (64 digits; the default 40 places work at 8 limbs): one
// signed 64-bit integer word and four fraction words, two's complement.
// 256 fraction bits are 77 decimal places, so a kernel whose operands are
// about 1 in size and whose result is not far below 1 keeps more digits
// than the 8 decimal limbs it replaces; each kernel states where it applies
// and leaves the rest to the decimal code. A truncated product is off by
// at most 4 units of 2^-256. Needs 128-bit products (GCC and mingw-w64 on
// 64-bit targets); elsewhere kFixedKernels is false and the decimal
// kernels do everything. Only the mapm/ kernels include this header.
#pragma once

#include "MAPMKernels.h"
#include "MAPMFixedArithmetic.h"

#include <cstdint>

namespace APCore {
namespace mapm_detail {

constexpr int kFixedLimbs = 8;

#ifdef __SIZEOF_INT128__
constexpr bool kFixedKernels = true;

using U128 = unsigned __int128;

inline Fx fxInt(std::int64_t v) { return Fx{{static_cast<std::uint64_t>(v), 0, 0, 0, 0}}; }
inline bool fxNeg(const Fx& a) { return static_cast<std::int64_t>(a.w[0]) < 0; }

inline Fx fxAdd(const Fx& a, const Fx& b) { return fixedAdd<Fx, kFxWords>(a, b); }
inline Fx fxSub(const Fx& a, const Fx& b) { return fixedSub<Fx, kFxWords>(a, b); }

inline Fx fxNegated(const Fx& a) { return fxSub(Fx{{0, 0, 0, 0, 0}}, a); }
inline Fx fxAbs(const Fx& a) { return fxNeg(a) ? fxNegated(a) : a; }

// a * n for an unsigned n (either sign of a; the result must fit).
inline Fx fxMulSmall(const Fx& a, std::uint64_t n) { return fixedMulSmall<Fx, kFxWords>(a, n); }

// a * v for a small signed v.
inline Fx fxMulInt(const Fx& a, std::int64_t v) {
    const Fx r = fxMulSmall(a, static_cast<std::uint64_t>(v < 0 ? -v : v));
    return v < 0 ? fxNegated(r) : r;
}

// Product of two magnitudes, truncated below 2^-256: the columns of the
// words' products summed from the fifth fraction word's column (its carry
// kept, its low word dropped) up to the integer word.
inline Fx fxMulMagnitudes(const Fx& a, const Fx& b) {
    std::uint64_t c0 = 0, c1 = 0, c2 = 0;   // the running column sum, 192 bits
    auto add = [&](std::uint64_t x, std::uint64_t y) {
        const U128 p = static_cast<U128>(x) * y;
        // The high word of a product is at most 2^64 - 2: its carry-in fits.
        const std::uint64_t hi = static_cast<std::uint64_t>(p >> 64) +
                                 __builtin_add_overflow(c0, static_cast<std::uint64_t>(p), &c0);
        c2 += __builtin_add_overflow(c1, hi, &c1);
    };
    auto next = [&]() {
        const std::uint64_t word = c0;
        c0 = c1;
        c1 = c2;
        c2 = 0;
        return word;
    };
    const std::uint64_t* x = a.w;
    const std::uint64_t* y = b.w;
    add(x[1], y[4]), add(x[2], y[3]), add(x[3], y[2]), add(x[4], y[1]);
    next();
    Fx r;
    add(x[0], y[4]), add(x[1], y[3]), add(x[2], y[2]), add(x[3], y[1]), add(x[4], y[0]);
    r.w[4] = next();
    add(x[0], y[3]), add(x[1], y[2]), add(x[2], y[1]), add(x[3], y[0]);
    r.w[3] = next();
    add(x[0], y[2]), add(x[1], y[1]), add(x[2], y[0]);
    r.w[2] = next();
    add(x[0], y[1]), add(x[1], y[0]);
    r.w[1] = next();
    add(x[0], y[0]);
    r.w[0] = c0;
    return r;
}

inline Fx fxMul(const Fx& a, const Fx& b) {
    const bool na = fxNeg(a), nb = fxNeg(b);
    const Fx m = fxMulMagnitudes(na ? fxNegated(a) : a, nb ? fxNegated(b) : b);
    return na != nb ? fxNegated(m) : m;
}

// a / 2 (either sign).
inline Fx fxHalf(const Fx& a) {
    Fx r;
    r.w[0] = static_cast<std::uint64_t>(static_cast<std::int64_t>(a.w[0]) >> 1);
    for (int i = 1; i < kFxWords; ++i) r.w[i] = (a.w[i] >> 1) | (a.w[i - 1] << 63);
    return r;
}

// j / 64 exactly.
inline Fx fxSixtyFourths(std::int64_t j) {
    const std::uint64_t m = static_cast<std::uint64_t>(j < 0 ? -j : j);
    const Fx r{{m >> 6, (m & 63u) << 58, 0, 0, 0}};
    return j < 0 ? fxNegated(r) : r;
}

double fxToDouble(const Fx& a);
Fx fxFromDouble(double v);   // |v| < 2^62
// x 10^scale10 as a fixed-point number; false when its magnitude is 2^62 or more.
bool decToFx(const Dec& x, std::int64_t scale10, Fx& out);
// The decimal number of a (80 places; the last few are noise).
Dec fxToDec(const Fx& a);
// 1 / b for b > 0 about 1e-9..1e9 in size; 1 / sqrt(a) for a > 0 likewise.
Fx fxReciprocal(const Fx& b);
Fx fxInverseSqrt(const Fx& a);
// e^t - 1 for |t| <= 1; sin t and cos t for |t| <= 1; atan t for |t| <= 1/64
// or so; 2 atanh z for |z| <= 1/64 or so.
Fx fxExpm1(const Fx& t);
void fxSinCosSeries(const Fx& t, Fx& s, Fx& c);
Fx fxAtanSeries(const Fx& t);
Fx fxTwiceAtanhSeries(const Fx& z);

// Kernels (MAPMTranscendental.cpp, MAPMLogarithm.cpp, MAPMArcTangent.cpp).
// e^z = mantissa 10^k for |z| < 4.7e9.
Fx fxExp(const Fx& z, std::int64_t& k);
// ln x for x > 0 with |x - 1| >= 1e-8; false where it does not apply.
bool fxLn(const Dec& x, Fx& out);
// sin r and cos r for |r| <= 0.8 (either pointer may be null).
void fxSinCos(const Fx& r, Fx* s, Fx* c);
// atan(a / b) for 0 < a, b < 2^40 with a / b >= 1e-9.
Fx fxAtanRatio(const Fx& a, const Fx& b);
const Fx& fxHalfPi();
const Fx& fxPi();
const Fx& fxLn10();
const Fx& fxLn2();
#else
constexpr bool kFixedKernels = false;
#endif

}  // namespace mapm_detail
}  // namespace APCore
