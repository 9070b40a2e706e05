// APCore::MAPM: an arbitrary-precision decimal number with the operations and
// behaviours of the MAPM library that the core relies on.
//
// Conventions (as in MAPM):
// - "places" counts decimal places in exponential form: places = 100 means 101
//   significant digits.
// - +, - and * are exact. A product of more than kMaxDigits significant
//   digits throws MAPMLengthError; a sum or difference that long (operands
//   of very different magnitudes) is rounded to kMaxDigits digits.
// - Division and the elementary functions called without places work at the
//   default precision: max(defaultPrecision(), significant digits of each
//   operand) places. Division, sqrt and ipow take up to kMaxDigits - 1
//   places, the other functions up to kMaxFunctionPlaces.
// - A division by zero, a logarithm of a number <= 0 or a square root of a
//   negative number gives 0 and prints one "MAPM Warning: ..." line on stderr.
// - No infinity, NaN or negative zero is ever produced.
// - Running out of memory throws MAPMMemoryError (a std::bad_alloc), after
//   which the number library is usable again; MAPM itself ends the process.
//
// Copies share the number (reference counted, not atomic): one thread uses a
// number and its copies at a time, except a number kept for the process
// (keepForProcess), which every thread may copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#ifndef MAPM_API
#define MAPM_API
#endif

namespace APCore {

// An exact result beyond the digit ceiling that protects memory.
class MAPMLengthError : public std::length_error {
public:
    MAPMLengthError() : std::length_error("MAPM: result longer than the digit ceiling") {}
};

// Memory ran out while a number was made.
class MAPMMemoryError : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "MAPM: out of memory"; }
};

// A result that MAPM answers with 0 and a warning (an overflow, a division
// by zero, a function outside its domain), thrown instead on a thread inside
// a MAPMExceptionalResultsThrow scope: a caller that turns it into its own
// error keeps a wrong 0 and the warning from its user.
class MAPMExceptionalResult : public std::range_error {
public:
    explicit MAPMExceptionalResult(const char* what) : std::range_error(what) {}
};

// While one lives on a thread (they nest), MAPM's warnings there throw
// MAPMExceptionalResult.
class MAPM_API MAPMExceptionalResultsThrow {
public:
    MAPMExceptionalResultsThrow();
    ~MAPMExceptionalResultsThrow();
    MAPMExceptionalResultsThrow(const MAPMExceptionalResultsThrow&) = delete;
    MAPMExceptionalResultsThrow& operator=(const MAPMExceptionalResultsThrow&) = delete;
};

class MAPM_API MAPM {
public:
    // Digit ceiling of exact results (see above).
    static constexpr int kMaxDigits = 100000;
    // Most places of the functions other than division, sqrt and ipow.
    static constexpr int kMaxFunctionPlaces = 1000;
    // Significant digits of pi(), e() and the other constants.
    static constexpr int kConstantDigits = 240;
    // Largest |exponent()|; beyond it a result overflows (0 and a warning)
    // or underflows (0).
    static constexpr std::int64_t kMaxExponent = 2000000000;
    // Largest exponent() whose sine, cosine and tangent are computed; beyond
    // it the argument reduction has too few digits of pi: 0 and a warning.
    static constexpr int kMaxTrigExponent = 900;
    // Identifier word of a stored number record.
    static constexpr std::uint32_t kRecordId = 0x6BCC9AE5u;
    // Bytes of a record before its digit bytes.
    static constexpr std::size_t kRecordHeaderSize = 24;

    // ---- construction -------------------------------------------------
    MAPM();                          // zero (no allocation)
    MAPM(int n);                     // exact
    MAPM(long n);                    // exact
    MAPM(long long n);               // exact
    MAPM(unsigned n);                // exact
    MAPM(unsigned long n);           // exact
    MAPM(unsigned long long n);      // exact
    MAPM(double x);                  // the double rounded to 15 significant digits; inf/NaN: 0 and a warning
    MAPM(const char* text);          // decimal text (see parse); invalid text: 0 and a warning
    MAPM(const MAPM& other);         // shares the number
    MAPM(MAPM&& other) noexcept;
    ~MAPM();
    MAPM& operator=(const MAPM& other);
    MAPM& operator=(MAPM&& other) noexcept;

    // Makes this number a constant of the process that any thread may copy
    // and destroy copies of: its digits are never freed, and copies leave
    // its reference count alone (no write, so no race). Copies share the
    // mark. For numbers made once and never replaced; a number shared with
    // other copies first takes digits of its own.
    void keepForProcess();
    bool keptForProcess() const;

    // Reads "[ws][+|-]digits[.digits][e|E[+|-][digits]][ws]" with digits on at
    // least one side of the point ("1e", "1e+", ".5", "5." are valid). Returns
    // false and leaves `out` unchanged for any other text.
    static bool parse(const char* text, MAPM& out);

    // ---- arithmetic ---------------------------------------------------
    friend MAPM_API MAPM operator+(const MAPM& a, const MAPM& b);   // exact
    friend MAPM_API MAPM operator-(const MAPM& a, const MAPM& b);   // exact
    friend MAPM_API MAPM operator*(const MAPM& a, const MAPM& b);   // exact
    friend MAPM_API MAPM operator/(const MAPM& a, const MAPM& b);   // at default precision
    friend MAPM_API MAPM operator%(const MAPM& a, const MAPM& b);   // a.rem(b)
    MAPM operator-() const;                                         // negation
    MAPM operator+() const { return *this; }
    MAPM& operator+=(const MAPM& b);
    MAPM& operator-=(const MAPM& b);
    MAPM& operator*=(const MAPM& b);
    MAPM& operator/=(const MAPM& b);
    MAPM& operator++();              // add 1
    MAPM& operator--();              // subtract 1
    MAPM operator++(int);
    MAPM operator--(int);

    MAPM divide(const MAPM& d, int places) const;      // quotient at `places`
    // MAPM(a) / MAPM(b), the same number, without making the two numbers.
    static MAPM quotientOfIntegers(std::int64_t a, std::int64_t b);
    MAPM integer_divide(const MAPM& d) const;          // quotient truncated toward zero
    MAPM rem(const MAPM& d) const;                     // this - d * integer_divide(d), sign of this (any length of quotient)
    void integer_div_rem(const MAPM& d, MAPM& q, MAPM& r) const;  // both of the above
    MAPM abs() const;
    MAPM neg() const;
    MAPM round(int places) const&;   // to places+1 significant digits, halves away from zero
    MAPM round(int places) &&;       // the same, in place when the number is not shared
    // *this = (*this + b).round(places), into this number's own storage when
    // it is not shared (a running sum without a number made per term).
    void addRounded(const MAPM& b, int places);
    MAPM floor() const;
    MAPM ceil() const;
    MAPM ipow(int n) const;          // x^n by squaring at default precision (0^n<0: 0 and a warning)
    MAPM ipow(int n, int places) const;
    MAPM ipow_nr(int n) const;       // x^n, n >= 0, exact (MAPMLengthError beyond kMaxDigits)

    // ---- comparison and queries ----------------------------------------
    int compare(const MAPM& b) const;                // -1, 0 or 1
    friend MAPM_API bool operator==(const MAPM& a, const MAPM& b);
    friend MAPM_API bool operator!=(const MAPM& a, const MAPM& b);
    friend MAPM_API bool operator<(const MAPM& a, const MAPM& b);
    friend MAPM_API bool operator<=(const MAPM& a, const MAPM& b);
    friend MAPM_API bool operator>(const MAPM& a, const MAPM& b);
    friend MAPM_API bool operator>=(const MAPM& a, const MAPM& b);
    int sign() const;                // -1, 0 or 1
    bool isZero() const { return rep_ == nullptr; }
    int exponent() const;            // decimal exponent of d.ddd form (1234 -> 3; 0 -> 0)
    int significant_digits() const;  // digits without trailing zeros (0 -> 1)
    bool is_integer() const;
    bool is_even() const;            // an even integer
    bool is_odd() const;             // an odd integer

    // ---- elementary functions ------------------------------------------
    // Without `places`: at the default precision. Angles are in radians.
    MAPM sqrt() const;  MAPM sqrt(int places) const;    // negative: 0 and a warning
    MAPM cbrt() const;  MAPM cbrt(int places) const;
    MAPM exp() const;   MAPM exp(int places) const;
    MAPM log() const;   MAPM log(int places) const;     // natural; x <= 0: 0 and a warning
    MAPM log10() const; MAPM log10(int places) const;   // x <= 0: 0 and a warning
    MAPM pow(const MAPM& y) const;                      // 0^0 = 1; 0^y = 0; x<0, y not integer: 0 and a warning
    MAPM pow(const MAPM& y, int places) const;
    MAPM sin() const;   MAPM sin(int places) const;
    MAPM cos() const;   MAPM cos(int places) const;
    MAPM tan() const;   MAPM tan(int places) const;     // cos = 0 cannot happen for a decimal x
    void sincos(MAPM& s, MAPM& c) const;
    void sincos(MAPM& s, MAPM& c, int places) const;
    MAPM asin() const;  MAPM asin(int places) const;    // |x| > 1: 0 and a warning
    MAPM acos() const;  MAPM acos(int places) const;    // |x| > 1: 0 and a warning
    MAPM atan() const;  MAPM atan(int places) const;
    MAPM atan2(const MAPM& x) const;                    // angle of (x, *this) in (-pi, pi]
    MAPM atan2(const MAPM& x, int places) const;
    MAPM sinh() const;  MAPM sinh(int places) const;
    MAPM cosh() const;  MAPM cosh(int places) const;
    MAPM tanh() const;  MAPM tanh(int places) const;
    MAPM asinh() const; MAPM asinh(int places) const;
    MAPM acosh() const; MAPM acosh(int places) const;   // x < 1: 0 and a warning
    MAPM atanh() const; MAPM atanh(int places) const;   // |x| >= 1: 0 and a warning

    // Minimum places of division and functions called without places
    // (the calling thread's, 40 at start).
    static void setDefaultPrecision(int places);
    static int defaultPrecision();
    // Raises the calling thread's default precision to at least `places`
    // for its scope.
    class DefaultPrecisionAtLeast {
    public:
        explicit DefaultPrecisionAtLeast(int places) : m_saved(defaultPrecision()) {
            if (places > m_saved) setDefaultPrecision(places);
        }
        ~DefaultPrecisionAtLeast() { setDefaultPrecision(m_saved); }
        DefaultPrecisionAtLeast(const DefaultPrecisionAtLeast&) = delete;
        DefaultPrecisionAtLeast& operator=(const DefaultPrecisionAtLeast&) = delete;

    private:
        int m_saved;
    };

    // ---- constants (kConstantDigits significant digits) ---------------
    static const MAPM& pi();
    static const MAPM& halfPi();
    static const MAPM& twoPi();
    static const MAPM& e();
    static const MAPM& ln2();
    static const MAPM& ln10();
    static const MAPM& log10e();     // 1 / ln 10

    // ---- conversions ---------------------------------------------------
    double toDouble() const;                 // nearest double (+-inf beyond the double range)
    bool toInt64(std::int64_t& out) const;   // true when an integer in the 64-bit range

    // Exponential text: "-d.ddde+N" with `places` digits after the point (no
    // point when places is 0), exponent without leading zeros: "1.2500e+3",
    // "-4.0e-7", "0.00e+0". places < 0: all significant digits.
    // Returns false (and writes "" when size > 0) when the text and its zero
    // do not fit in `size` bytes.
    bool toString(char* buf, std::size_t size, int places) const;
    std::string toString(int places) const;
    // Fixed-point text rounded to `places` decimals ("-12.340", "0.001",
    // "5"); places < 0: all significant digits. A value that rounds to zero
    // has no sign.
    bool toFixPtString(char* buf, std::size_t size, int places) const;
    std::string toFixPtString(int places) const;
    // Fixed-point text with the radix character `radix` and `separator`
    // between groups of `groupSize` digits of the integer part (counted from
    // the point); groupSize <= 0 or separator 0: no grouping.
    bool toFixPtStringEx(char* buf, std::size_t size, int places, char radix, char separator,
                         int groupSize) const;
    std::string toFixPtStringEx(int places, char radix, char separator, int groupSize) const;
    // The integer part (truncated toward zero) in decimal digits.
    bool toIntegerString(char* buf, std::size_t size) const;
    std::string toIntegerString() const;
    // Length of toString / toFixPtString text (without the zero) for `places`.
    std::size_t stringLength(int places) const;
    std::size_t fixPtStringLength(int places, char separator = 0, int groupSize = 0) const;

    // ---- digit words -----------------------------------------------------
    // The number as words of eight decimal digits, most significant first:
    // sign * sum over i of words[i] * 10^(exponent - 8 i), with `exponent` a
    // multiple of 8 and the first and last words nonzero. Copies the first
    // min(count, all) words (the rest are dropped, not rounded) and returns
    // how many the number has: 0 for zero, whose exponent is 0.
    int digitWords(std::uint32_t* words, int count, std::int64_t& exponent) const;
    // The number of `count` such words (each below 10^8, `exponent` a
    // multiple of 8, zero words at either end allowed), rounded to places + 1
    // significant digits (halves away from zero; places < 0: all of them).
    // A word or exponent out of that form: 0 and a warning.
    static MAPM fromDigitWords(const std::uint32_t* words, int count, std::int64_t exponent, bool negative,
                               int places);

    // ---- stored record ---------------------------------------------------
    // Little-endian words: identifier, reference count (written 1), data size
    // L = max(80, digit bytes), digit count, exponent E, sign; then L bytes of
    // base-100 digits, most significant first, of 0.d1d2... x 10^E; trailing
    // zero digits are dropped and the slack is zero. Zero: sign 0, 1 digit,
    // E = 0.
    std::size_t recordSize() const;
    // Writes recordSize() bytes; returns them, or 0 (nothing written) when
    // `size` is too small.
    std::size_t writeRecord(unsigned char* out, std::size_t size) const;
    // Reads one record from `data`; returns false and leaves the number
    // unchanged when the record is damaged or longer than `size`. `used`
    // (optional) receives the record's length.
    bool readRecord(const unsigned char* data, std::size_t size, std::size_t* used = nullptr);

    struct Rep;   // implementation; opaque here
private:
    explicit MAPM(Rep* rep) : rep_(rep) {}
    friend struct MAPMAccess;
    Rep* rep_;    // nullptr is zero
};

// Free forms, as in MAPM's C++ interface.
inline MAPM abs(const MAPM& x) { return x.abs(); }
inline MAPM sqrt(const MAPM& x) { return x.sqrt(); }
inline MAPM cbrt(const MAPM& x) { return x.cbrt(); }
inline MAPM exp(const MAPM& x) { return x.exp(); }
inline MAPM log(const MAPM& x) { return x.log(); }
inline MAPM log10(const MAPM& x) { return x.log10(); }
inline MAPM pow(const MAPM& x, const MAPM& y) { return x.pow(y); }
inline MAPM sin(const MAPM& x) { return x.sin(); }
inline MAPM cos(const MAPM& x) { return x.cos(); }
inline MAPM tan(const MAPM& x) { return x.tan(); }
inline MAPM asin(const MAPM& x) { return x.asin(); }
inline MAPM acos(const MAPM& x) { return x.acos(); }
inline MAPM atan(const MAPM& x) { return x.atan(); }
inline MAPM atan2(const MAPM& y, const MAPM& x) { return y.atan2(x); }
inline MAPM sinh(const MAPM& x) { return x.sinh(); }
inline MAPM cosh(const MAPM& x) { return x.cosh(); }
inline MAPM tanh(const MAPM& x) { return x.tanh(); }
inline MAPM asinh(const MAPM& x) { return x.asinh(); }
inline MAPM acosh(const MAPM& x) { return x.acosh(); }
inline MAPM atanh(const MAPM& x) { return x.atanh(); }
inline MAPM floor(const MAPM& x) { return x.floor(); }
inline MAPM ceil(const MAPM& x) { return x.ceil(); }

}  // namespace APCore
