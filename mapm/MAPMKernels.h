// Arithmetic on Dec for the exact operations, the division and the elementary
// functions. `p` is a working precision in limbs (8 digits each); results of
// the working-precision kernels are good to about p limbs, truncated, never
// rounded, and they read only the leading p or so limbs of their operands.
#pragma once

#include "MAPMImpl.h"

#include <cmath>

namespace APCore {
namespace mapm_detail {

// Limbs for a result of `digits` significant digits plus guard digits.
int limbsFor(int digits);

Dec decFromInt(std::int64_t v);
// The small integers 0..9, ready to copy.
const Dec& decInt(unsigned n);
// v * 10^e10 for a small unsigned v.
Dec decScaled(std::uint64_t v, std::int64_t e10);
// The leading digits as a double (no range check on the exponent).
double approx(const Dec& d);
// log10 |d| from the leading limbs (any exponent); d != 0.
inline double log10Abs(const Dec& d) {
    return std::log10(d.at(0) + d.at(1) * 1e-8) + static_cast<double>(d.exp());
}
// Multiplies by 10^e10 exactly (any e10).
void shift10(Dec& d, std::int64_t e10);

inline bool isZeroDec(const Dec& d) { return d.isZero(); }
Dec negated(const Dec& d);
Dec absolute(const Dec& d);
inline void truncateLimbs(Dec& d, int p) { d.truncate(p); }

#ifdef __SIZEOF_INT128__
// A short division's remainder in doubles for the estimate; the 128-bit one
// by halves (the library's conversion costs more than the rest of a step).
inline double asDouble(std::uint64_t v) { return static_cast<double>(v); }
inline double asDouble(unsigned __int128 v) {
    return static_cast<double>(static_cast<std::uint64_t>(v >> 64)) * 18446744073709551616.0 +
           static_cast<double>(static_cast<std::uint64_t>(v));
}

// One limb of a short division: (rem 10^8 + limb) / d with rem < d below
// 10^24, estimated in doubles (off by a few at most) and set right in 128
// bits; rem becomes the new remainder. inverse is 1 / d.
template <class Word>
inline std::uint32_t shortQuotientLimb(Word& rem, std::uint32_t limb, Word d, double inverse) {
    const double estimate = (asDouble(rem) * 1e8 + limb) * inverse;
    std::uint64_t digit = estimate > 0 ? static_cast<std::uint64_t>(estimate) : 0u;
    const unsigned __int128 t = static_cast<unsigned __int128>(rem) * kBase + limb;
    __int128 r = static_cast<__int128>(t - static_cast<unsigned __int128>(digit) * d);
    while (r < 0) { --digit; r += d; }
    while (r >= static_cast<__int128>(d)) { ++digit; r -= d; }
    rem = static_cast<Word>(r);
    return static_cast<std::uint32_t>(digit);
}
#endif

// Exact sum and difference up to the digit ceiling's length (with guard
// limbs); operands further apart keep that many limbs and a sticky unit,
// which rounds as the exact value does.
Dec plus(const Dec& a, const Dec& b);
Dec minus(const Dec& a, const Dec& b);
// Sum over p + 1 limbs below the larger operand's lead, truncated.
Dec add(const Dec& a, const Dec& b, int p);
// Product of the leading p limbs of each, kept to p + 1 limbs; exact when
// both fit in p limbs and p >= their sum of limbs.
Dec mul(const Dec& a, const Dec& b, int p);
Dec mulExact(const Dec& a, const Dec& b);
Dec sqr(const Dec& a, int p);                        // mul(a, a, p) with half the products
// c[0] x[0] + ... + c[count-1] x[count-1] over p + 1 limbs below the
// largest leading limb, truncated (count <= 21).
Dec combine(const Dec* const* x, const std::uint32_t* c, int count, int p);
void mulSmall(Dec& a, std::uint32_t n);               // n < 10^8, exact
void divSmall(Dec& a, std::uint32_t n, int p);        // n > 0
Dec reciprocal(const Dec& b, int p);                  // b != 0
Dec divide(const Dec& a, const Dec& b, int p);        // b != 0
Dec squareRoot(const Dec& a, int p);                  // a > 0
Dec inverseSquareRoot(const Dec& a, int p);           // 1 / sqrt(a), a > 0

// Constants to 1250 digits (truncated).
const Dec& decLn10();
const Dec& decLn2();
const Dec& decPi();
const Dec& decHalfPi();
const Dec& decE();
// Limbs the constants carry (pi and pi/2 more).
constexpr int kConstantLimbs = 156;
constexpr int kPiLimbs = 275;

// Transcendental kernels (arguments checked by the callers).
Dec expm1Small(const Dec& r, int p);                  // e^r - 1 for |r| <= 1.2
Dec expKernel(const Dec& x, int p, bool& overflow);   // e^x; overflow -> true
Dec expm1Kernel(const Dec& x, int p, bool& overflow);
Dec lnKernel(const Dec& x, int p);                    // x > 0
Dec log1pKernel(const Dec& u, int p);                 // u > -1
// sin and cos of x (radians); either pointer may be null.
void sinCosKernel(const Dec& x, int p, Dec* s, Dec* c);
Dec tanKernel(const Dec& x, int p);
Dec atanKernel(const Dec& x, int p);
// atan(num / den) for num, den >= 0, not both zero (den 0 gives pi/2).
Dec atanRatio(const Dec& num, const Dec& den, int p);

}  // namespace mapm_detail
}  // namespace APCore
