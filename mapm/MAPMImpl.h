// Internals of APCore::MAPM: the Boost decimal number behind it, direct
// access to its base-10^8 limbs, and the shared representation. Only the
// mapm/ sources include this header.
#pragma once

#include "MAPM.h"

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <cstdint>
#include <type_traits>

namespace APCore {
namespace mapm_detail {

// 240 requested digits give 33 limbs (264 digits): a product of two stored
// numbers of up to 120 digits each, or of 101 and 120 digits, is exact.
using Dec = boost::multiprecision::backends::cpp_dec_float<MAPM::kMaxDigits, std::int64_t>;

constexpr int kLimbs = Dec::cpp_dec_float_total_digits10 / 8;
constexpr std::uint32_t kBase = 100000000u;
static_assert(kLimbs == 33, "limb count assumed by the kernels");

// Where the limbs, exponent and sign sit inside a Dec. Dec keeps them private
// but lists them in its serialize(); a recording archive reads their places.
struct Layout {
    std::size_t data, exp, neg;
};
Layout findLayout();
inline const Layout& layout() {
    static const Layout found = findLayout();
    return found;
}

inline std::uint32_t* limbs(Dec& d) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(&d) + layout().data);
}
inline const std::uint32_t* limbs(const Dec& d) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(&d) + layout().data);
}
// Decimal exponent of limb 0 (a multiple of 8): value = sum limb[i] * 10^(exp - 8i).
inline std::int64_t& limbExp(Dec& d) {
    return *reinterpret_cast<std::int64_t*>(reinterpret_cast<char*>(&d) + layout().exp);
}
inline std::int64_t limbExp(const Dec& d) {
    return *reinterpret_cast<const std::int64_t*>(reinterpret_cast<const char*>(&d) + layout().exp);
}
inline bool& negFlag(Dec& d) {
    return *reinterpret_cast<bool*>(reinterpret_cast<char*>(&d) + layout().neg);
}

// Number of decimal digits of a limb value (1 for 0).
inline int limbDigits(std::uint32_t v) {
    int n = 1;
    while (v >= 10) { v /= 10; ++n; }
    return n;
}
extern const std::uint32_t kPow10[9];

// Index of the last nonzero limb + 1 (0 for zero).
inline int usedLimbs(const Dec& d) {
    const std::uint32_t* u = limbs(d);
    int n = kLimbs;
    while (n > 0 && u[n - 1] == 0) --n;
    return n;
}

// min(usedLimbs(d), p), scanning only the first p limbs.
inline int usedLimbsUpTo(const Dec& d, int p) {
    const std::uint32_t* u = limbs(d);
    int n = p < kLimbs ? p : kLimbs;
    while (n > 0 && u[n - 1] == 0) --n;
    return n;
}

// Exponent of the d.ddd form (order of magnitude); 0 for zero.
inline std::int64_t order(const Dec& d) {
    const std::uint32_t* u = limbs(d);
    return u[0] == 0 ? 0 : limbExp(d) + limbDigits(u[0]) - 1;
}

int significantDigits(const Dec& d);
// Rounds to n significant digits, halves away from zero (n >= 1).
void roundDigits(Dec& d, int n);
// Drops the fraction (toward zero).
void truncateFraction(Dec& d);
// True when d has no fractional part.
bool isInteger(const Dec& d);
// Places the digits d1..dn (ASCII, first nonzero) of 0.d1..dn x 10^E,
// rounded to `keep` significant digits (digits past the limbs are dropped).
Dec fromDigits(const char* digits, int n, std::int64_t E, bool negative,
               int keep = MAPM::kMaxDigits);
// Writes the significant digits (no trailing zeros) to out (kLimbs*8 bytes at
// least); returns their count (0 for zero) and the E of 0.d1..dn x 10^E.
int toDigits(const Dec& d, char* out, std::int64_t& E);

}  // namespace mapm_detail

struct MAPM::Rep {
    int refs;
    int digits;            // significant digits, cached
    mapm_detail::Dec value;
};

// Builds MAPM values from Dec results; the only way results are made.
struct MAPMAccess {
    // Rounds to kMaxDigits, maps overflow to 0 with a warning and underflow
    // to 0, and wraps the number.
    static MAPM make(const mapm_detail::Dec& d);
    static const mapm_detail::Dec& dec(const MAPM& x);
    static int digits(const MAPM& x) { return x.rep_ ? x.rep_->digits : 1; }
};

namespace mapm_detail {
// Writes "MAPM Warning: <text>" as one line on standard error.
void warn(const char* text);
// Ends the process with exit code 100 after a message.
[[noreturn]] void outOfMemory();
// Default places for one or two operands.
int defaultPlaces(const MAPM& a);
int defaultPlaces(const MAPM& a, const MAPM& b);
// Clamps a places argument to what a number can hold.
int clampPlaces(int places);
}  // namespace mapm_detail

}  // namespace APCore
