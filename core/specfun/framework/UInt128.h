// Internal: the unsigned 128-bit integer of the wide binary float
// (WideFloat.h). The compiler's own where it has one (GCC and Clang on 64-bit
// targets), else two 64-bit words with the few operations the float uses
// (+, -, *, shifts, |, comparisons), each exact modulo 2^128, and the
// division of two words by one (DivideWord). This header is
// the one place where that difference lives: the float and its kernels are
// the same in every build.
#pragma once

#include <cstdint>

namespace wide128 {

class PortableU128 {
public:
    PortableU128() = default;
    PortableU128(std::uint64_t low) : m_low(low) {}   // NOLINT: an unsigned word's implicit widening
    PortableU128(std::uint64_t high, std::uint64_t low) : m_high(high), m_low(low) {}

    std::uint64_t High() const { return m_high; }
    std::uint64_t Low() const { return m_low; }
    explicit operator std::uint64_t() const { return m_low; }
    explicit operator bool() const { return (m_high | m_low) != 0; }

    friend bool operator==(const PortableU128& a, const PortableU128& b) {
        return a.m_high == b.m_high && a.m_low == b.m_low;
    }
    friend bool operator!=(const PortableU128& a, const PortableU128& b) { return !(a == b); }
    friend bool operator<(const PortableU128& a, const PortableU128& b) {
        return a.m_high != b.m_high ? a.m_high < b.m_high : a.m_low < b.m_low;
    }
    friend bool operator>=(const PortableU128& a, const PortableU128& b) { return !(a < b); }

    friend PortableU128 operator+(const PortableU128& a, const PortableU128& b) {
        const std::uint64_t low = a.m_low + b.m_low;
        return PortableU128(a.m_high + b.m_high + (low < a.m_low ? 1 : 0), low);
    }
    friend PortableU128 operator-(const PortableU128& a, const PortableU128& b) {
        return PortableU128(a.m_high - b.m_high - (a.m_low < b.m_low ? 1 : 0), a.m_low - b.m_low);
    }
    friend PortableU128 operator|(const PortableU128& a, const PortableU128& b) {
        return PortableU128(a.m_high | b.m_high, a.m_low | b.m_low);
    }
    friend PortableU128 operator<<(const PortableU128& a, int s) {
        if (s <= 0) return a;
        if (s >= 128) return PortableU128();
        if (s >= 64) return PortableU128(a.m_low << (s - 64), 0);
        return PortableU128((a.m_high << s) | (a.m_low >> (64 - s)), a.m_low << s);
    }
    friend PortableU128 operator>>(const PortableU128& a, int s) {
        if (s <= 0) return a;
        if (s >= 128) return PortableU128();
        if (s >= 64) return PortableU128(0, a.m_high >> (s - 64));
        return PortableU128(a.m_high >> s, (a.m_low >> s) | (a.m_high << (64 - s)));
    }
    // The product modulo 2^128.
    friend PortableU128 operator*(const PortableU128& a, const PortableU128& b) {
        const PortableU128 low = Product(a.m_low, b.m_low);
        return PortableU128(low.m_high + a.m_low * b.m_high + a.m_high * b.m_low, low.m_low);
    }

    // (high 2^64 + low) / b and its remainder, high < b (the quotient fits a
    // word): bit by bit, the remainder staying below b.
    static std::uint64_t DivideWord(std::uint64_t high, std::uint64_t low, std::uint64_t b, std::uint64_t& rest) {
        std::uint64_t r = high, q = 0;
        for (int i = 63; i >= 0; --i) {
            const bool over = (r >> 63) != 0;   // 2r + bit reaches 2^64, so beyond b
            r = (r << 1) | ((low >> i) & 1);
            q <<= 1;
            if (over || r >= b) {
                r -= b;
                q |= 1;
            }
        }
        rest = r;
        return q;
    }

private:
    // The full product of two 64-bit words, from their 32-bit halves.
    static PortableU128 Product(std::uint64_t a, std::uint64_t b) {
        constexpr std::uint64_t kHalf = 0xffffffffu;
        const std::uint64_t a0 = a & kHalf, a1 = a >> 32, b0 = b & kHalf, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & kHalf) + (p10 & kHalf);
        return PortableU128(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kHalf));
    }

    std::uint64_t m_high = 0;
    std::uint64_t m_low = 0;
};

#if defined(__SIZEOF_INT128__)
using U128 = unsigned __int128;
inline std::uint64_t DivideWord(std::uint64_t high, std::uint64_t low, std::uint64_t b, std::uint64_t& rest) {
    const U128 n = (static_cast<U128>(high) << 64) | low;
    rest = static_cast<std::uint64_t>(n % b);
    return static_cast<std::uint64_t>(n / b);
}
#else
using U128 = PortableU128;
inline std::uint64_t DivideWord(std::uint64_t high, std::uint64_t low, std::uint64_t b, std::uint64_t& rest) {
    return PortableU128::DivideWord(high, low, b, rest);
}
#endif

}  // namespace wide128
