// The portable 128-bit integer of the wide binary float (the build's own where
// the compiler has none): every operation against the compiler's integer.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "specfun/framework/UInt128.h"

#if defined(__SIZEOF_INT128__)
namespace {

using wide128::PortableU128;
using Native = unsigned __int128;

// The constructor takes the high word first. The top 64 bits come from shifting the native value,
// and the bottom 64 bits come from truncating it.
PortableU128 ToPortable(Native x) {
    return PortableU128(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x));
}

// Comparing word by word means a failure shows which half differs and, through `what`, which
// operation produced it.
void ExpectSame(Native expected, const PortableU128& got, const char* what) {
    EXPECT_EQ(static_cast<std::uint64_t>(expected >> 64), got.High()) << what;
    EXPECT_EQ(static_cast<std::uint64_t>(expected), got.Low()) << what;
}

// Edge values (carries, the top bit, single words) and random ones.
std::vector<Native> Operands() {
    // Holding 1 as a 128-bit value lets shifts by 64 and 127 below stay within range.
    const Native one = 1;
    std::vector<Native> values = {0, 1, 2, 10, ~std::uint64_t{0}, one << 63, one << 64, (one << 64) - 1,
                                  (one << 64) + 1, one << 127, ~Native{0}, (one << 127) - 1,
                                  (Native{0xffffffffu} << 32) | 0xffffffffu};
    // The fixed seed makes the random operands the same on every run.
    std::mt19937_64 generator(128);
    for (int i = 0; i < 40; ++i) {
        const Native high = generator(), low = generator();
        // Every fourth random value has a zero high word, so single-word operands get mixed with
        // full ones.
        values.push_back(i % 4 == 0 ? low : (high << 64) | low);
    }
    return values;
}

TEST(PortableUInt128, AgreesWithTheCompilersInteger) {
    const std::vector<Native> values = Operands();
    for (const Native a : values) {
        const PortableU128 pa = ToPortable(a);
        EXPECT_EQ(static_cast<bool>(pa), a != 0);
        EXPECT_EQ(static_cast<std::uint64_t>(pa), static_cast<std::uint64_t>(a));
        // The shift counts cover zero, both sides of each word boundary and the top bit, and stop
        // at 127.
        for (const int s : {0, 1, 31, 32, 63, 64, 65, 100, 127}) {
            ExpectSame(a << s, pa << s, "<<");
            ExpectSame(a >> s, pa >> s, ">>");
        }
        // Every ordered pair is checked, including each value with itself. Addition, subtraction
        // and multiplication must wrap modulo 2^128, as the native integer does.
        for (const Native b : values) {
            const PortableU128 pb = ToPortable(b);
            ExpectSame(a + b, pa + pb, "+");
            ExpectSame(a - b, pa - pb, "-");
            ExpectSame(a * b, pa * pb, "*");
            ExpectSame(a | b, pa | pb, "|");
            EXPECT_EQ(a < b, pa < pb);
            EXPECT_EQ(a >= b, pa >= pb);
            EXPECT_EQ(a == b, pa == pb);
        }
    }
}

TEST(PortableUInt128, DividesTwoWordsByOne) {
    const std::vector<Native> values = Operands();
    for (const Native n : values) {
        const std::uint64_t high = static_cast<std::uint64_t>(n >> 64), low = static_cast<std::uint64_t>(n);
        // Divisors above the high word (the quotient fits a word), the top bit set or not.
        for (const std::uint64_t b : {high + 1, high + 3, (high >> 1) + (std::uint64_t{1} << 63), ~std::uint64_t{0}}) {
            // When the high word is all ones, high + 1 and high + 3 wrap to small values. The skip
            // drops these, keeping the precondition that the quotient fits one word.
            if (b <= high) continue;
            std::uint64_t rest = 0;
            // The remainder comes back through `rest`.
            const std::uint64_t quotient = PortableU128::DivideWord(high, low, b, rest);
            EXPECT_EQ(static_cast<std::uint64_t>(n / b), quotient) << high << ":" << low << " / " << b;
            EXPECT_EQ(static_cast<std::uint64_t>(n % b), rest) << high << ":" << low << " / " << b;
        }
    }
}

TEST(PortableUInt128, WidensAnUnsignedWord) {
    const std::uint64_t word = 0xfedcba9876543210u;
    ExpectSame(Native{word}, PortableU128(word), "word");
    // Multiplying a word this close to 2^64 by 10 carries into the high word.
    ExpectSame(Native{word} * 10 + 7, PortableU128(word) * 10 + 7u, "digits");
}

}  // namespace
#endif
