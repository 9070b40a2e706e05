// Conversions between the kernels' number and the wide binary number.
//
// Decimal to binary: the decimal's leading 38 digits (read from its words of
// eight digits, rounded on the next digit) form an integer D below 2^128,
// x = D 10^q, and one truncating product by 10^q from a table of 128-bit
// significands rounded to nearest (exact for 0 <= q <= 55, where 5^q fits):
// within two units of the last bit, exact for an integer of up to 38 digits
// below 2^128. Beyond the table's span, products of its ends (a unit and a
// half more each).
// Binary to decimal: N = floor(|x| 10^k) in 64-bit words, k a multiple of 8
// that leaves N at least digits + 1 digits (exact products by powers of ten,
// shifts, floor divisions), N's words of eight digits are the decimal's own,
// rounded once: correct rounding, halves away from zero. Where N outgrows its
// words (|x| beyond about 10^(+-1100)), the exact decimal of the significand
// times 2^p carried to digits + 5 digits.
#include "specfun/framework/WideFloat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Errors.h"
#include "NumberTraits.h"
#include "specfun/framework/WorkingNumber.h"

namespace ZEL_CORE_NS {
namespace SpecFunctions {
namespace wide {

// (The double build converts by FromDouble and ToDouble: the decimal words
// below serve the decimal number only.)
namespace {

constexpr std::uint32_t kWordBase = 100000000u;   // a decimal word: eight digits
constexpr int kWordDigits = 8;
constexpr int kReadDigits = 38;   // with the rounding's carry still below 2^128
constexpr int kMaxPowerOfTen = 1023;
constexpr std::uint64_t kPow10[20] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};
constexpr int kMaxWordPower = 19;   // 10^19, the largest power of ten in a word

int WordDigits(std::uint32_t v) {
    int n = 1;
    while (n < kWordDigits && v >= kPow10[n]) ++n;
    return n;
}

std::uint64_t Low(U128 v) { return static_cast<std::uint64_t>(v); }
std::uint64_t High(U128 v) { return static_cast<std::uint64_t>(v >> 64); }
int BitLength(std::uint64_t v) { return 64 - __builtin_clzll(v); }

// ---- 10^q to 128 bits -------------------------------------------------------------------

// A 192-bit significand (top bit set), value w * 2^(e - 191), w[0] most
// significant: the powers of ten are stepped in it, each step truncating
// below 2^-190, so that their 128-bit roundings are those of the exact powers.
struct Fixed192 {
    std::uint64_t w[3] = {std::uint64_t{1} << 63, 0, 0};
    int e = 0;

    void TimesTen() {
        std::uint64_t product[4];
        U128 carry = 0;
        for (int i = 2; i >= 0; --i) {
            const U128 p = static_cast<U128>(w[i]) * 10u + carry;
            product[i + 1] = Low(p);
            carry = p >> 64;
        }
        product[0] = Low(carry);
        const int shift = BitLength(product[0]);   // 3 or 4: keep the top 192 bits
        for (int i = 0; i < 3; ++i) w[i] = (product[i] << (64 - shift)) | (product[i + 1] >> shift);
        e += shift;
    }
    void TenthOf() {
        std::uint64_t quotient[4];
        std::uint64_t rest = 0;
        for (int i = 0; i < 4; ++i) quotient[i] = wide128::DivideWord(rest, i < 3 ? w[i] : 0, 10, rest);
        const int shift = __builtin_clzll(quotient[0]);   // 3 or 4
        for (int i = 0; i < 3; ++i) w[i] = (quotient[i] << shift) | (quotient[i + 1] >> (64 - shift));
        e -= shift;
    }
    Wide Rounded() const {
        U128 m = (static_cast<U128>(w[0]) << 64) | w[1];
        int exponent = e;
        if ((w[2] >> 63) != 0) {
            m = m + 1;
            if (!m) {   // all ones rounded up to the next power of two
                m = static_cast<U128>(1) << 127;
                ++exponent;
            }
        }
        return Wide{m, exponent, false};
    }
};

class PowersOfTen {
public:
    static constexpr int kLowest = -128, kHighest = 64;

    PowersOfTen() {
        Fixed192 up, down;
        m_at[-kLowest] = FromInt(1);
        for (int q = 1; q <= kHighest; ++q) {
            up.TimesTen();
            m_at[q - kLowest] = up.Rounded();
        }
        for (int q = 1; q <= -kLowest; ++q) {
            down.TenthOf();
            m_at[-q - kLowest] = down.Rounded();
        }
    }
    const Wide& At(int q) const { return m_at[q - kLowest]; }

private:
    Wide m_at[kHighest - kLowest + 1];
};

// 10^q, |q| <= kMaxPowerOfTen.
Wide PowerOfTen(int q) {
    static const PowersOfTen table;
    Wide scale = FromInt(1);
    for (; q > PowersOfTen::kHighest; q -= PowersOfTen::kHighest) scale = Mul(scale, table.At(PowersOfTen::kHighest));
    for (; q < PowersOfTen::kLowest; q -= PowersOfTen::kLowest) scale = Mul(scale, table.At(PowersOfTen::kLowest));
    return q == 0 ? scale : Mul(scale, table.At(q));
}

// ---- the scaled integer of binary to decimal ----------------------------------------------

// An unsigned integer of up to kRoom 64-bit words, least significant first.
class WordInteger {
public:
    static constexpr int kRoom = 64;

    // The top kRoom words of `count` (the dropped ones' weight added to p).
    WordInteger(const std::uint64_t* words, int count, std::int64_t& p) {
        const int dropped = std::max(0, count - kRoom);
        p += 64 * static_cast<std::int64_t>(dropped);
        m_size = count - dropped;
        std::copy_n(words + dropped, m_size, m_words);
        Trim();
    }

    bool IsZero() const { return m_size == 0; }
    std::int64_t Bits() const { return m_size == 0 ? 0 : 64 * (m_size - 1) + BitLength(m_words[m_size - 1]); }

    // this * 10^n; false beyond the room.
    bool TimesPowerOfTen(std::int64_t n) {
        for (; n > 0; n -= kMaxWordPower)
            if (!TimesWord(kPow10[std::min<std::int64_t>(n, kMaxWordPower)])) return false;
        return true;
    }
    // floor(this / 10^n).
    void OverPowerOfTen(std::int64_t n) {
        for (; n > 0 && m_size > 0; n -= kMaxWordPower) OverWord(kPow10[std::min<std::int64_t>(n, kMaxWordPower)]);
    }
    // floor(this 2^s); false beyond the room.
    bool Shift(std::int64_t s) {
        if (s >= 0) {
            if (Bits() + s > 64 * kRoom) return false;
            ShiftUp(static_cast<int>(s));
        } else {
            ShiftDown(-s);
        }
        return true;
    }
    // floor(this / 10^8); returns the remainder. In 32-bit halves, so that
    // each quotient is a word's division by a constant.
    std::uint32_t OverWordBase() {
        std::uint64_t rest = 0;
        for (int i = m_size; i-- > 0;) {
            const std::uint64_t high = (rest << 32) | (m_words[i] >> 32);
            const std::uint64_t qHigh = high / kWordBase;
            rest = high - qHigh * kWordBase;
            const std::uint64_t low = (rest << 32) | (m_words[i] & 0xffffffffu);
            const std::uint64_t qLow = low / kWordBase;
            rest = low - qLow * kWordBase;
            m_words[i] = (qHigh << 32) | qLow;
        }
        Trim();
        return static_cast<std::uint32_t>(rest);
    }

private:
    void Trim() {
        while (m_size > 0 && m_words[m_size - 1] == 0) --m_size;
    }
    bool TimesWord(std::uint64_t f) {
        U128 carry = 0;
        for (int i = 0; i < m_size; ++i) {
            const U128 p = static_cast<U128>(m_words[i]) * f + carry;
            m_words[i] = Low(p);
            carry = p >> 64;
        }
        if (!carry) return true;
        if (m_size == kRoom) return false;
        m_words[m_size++] = Low(carry);
        return true;
    }
    void OverWord(std::uint64_t d) {
        std::uint64_t rest = 0;
        for (int i = m_size; i-- > 0;) m_words[i] = wide128::DivideWord(rest, m_words[i], d, rest);
        Trim();
    }
    void ShiftUp(int s) {
        const int words = s / 64, bits = s % 64;
        const int size = std::min(kRoom, m_size + words + 1);
        for (int i = size; i-- > 0;) {
            const int from = i - words;
            const std::uint64_t upper = from >= 0 && from < m_size ? m_words[from] : 0;
            const std::uint64_t lower = from >= 1 && from - 1 < m_size ? m_words[from - 1] : 0;
            m_words[i] = bits == 0 ? upper : (upper << bits) | (lower >> (64 - bits));
        }
        m_size = size;
        Trim();
    }
    void ShiftDown(std::int64_t s) {
        if (s >= 64 * static_cast<std::int64_t>(m_size)) {
            m_size = 0;
            return;
        }
        const int words = static_cast<int>(s / 64), bits = static_cast<int>(s % 64);
        const int size = m_size - words;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t lower = m_words[i + words];
            const std::uint64_t upper = i + words + 1 < m_size ? m_words[i + words + 1] : 0;
            m_words[i] = bits == 0 ? lower : (lower >> bits) | (upper << (64 - bits));
        }
        m_size = size;
        Trim();
    }

    int m_size = 0;
    std::uint64_t m_words[kRoom];
};

// A lower bound of floor(log10 2^e), off by at most one.
std::int64_t FloorLog10OfPowerOfTwo(std::int64_t e) {
    return static_cast<std::int64_t>(std::floor(static_cast<double>(e) * 0.30102999566398120));
}

// The least multiple of 8 at or above n.
std::int64_t CeilToWord(std::int64_t n) {
    return n >= 0 ? (n + kWordDigits - 1) / kWordDigits * kWordDigits : -((-n) / kWordDigits * kWordDigits);
}

// n 10^-k rounded to `digits` digits (k a multiple of 8): n's words of eight
// digits are the decimal's.
Float DecimalOf(WordInteger& n, std::int64_t k, bool negative, int digits) {
    constexpr int kMaxDecimalWords = WordInteger::kRoom * 64 / 26 + 1;   // 2^26 < 10^8
    std::uint32_t decimal[kMaxDecimalWords];
    int size = 0;
    while (!n.IsZero()) decimal[size++] = n.OverWordBase();
    std::reverse(decimal, decimal + size);
    return fmath::FromDigitWords(decimal, size, kWordDigits * static_cast<std::int64_t>(size - 1) - k, negative,
                                 digits - 1);
}

// Where N would outgrow its words: the exact decimal of the integer n, times
// 2^p carried to digits + 5.
Float ScaledByPowerOfTwo(WordInteger& n, std::int64_t p, bool negative, int digits) {
    constexpr std::int64_t kMaxPower = 900000000;   // the number's integer powers
    if (p > kMaxPower || p < -kMaxPower) throw CannotBeEvaluatedError();
    const int carried = digits + 5;
    const Float integer = DecimalOf(n, 0, negative, carried);
    const Float power = PowIntW(Float(2), static_cast<int>(p >= 0 ? p : -p), carried);
    return Rnd(p >= 0 ? integer * power : SpecFunctions::Div(integer, power, carried), digits);
}

}  // namespace

bool FromFloat(const Float& x, Wide& out) {
    if constexpr (!kArbitraryPrecision) {
        const double d = fmath::ToDouble(x);
        if (!std::isfinite(d)) return false;
        out = FromDouble(d);
        return true;
    }
    constexpr int kWordsRead = 6;   // a first word of one digit and the 37 after it, and the rounding digit
    std::uint32_t words[kWordsRead];
    std::int64_t exponent = 0;
    const int total = fmath::DigitWords(x, words, kWordsRead, exponent);
    if (total == 0) {
        out = Wide{};
        return true;
    }
    U128 digits = words[0];
    int have = WordDigits(words[0]);
    int i = 1;
    for (; i < total && have + kWordDigits <= kReadDigits; ++i, have += kWordDigits)
        digits = digits * kWordBase + words[i];
    std::int64_t q = exponent - kWordDigits * static_cast<std::int64_t>(i - 1);
    if (i < total) {   // the digits still wanted from the next word, and the one after them
        const int wanted = kReadDigits - have;
        const std::uint32_t next = words[i];
        digits = digits * kPow10[wanted] + next / kPow10[kWordDigits - wanted];
        q -= wanted;
        if (next / kPow10[kWordDigits - 1 - wanted] % 10 >= 5) digits = digits + 1;
    }
    if (q > kMaxPowerOfTen || q < -kMaxPowerOfTen) return false;
    out = Make(digits, 0, fmath::Sign(x) < 0);
    if (q != 0) out = Mul(out, PowerOfTen(static_cast<int>(q)));
    return true;
}

Float BinaryToFloat(const std::uint64_t* words, int count, std::int64_t p, bool negative, int digits) {
    if constexpr (!kArbitraryPrecision) {
        int top = count;
        while (top > 0 && words[top - 1] == 0) --top;
        if (top == 0) return Float(0);
        const U128 m = top == 1 ? static_cast<U128>(words[0]) : (static_cast<U128>(words[top - 1]) << 64) | words[top - 2];
        return Float(ToDouble(Make(m, static_cast<int>(p + 64 * std::max(0, top - 2)), negative)));
    }
    digits = std::max(digits, 1);
    WordInteger n(words, count, p);
    if (n.IsZero()) return Float();
    const std::int64_t k = CeilToWord(digits + 1 - FloorLog10OfPowerOfTwo(n.Bits() - 1 + p));
    // The products before a shift down and the quotients after it: each floor of an exact value.
    const bool fits = k >= 0 ? n.TimesPowerOfTen(k) && n.Shift(p) : n.Shift(p);
    if (!fits) {
        std::int64_t exponent = 0;
        WordInteger integer(words, count, exponent);
        return ScaledByPowerOfTwo(integer, p, negative, digits);
    }
    if (k < 0) n.OverPowerOfTen(-k);
    return DecimalOf(n, k, negative, digits);
}

Float ToFloat(const Wide& x, int digits) {
    if constexpr (!kArbitraryPrecision) return Float(ToDouble(x));
    const std::uint64_t words[2] = {Low(x.m), High(x.m)};
    return BinaryToFloat(words, 2, x.e - 127, x.neg, digits);
}

}  // namespace wide
}  // namespace SpecFunctions
}  // namespace ZEL_CORE_NS
