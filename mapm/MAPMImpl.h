// Internals of APCore::MAPM: the decimal number of variable length behind it
// and the shared representation. Only the mapm/ sources include this header.
//
// A Dec is sign x sum over i < size of limb[i] x 10^(exp - 8 i): base-10^8
// limbs, most significant first, exp a multiple of 8. A normalised Dec has a
// nonzero first and last limb; zero has no limbs. Up to kInline limbs live
// inside the object, longer numbers on the heap.
#pragma once

#include "MAPM.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace APCore {
namespace mapm_detail {

constexpr std::uint32_t kBase = 100000000u;
constexpr int kInline = 28;   // 224 digits (a product of two 101-digit numbers) without a heap block
// Limbs an exact result may hold (the digit ceiling plus its partial limbs).
constexpr int kMaxLimbs = MAPM::kMaxDigits / 8 + 2;

// Throws MAPMMemoryError.
[[noreturn]] void outOfMemory();

class Dec {
public:
    Dec() noexcept {}
    explicit Dec(std::uint64_t v);
    Dec(const Dec& o) { assign(o); }
    Dec(Dec&& o) noexcept { take(o); }
    ~Dec() { release(); }
    Dec& operator=(const Dec& o) {
        if (this != &o) assign(o);
        return *this;
    }
    Dec& operator=(Dec&& o) noexcept {
        if (this != &o) {
            release();
            take(o);
        }
        return *this;
    }

    int size() const { return n_; }
    std::uint32_t* data() { return heap_ ? heap_ : inline_; }
    const std::uint32_t* data() const { return heap_ ? heap_ : inline_; }
    // Limb i, 0 past the end.
    std::uint32_t at(int i) const { return i < n_ ? data()[i] : 0u; }
    // Sets the limb count; new limbs are zero (contents kept).
    void resize(int n);
    // A count of n uninitialised limbs (contents lost).
    std::uint32_t* reset(int n);
    // Drops zero limbs at both ends, moving exp for the leading ones.
    void normalize();
    // The normalised number whose limbs are src[0, n), limb 0 with exponent
    // exp0 (one copy; src must not be this number's storage).
    void setLimbs(const std::uint32_t* src, int n, std::int64_t exp0, bool negative);
    // Keeps at most the first n limbs (n >= 1), then normalises.
    void truncate(int n);

    bool isZero() const { return n_ == 0; }
    bool isneg() const { return neg_; }
    void negate() {
        if (n_ != 0) neg_ = !neg_;
    }
    void setNeg(bool negative) { neg_ = negative && n_ != 0; }
    std::int64_t exp() const { return exp_; }
    void setExp(std::int64_t e) { exp_ = e; }
    // -1, 0 or 1 by value.
    int compare(const Dec& o) const;

private:
    void assign(const Dec& o);
    void take(Dec& o) noexcept;
    void release() {
        if (heap_) delete[] heap_;
        heap_ = nullptr;
        cap_ = kInline;
    }

    int n_ = 0;
    int cap_ = kInline;
    bool neg_ = false;
    std::int64_t exp_ = 0;
    std::uint32_t* heap_ = nullptr;
    std::uint32_t inline_[kInline];
};

// A binary fixed-point number of the short kernels (MAPMFixed.h): w[0] the
// integer word, w[1..4] the fraction, two's complement.
constexpr int kFxWords = 5;
struct Fx {
    std::uint64_t w[kFxWords];
};

// The wide fixed-point number (MAPMWideFixed.h): w[0] the integer word,
// w[1..7] the fraction, two's complement.
constexpr int kWxWords = 8;
struct Wx {
    std::uint64_t w[kWxWords];
};

// Magnitude comparison: -1, 0 or 1.
int compareMagnitude(const Dec& a, const Dec& b);

// Number of decimal digits of a limb value (1 for 0).
inline int limbDigits(std::uint32_t v) {
    return 1 + (v >= 10u) + (v >= 100u) + (v >= 1000u) + (v >= 10000u) + (v >= 100000u) + (v >= 1000000u) +
           (v >= 10000000u);
}
extern const std::uint32_t kPow10[9];

// The limbs of v > 0, most significant first, into out (3 at most); their count.
inline int limbsOf(std::uint64_t v, std::uint32_t* out) {
    std::uint32_t low[3];
    int count = 0;
    for (; v != 0; v /= kBase) low[count++] = static_cast<std::uint32_t>(v % kBase);
    for (int i = 0; i < count; ++i) out[i] = low[count - 1 - i];
    return count;
}

// Exponent of the d.ddd form (order of magnitude); 0 for zero.
inline std::int64_t order(const Dec& d) {
    return d.isZero() ? 0 : d.exp() + limbDigits(d.data()[0]) - 1;
}

int significantDigits(const Dec& d);
// Rounds to n significant digits, halves away from zero (n >= 1).
void roundDigits(Dec& d, std::int64_t n);
// Drops the fraction (toward zero).
void truncateFraction(Dec& d);
// True when d has no fractional part.
bool isInteger(const Dec& d);
// Places the digits d1..dn (ASCII, first nonzero) of 0.d1..dn x 10^E,
// rounded to `keep` significant digits.
Dec fromDigits(const char* digits, std::int64_t n, std::int64_t E, bool negative,
               std::int64_t keep = MAPM::kMaxDigits);
// Writes the significant digits (no trailing zeros) to out (8 * size() bytes
// at least); returns their count (0 for zero) and the E of 0.d1..dn x 10^E.
std::int64_t toDigits(const Dec& d, char* out, std::int64_t& E);

}  // namespace mapm_detail

struct MAPM::Rep {
    // The count of a representation kept for the process: never freed,
    // never counted.
    static constexpr int kKept = -1;
    // A constructor, not aggregate braces: those clear the whole inline
    // limb array before the move fills it.
    Rep(int count, int digitCount, mapm_detail::Dec&& number) noexcept
        : refs(count), digits(digitCount), value(std::move(number)) {}
    int refs;
    int digits;            // significant digits, cached
    mapm_detail::Dec value;
};

// Builds MAPM values from Dec results; the only way results are made.
struct MAPMAccess {
    // Maps overflow to 0 with a warning and underflow to 0, and wraps the
    // number (which must not exceed the digit ceiling).
    static MAPM make(mapm_detail::Dec&& d);
    static MAPM make(const mapm_detail::Dec& d) { return make(mapm_detail::Dec(d)); }
    // A nonzero integer |value| = magnitude.
    static MAPM makeInteger(std::uint64_t magnitude, bool negative);
    static const mapm_detail::Dec& dec(const MAPM& x);
    static int digits(const MAPM& x) { return x.rep_ ? x.rep_->digits : 1; }
};

namespace mapm_detail {
// Writes "MAPM Warning: <text>" as one line on standard error.
void warn(const char* text);
// Throws MAPMLengthError for an exact result of more than the ceiling's digits.
[[noreturn]] void tooLong();
// Default places for one or two operands.
int defaultPlaces(const MAPM& a);
int defaultPlaces(const MAPM& a, const MAPM& b);
// Clamps a places argument of division and square root.
int clampPlaces(int places);
// Clamps a places argument of the functions that use the constants.
int clampFunctionPlaces(int places);

// This thread's last logarithm taken by a power: loops raise one base (e,
// 10, a variable) to many exponents, and ln of the base is most of a
// power's cost. Made on first use, freed when the thread ends.
struct PowerLogCache {
    Dec base;        // |x|
    int limbs = -1;  // working limbs of ln; -1 for none
    Dec ln;
    bool hasFixed = false;   // lnFixed holds ln base (the fixed-point kernels)
    Fx lnFixed{};
    bool hasWide = false;    // lnWide holds ln (the wide kernels, at their limbs)
    Wx lnWide{};
};
PowerLogCache& powerLogCache();
}  // namespace mapm_detail

}  // namespace APCore
