// A binary floating-point number with a 128-bit significand (about 38.5
// decimal digits), for the kernels' inner loops (the series' terms, which
// follow from one another by short products; the elliptic integrals'
// arithmetic-geometric mean). An operation costs a few 64-bit products
// instead of an allocating decimal operation. Products and sums truncate
// (relative error below 2^-127 each); the reciprocal is a Newton step from
// the long double's, the square root a Heron step from the long double's.
// Kernels that use it check the cancellation of their sums and fall back to
// the decimal number where it exceeds a few digits.
// The same in every build (UInt128.h supplies the 128-bit integer).
#pragma once

#include "CoreConfig.h"

#include <cmath>
#include <cstdint>

#include "Values.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/UInt128.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace wide {

using U128 = wide128::U128;

// The exponent standing for zero in comparisons of sizes.
constexpr int kZeroExponent = -(1 << 28);

// sign * m * 2^(e - 127); m has its top bit set, or is zero (the number zero).
struct Wide {
    U128 m = 0;
    int e = 0;
    bool neg = false;
};

inline bool IsZero(const Wide& x) { return x.m == 0; }
// floor(log2 |x|), kZeroExponent for zero.
inline int Exponent(const Wide& x) { return x.m == 0 ? kZeroExponent : x.e; }

inline int LeadingZeros(U128 m) {
    const auto hi = static_cast<std::uint64_t>(m >> 64);
    return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<std::uint64_t>(m));
}

// m * 2^p.
inline Wide Make(U128 m, int p, bool neg) {
    if (m == 0) return Wide{};
    const int s = LeadingZeros(m);
    return Wide{m << s, p + 127 - s, neg};
}

inline Wide FromInt(std::int64_t n) {
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return Make(static_cast<U128>(magnitude), 0, n < 0);
}

inline Wide FromDouble(double x) {
    if (x == 0) return Wide{};
    int ex = 0;
    const double f = std::frexp(std::fabs(x), &ex);   // [0.5, 1)
    return Make(static_cast<U128>(static_cast<std::uint64_t>(std::ldexp(f, 64))), ex - 64, x < 0);
}

// long double (a 64-bit significand at most: exact on x87).
inline Wide FromLongDouble(long double x) {
    if (x == 0) return Wide{};
    int ex = 0;
    const long double f = std::frexp(std::fabs(x), &ex);   // [0.5, 1)
    return Make(static_cast<U128>(static_cast<std::uint64_t>(std::ldexp(f, 64))), ex - 64, x < 0);
}

inline long double ToLongDouble(const Wide& x) {
    if (x.m == 0) return 0;
    const long double v = std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(x.m >> 64)), x.e - 63);
    return x.neg ? -v : v;
}

inline double ToDouble(const Wide& x) {
    if (x.m == 0) return 0;
    const double v = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(x.m >> 64)), x.e - 63);
    return x.neg ? -v : v;
}

inline Wide Neg(Wide x) {
    x.neg = !x.neg && x.m != 0;
    return x;
}

inline Wide Mul(const Wide& a, const Wide& b) {
    if (a.m == 0 || b.m == 0) return Wide{};
    const auto a1 = static_cast<std::uint64_t>(a.m >> 64), a0 = static_cast<std::uint64_t>(a.m);
    const auto b1 = static_cast<std::uint64_t>(b.m >> 64), b0 = static_cast<std::uint64_t>(b.m);
    const U128 p11 = static_cast<U128>(a1) * b1, p10 = static_cast<U128>(a1) * b0;
    const U128 p01 = static_cast<U128>(a0) * b1, p00 = static_cast<U128>(a0) * b0;
    const U128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p10) + static_cast<std::uint64_t>(p01);
    const U128 high = p11 + (p10 >> 64) + (p01 >> 64) + (mid >> 64);
    const bool neg = a.neg != b.neg;
    if (high >> 127) return Wide{high, a.e + b.e + 1, neg};
    return Wide{(high << 1) | (static_cast<std::uint64_t>(mid) >> 63), a.e + b.e, neg};
}

inline Wide Add(const Wide& a, const Wide& b) {
    if (a.m == 0) return b;
    if (b.m == 0) return a;
    const bool aLarger = a.e > b.e || (a.e == b.e && a.m >= b.m);
    const Wide& x = aLarger ? a : b;
    const Wide& y = aLarger ? b : a;
    const int shift = x.e - y.e;
    if (shift >= 128) return x;
    const U128 ym = shift == 0 ? y.m : y.m >> shift;
    if (x.neg == y.neg) {
        const U128 s = x.m + ym;
        if (s < x.m) return Wide{(s >> 1) | (static_cast<U128>(1) << 127), x.e + 1, x.neg};
        return Wide{s, x.e, x.neg};
    }
    return Make(x.m - ym, x.e - 127, x.neg);
}

inline Wide Sub(const Wide& a, const Wide& b) { return Add(a, Neg(b)); }

// 1 / b, b != 0: one Newton step from the reciprocal of b's top 64 bits in
// the 64-bit significand of long double (relative error about 2^-126).
inline Wide Recip(const Wide& b) {
    Wide unit = b;
    unit.e = 0;   // b = unit * 2^b.e, unit in [1, 2)
    const auto top = static_cast<std::uint64_t>(b.m >> 64);   // [2^63, 2^64)
    // 2^127 / top lies in (2^63, 2^64]; 1 / unit is about that times 2^-64.
    const long double q = 170141183460469231731687303715884105728.0L / static_cast<long double>(top);
    Wide r = q >= 18446744073709551616.0L ? Make(1, 0, b.neg)
                                          : Make(static_cast<U128>(static_cast<std::uint64_t>(q)), -64, b.neg);
    static const Wide two = FromInt(2);
    r = Mul(r, Sub(two, Mul(unit, r)));
    r.e -= b.e;
    return r;
}

inline Wide Div(const Wide& a, const Wide& b) { return Mul(a, Recip(b)); }

// x / 2.
inline Wide Half(Wide x) {
    if (x.m != 0) --x.e;
    return x;
}

// sqrt(x), x >= 0 (the sign is ignored): s, the long double's root of the
// top 64 bits (64 bits, so s^2 is an exact 128-bit integer), then one Heron
// step s + (u - s^2) / (2 s), the residual exact in integers and 1 / (2 s)
// the long double's: relative error about 2^-126.
inline Wide Sqrt(const Wide& x) {
    if (x.m == 0) return Wide{};
    const int odd = x.e & 1;   // x = u 2^(x.e - odd), u = m 2^(odd - 127) in [1, 4)
    const auto top = static_cast<std::uint64_t>(x.m >> 64);
    const long double root = std::sqrt(static_cast<long double>(top) * (odd ? 0x1p-62L : 0x1p-63L));   // [1, 2)
    // Exact: the root has 64 bits (its rounding may reach 2 from below 4).
    const std::uint64_t s = root >= 2 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(root * 0x1p63L);
    // u - s^2 in units of 2^-127 (2^-126 for odd): m - s^2 2^(1 - odd), below 2^67 in size.
    const U128 square = static_cast<U128>(s) * s;
    const U128 scaledSquare = odd ? square : square << 1;
    const bool below = x.m < scaledSquare;
    const Wide residual = Make(below ? scaledSquare - x.m : x.m - scaledSquare, odd - 127, below);
    // 1 / (2 s) in (1/4, 1/2], all 64 bits of the long double.
    const long double half = 0.5L / root;
    const Wide inverse = half == 0.5L ? Make(1, -1, false)
                                      : Make(static_cast<U128>(static_cast<std::uint64_t>(half * 0x1p65L)), -65, false);
    Wide r = Add(Wide{static_cast<U128>(s) << 64, 0, false}, Mul(residual, inverse));
    r.e += (x.e - odd) / 2;
    return r;
}

// ---- between the kernels' number and the wide one (WideConversion.cpp) ------------------
// In the arbitrary-precision build these read and write the decimal's digit
// words directly; in the double build they are FromDouble and ToDouble.

// x within two units of the last bit (a few more where 10^q lies beyond
// 10^-128 ... 10^64): its leading 38 digits, rounded on the next, times 10^q
// held to 128 bits; an integer of up to 38 digits below 2^128 is exact.
// False where |q| exceeds 1023 (the caller takes its decimal road).
bool FromFloat(const Float& x, Wide& out);
// The exact binary value rounded to `digits` significant decimal digits,
// halves away from zero (in the double build the nearest double of the top
// 64 bits: the rest is below the double's reach).
Float ToFloat(const Wide& x, int digits);
// The same at the working digits.
inline Float ToFloat(const Wide& x) { return ToFloat(x, WorkDigits()); }
// The same for sign * (words[0] + words[1] 2^64 + ...) * 2^p (a binary
// fixed-point sum of any length).
Float BinaryToFloat(const std::uint64_t* words, int count, std::int64_t p, bool negative, int digits);

// ---- complex ----------------------------------------------------------------------------
struct WideCx {
    Wide re, im;
};

inline int Exponent(const WideCx& z) {
    const int r = Exponent(z.re), i = Exponent(z.im);
    return r > i ? r : i;
}
inline bool IsZero(const WideCx& z) { return IsZero(z.re) && IsZero(z.im); }
inline WideCx Add(const WideCx& a, const WideCx& b) { return {Add(a.re, b.re), Add(a.im, b.im)}; }
inline WideCx Sub(const WideCx& a, const WideCx& b) { return {Sub(a.re, b.re), Sub(a.im, b.im)}; }
inline WideCx Mul(const WideCx& a, const Wide& b) { return {Mul(a.re, b), Mul(a.im, b)}; }
inline WideCx Mul(const WideCx& a, const WideCx& b) {
    if (IsZero(a.im) && IsZero(b.im)) return {Mul(a.re, b.re), Wide{}};
    return {Sub(Mul(a.re, b.re), Mul(a.im, b.im)), Add(Mul(a.re, b.im), Mul(a.im, b.re))};
}
// a / b, b != 0.
inline WideCx Div(const WideCx& a, const WideCx& b) {
    if (IsZero(b.im)) return Mul(a, Recip(b.re));
    const Wide norm = Add(Mul(b.re, b.re), Mul(b.im, b.im));
    return Mul(Mul(a, WideCx{b.re, Neg(b.im)}), Recip(norm));
}

// Between the kernels' numbers and the wide ones.
inline bool ToWide(const Float& x, WideCx& out) {
    out.im = Wide{};
    return FromFloat(x, out.re);
}
inline bool ToWide(const Complex& x, WideCx& out) { return FromFloat(x.re, out.re) && FromFloat(x.im, out.im); }
inline void FromWide(const WideCx& x, int digits, Float& out) { out = ToFloat(x.re, digits); }
inline void FromWide(const WideCx& x, int digits, Complex& out) {
    out = Complex(ToFloat(x.re, digits), ToFloat(x.im, digits));
}

}  // namespace wide
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
