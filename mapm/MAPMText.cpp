// Decimal text of APCore::MAPM: reading number texts and doubles, writing
// exponential, fixed-point and integer texts, and conversion to double.
#include "MAPMImpl.h"
#include "MAPMKernels.h"
#include "MAPMScratch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace APCore {

using namespace mapm_detail;

namespace {

constexpr std::int64_t kExponentCap = 1000000000000000LL;   // saturation while reading

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits of a number rounded for a text: digit i (0-based) of 0.d1d2... x 10^E,
// '0' past the stored digits.
struct DigitSource {
    Scratch<char, 256> digits;
    std::int64_t count = 0;
    std::int64_t E = 0;
    explicit DigitSource(const Dec& d) : digits(8 * static_cast<std::size_t>(d.size()) + 8) {
        count = toDigits(d, digits.get(), E);
    }
    char at(std::int64_t i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

int decimalLength(std::uint64_t v) {
    int n = 1;
    while (v >= 10) { v /= 10; ++n; }
    return n;
}

// The number rounded to `keep` significant digits; keep <= 0 rounds at a
// place above the first digit (to zero, or to one unit of that place).
Dec roundedAt(const Dec& d, std::int64_t keep, std::int64_t unitOrder) {
    if (keep >= 1) {
        Dec r(d);
        roundDigits(r, keep);
        return r;
    }
    if (keep == 0 && DigitSource(d).at(0) >= '5') {
        Dec unit(1u);
        shift10(unit, unitOrder);
        if (d.isneg()) unit.negate();
        return unit;
    }
    return Dec();
}

// Layout of a fixed-point text.
struct FixedText {
    Dec value;                  // rounded to the decimals shown
    bool negative = false;
    std::int64_t intDigits = 1; // digits before the point
    std::int64_t decimals = 0;  // digits after the point
    std::int64_t separators = 0;

    FixedText(const Dec& d, int places, char separator, int groupSize) {
        const int digits = significantDigits(d);
        if (places < 0) places = static_cast<int>(std::max<std::int64_t>(0, digits - 1 - order(d)));
        decimals = places;
        value = isZeroDec(d) ? Dec() : roundedAt(d, order(d) + 1 + places, -static_cast<std::int64_t>(places));
        negative = value.isneg() && !isZeroDec(value);
        intDigits = !isZeroDec(value) && order(value) >= 0 ? order(value) + 1 : 1;
        if (separator != 0 && groupSize > 0) separators = (intDigits - 1) / groupSize;
    }
    std::int64_t length() const { return (negative ? 1 : 0) + intDigits + separators + (decimals > 0 ? 1 + decimals : 0); }

    void write(char* out, char radix, char separator, int groupSize) const {
        const DigitSource src(value);
        // Digit k of the integer part (k = 0 leftmost) is digit index k when
        // the value has intDigits digits before the point.
        const std::int64_t firstIndex = isZeroDec(value) ? 0 : src.E - intDigits;
        char* c = out;
        if (negative) *c++ = '-';
        for (std::int64_t k = 0; k < intDigits; ++k) {
            if (k > 0 && separators > 0 && (intDigits - k) % groupSize == 0) *c++ = separator;
            *c++ = isZeroDec(value) || src.E <= 0 ? '0' : src.at(firstIndex + k);
        }
        if (decimals > 0) {
            *c++ = radix;
            for (std::int64_t k = 0; k < decimals; ++k) *c++ = isZeroDec(value) ? '0' : src.at(src.E + k);
        }
        *c = '\0';
    }
};

// Layout of an exponential text.
struct ExpText {
    Dec value;
    int decimals = 0;
    bool negative = false;
    std::int64_t exponent = 0;

    ExpText(const Dec& d, int places) {
        if (places < 0) places = std::max(0, significantDigits(d) - 1);
        decimals = places;
        value = d;
        if (!isZeroDec(d)) roundDigits(value, places + 1);
        negative = value.isneg() && !isZeroDec(value);
        exponent = isZeroDec(value) ? 0 : order(value);
    }
    std::int64_t length() const {
        const std::uint64_t e = exponent < 0 ? 0ull - static_cast<std::uint64_t>(exponent) : static_cast<std::uint64_t>(exponent);
        return (negative ? 1 : 0) + 1 + (decimals > 0 ? 1 + decimals : 0) + 2 + decimalLength(e);
    }
    void write(char* out) const {
        const DigitSource src(value);
        char* c = out;
        if (negative) *c++ = '-';
        *c++ = isZeroDec(value) ? '0' : src.at(0);
        if (decimals > 0) {
            *c++ = '.';
            for (int k = 1; k <= decimals; ++k) *c++ = isZeroDec(value) ? '0' : src.at(k);
        }
        std::snprintf(c, 24, "e%c%lld", exponent < 0 ? '-' : '+',
                      static_cast<long long>(exponent < 0 ? -exponent : exponent));
    }
};

template <class Layout, class... Args>
bool writeBounded(const Layout& layout, char* buf, std::size_t size, Args... args) {
    const std::int64_t need = layout.length() + 1;
    if (buf == nullptr || size == 0) return false;
    if (need > static_cast<std::int64_t>(size)) {
        buf[0] = '\0';
        return false;
    }
    layout.write(buf, args...);
    return true;
}

template <class Layout, class... Args>
std::string writeString(const Layout& layout, Args... args) {
    std::string text(static_cast<std::size_t>(layout.length()) + 1, '\0');
    layout.write(&text[0], args...);
    text.resize(text.size() - 1);
    return text;
}

}  // namespace

// ---- reading --------------------------------------------------------------------------

bool MAPM::parse(const char* text, MAPM& out) {
    if (text == nullptr) return false;
    const char* c = text;
    while (isSpace(*c)) ++c;
    bool negative = false;
    if (*c == '+' || *c == '-') negative = *c++ == '-';
    Scratch<char, 256> digitBuffer(std::strlen(c) + 1);
    char* digits = digitBuffer.get();
    std::int64_t n = 0;
    std::int64_t E = 0;
    bool started = false, anyDigit = false;
    for (; isDigit(*c); ++c) {
        anyDigit = true;
        if (*c != '0' || started) {
            started = true;
            digits[n++] = *c;
            if (E < kExponentCap) ++E;
        }
    }
    if (*c == '.') {
        for (++c; isDigit(*c); ++c) {
            anyDigit = true;
            if (started) {
                digits[n++] = *c;
            } else if (*c == '0') {
                if (E > -kExponentCap) --E;
            } else {
                started = true;
                digits[n++] = *c;
            }
        }
    }
    if (!anyDigit) return false;
    if (*c == 'e' || *c == 'E') {
        ++c;
        bool negativeExponent = false;
        if (*c == '+' || *c == '-') negativeExponent = *c++ == '-';
        std::int64_t e = 0;
        for (; isDigit(*c); ++c)
            if (e < kExponentCap) e = e * 10 + (*c - '0');
        E += negativeExponent ? -e : e;
    }
    while (isSpace(*c)) ++c;
    if (*c != '\0') return false;
    while (n > 0 && digits[n - 1] == '0') --n;
    if (n == 0) {
        out = MAPM();
        return true;
    }
    if (E - 1 < -kMaxExponent) {
        out = MAPM();   // underflow
        return true;
    }
    if (E - 1 > kMaxExponent) E = kMaxExponent + 2;   // make() reports the overflow
    out = MAPMAccess::make(fromDigits(digits, n, E, negative));
    return true;
}

MAPM::MAPM(const char* text) : rep_(nullptr) {
    if (!parse(text, *this)) warn("'set_string', Invalid number text; 0 used");
}

MAPM::MAPM(double x) : rep_(nullptr) {
    if (!std::isfinite(x)) {
        warn("'set_double', Not a finite number; 0 used");
        return;
    }
    if (x == 0) return;
    // 15 significant digits, as "%.14e" writes them (any radix character).
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", x);
    char digits[16];
    int n = 0;
    const char* c = text;
    const bool negative = *c == '-';
    for (; *c && *c != 'e' && *c != 'E'; ++c)
        if (isDigit(*c) && n < 15) digits[n++] = *c;
    const long e10 = *c ? std::strtol(c + 1, nullptr, 10) : 0;
    while (n > 0 && digits[n - 1] == '0') --n;
    *this = MAPMAccess::make(fromDigits(digits, n, e10 + 1, negative));
}

#if defined(__SIZEOF_INT128__)
namespace {

using U128 = unsigned __int128;

int bitLength(U128 v) {
    const std::uint64_t high = static_cast<std::uint64_t>(v >> 64);
    if (high != 0) return 128 - __builtin_clzll(high);
    const std::uint64_t low = static_cast<std::uint64_t>(v);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// The nearest double of a magnitude known to lie in [N, N + err) x 2^b (exactly
// N x 2^b when err is 0), or false when that interval straddles a rounding
// boundary.
bool roundToDouble(U128 N, U128 err, int b, double& out) {
    constexpr int kMantissaBits = 53;
    const int length = bitLength(N);
    if (length <= kMantissaBits) {
        if (err != 0) return false;   // the uncertainty may reach the last bit
        out = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(N)), b);
        return true;
    }
    const int shift = length - kMantissaBits;
    std::uint64_t mantissa = static_cast<std::uint64_t>(N >> shift);
    const U128 unit = U128(1) << shift;
    const U128 rest = N & (unit - 1);
    const U128 half = unit >> 1;
    bool up;
    if (err == 0) {
        up = rest > half || (rest == half && (mantissa & 1) != 0);   // ties to even
    } else if (rest + err <= half) {
        up = false;   // the whole interval lies below the midpoint
    } else if (rest >= half && rest + err <= unit) {
        up = true;    // the whole interval lies above it, below the next double
    } else {
        return false;
    }
    if (up) ++mantissa;   // 2^53 stays exact
    out = std::ldexp(static_cast<double>(mantissa), b + shift);
    return true;
}

// toDouble without text for numbers between about 1e-27 and 1e46: the leading
// 19 digits D (and whether more follow) give D x 10^q, computed exactly in
// 128-bit integers as D x 5^q x 2^q, or as the quotient D 2^s / 5^-q with its
// remainder. False when the exact rounding cannot be decided here.
bool nearestDouble(const Dec& d, double& out) {
    constexpr int kLeadingDigits = 19;   // 10^19 < 2^64
    constexpr int kMaxPowerOfFive = 27;  // 5^27 < 2^64
    const std::uint32_t* limbs = d.data();
    const int n = d.size();
    std::uint64_t D = limbs[0];
    int digits = limbDigits(limbs[0]);
    std::int64_t q = d.exp();   // weight of D's last digit, as a power of ten
    bool inexact = false;
    int i = 1;
    for (; i < n && digits + 8 <= kLeadingDigits; ++i, digits += 8) {
        D = D * kBase + limbs[i];
        q -= 8;
    }
    if (i < n) {
        const int take = kLeadingDigits - digits;
        const std::uint32_t divisor = kPow10[8 - take];
        D = D * kPow10[take] + limbs[i] / divisor;
        q -= take;
        inexact = limbs[i] % divisor != 0 || i + 1 < n;
    }
    if (q > kMaxPowerOfFive || q < -kMaxPowerOfFive) return false;
    U128 five = 1;
    for (std::int64_t k = 0; k < (q < 0 ? -q : q); ++k) five *= 5;
    bool ok;
    if (q >= 0) {
        // (D + f) 10^q with 0 <= f < 1 when inexact.
        ok = roundToDouble(U128(D) * five, inexact ? five : 0, static_cast<int>(q), out);
    } else {
        const int s = 127 - bitLength(D);
        const U128 numerator = U128(D) << s;
        const U128 quotient = numerator / five;
        const bool remainder = numerator % five != 0;
        // Truncated digits add less than 2^s / 5^-q to the quotient.
        const U128 err = inexact ? (U128(1) << s) / five + 2 : (remainder ? 1 : 0);
        ok = roundToDouble(quotient, err, static_cast<int>(q) - s, out);
    }
    if (ok && d.isneg()) out = -out;
    return ok;
}

}  // namespace
#endif

double MAPM::toDouble() const {
    if (isZero()) return 0.0;
#if defined(__SIZEOF_INT128__)
    double fast;
    if (nearestDouble(rep_->value, fast)) return fast;
#endif
    // All digits as an integer with an exponent: correctly rounded by strtod
    // and free of any locale's radix character.
    Scratch<char, 256> buffer(8 * static_cast<std::size_t>(rep_->value.size()) + 40);
    char* text = buffer.get();
    std::int64_t E = 0;
    char* c = text;
    if (sign() < 0) *c++ = '-';
    std::int64_t n = toDigits(rep_->value, c, E);
    // Some C libraries misread very long texts: the first digits and a
    // sticky 1 for the nonzero rest round the same way.
    constexpr std::int64_t kDoubleDigits = 240;
    if (n > kDoubleDigits + 1) {
        c[kDoubleDigits] = '1';
        n = kDoubleDigits + 1;
    }
    c += n;
    std::snprintf(c, 32, "e%lld", static_cast<long long>(E - n));
    return std::strtod(text, nullptr);
}

// ---- writing -------------------------------------------------------------------------

bool MAPM::toString(char* buf, std::size_t size, int places) const {
    return writeBounded(ExpText(MAPMAccess::dec(*this), places), buf, size);
}

std::string MAPM::toString(int places) const { return writeString(ExpText(MAPMAccess::dec(*this), places)); }

std::size_t MAPM::stringLength(int places) const {
    return static_cast<std::size_t>(ExpText(MAPMAccess::dec(*this), places).length());
}

bool MAPM::toFixPtString(char* buf, std::size_t size, int places) const {
    return toFixPtStringEx(buf, size, places, '.', 0, 0);
}

std::string MAPM::toFixPtString(int places) const { return toFixPtStringEx(places, '.', 0, 0); }

bool MAPM::toFixPtStringEx(char* buf, std::size_t size, int places, char radix, char separator,
                           int groupSize) const {
    return writeBounded(FixedText(MAPMAccess::dec(*this), places, separator, groupSize), buf, size, radix,
                        separator, groupSize);
}

std::string MAPM::toFixPtStringEx(int places, char radix, char separator, int groupSize) const {
    return writeString(FixedText(MAPMAccess::dec(*this), places, separator, groupSize), radix, separator,
                       groupSize);
}

std::size_t MAPM::fixPtStringLength(int places, char separator, int groupSize) const {
    return static_cast<std::size_t>(FixedText(MAPMAccess::dec(*this), places, separator, groupSize).length());
}

bool MAPM::toIntegerString(char* buf, std::size_t size) const {
    Dec whole(MAPMAccess::dec(*this));
    truncateFraction(whole);
    return writeBounded(FixedText(whole, 0, 0, 0), buf, size, '.', '\0', 0);
}

std::string MAPM::toIntegerString() const {
    Dec whole(MAPMAccess::dec(*this));
    truncateFraction(whole);
    return writeString(FixedText(whole, 0, 0, 0), '.', '\0', 0);
}

}  // namespace APCore
