// The number as words of eight decimal digits: reading them, building a
// number from them with its rounding, and words out of form.
#include "MAPM.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using APCore::MAPM;

namespace {

TEST(MAPMDigitWords, ReadsTheWordsAndTheirExponent) {
    struct Case { const char* value; std::vector<std::uint32_t> words; std::int64_t exponent; };
    const Case cases[] = {
        {"-1234567890.12345678", {12, 34567890, 12345678}, 8},
        {"0.000000001", {10000000}, -16},
        {"5e20", {50000}, 16},
        {"99999999", {99999999}, 0},
        {"100000000", {1}, 8},
    };
    for (const Case& c : cases) {
        std::uint32_t words[8] = {};
        std::int64_t exponent = 0;
        // The return value is the number of words, so only that many entries of the buffer are
        // compared.
        const int count = MAPM(c.value).digitWords(words, 8, exponent);
        EXPECT_EQ(std::vector<std::uint32_t>(words, words + count), c.words) << c.value;
        EXPECT_EQ(exponent, c.exponent) << c.value;
    }
    std::int64_t exponent = 7;
    // Zero has no words: the count is 0 and the exponent is reset from 7 to 0, even with a null
    // buffer of capacity 0.
    EXPECT_EQ(MAPM().digitWords(nullptr, 0, exponent), 0);
    EXPECT_EQ(exponent, 0);
}

TEST(MAPMDigitWords, CopiesNoMoreThanAskedAndCountsAll) {
    std::uint32_t words[3] = {7, 7, 7};
    std::int64_t exponent = 0;
    // The count returned is all five words, although only two fit in the capacity given.
    EXPECT_EQ(MAPM("1.00000002000000030000000400000005").digitWords(words, 2, exponent), 5);
    EXPECT_EQ(words[0], 1u);
    EXPECT_EQ(words[1], 2u);
    // The third entry keeps its 7 because nothing is written past the capacity.
    EXPECT_EQ(words[2], 7u);
}

// Places counts the digits after the leading one, so 2.49999999 at places 1 keeps two digits and
// gives 2.5. The nine-word case at places 3 keeps four digits: 99999999.99999999 becomes 1.000e8.
// Places -1 keeps every digit.
TEST(MAPMDigitWords, BuildsAndRoundsOnce) {
    struct Case { std::vector<std::uint32_t> words; std::int64_t exponent; bool negative; int places; const char* value; };
    const Case cases[] = {
        {{12, 34567890, 12345678}, 8, true, -1, "-1234567890.12345678"},
        {{0, 5, 0}, 8, false, -1, "5"},                        // zero words at either end
        {{99999999, 99999999}, 0, false, 3, "100000000"},      // the carry through every nine
        {{2, 50000000}, 0, false, 0, "3"},                      // halves away from zero
        {{2, 50000000}, 0, true, 0, "-3"},
        {{2, 49999999}, 0, false, 1, "2.5"},
        {{1}, -80, false, 5, "1e-80"},
        {{}, 0, true, 5, "0"},
        {{0, 0}, 16, true, -1, "0"},
    };
    for (const Case& c : cases) {
        const MAPM x = MAPM::fromDigitWords(c.words.data(), static_cast<int>(c.words.size()), c.exponent, c.negative,
                                            c.places);
        EXPECT_EQ(x, MAPM(c.value)) << c.value;
    }
}

// A word of 10^8 or more, an exponent that is not a multiple of 8, and a negative count each give
// zero. Each also writes a line to stderr that starts with the warning prefix, which rfind at
// position 0 checks.
TEST(MAPMDigitWords, WordsOutOfFormGiveZeroAndAWarning) {
    const std::uint32_t tooLarge[] = {1, 100000000};
    const std::uint32_t fine[] = {1};
    struct Case { const std::uint32_t* words; int count; std::int64_t exponent; };
    for (const Case& c : {Case{tooLarge, 2, 0}, Case{fine, 1, 3}, Case{fine, -1, 0}}) {
        testing::internal::CaptureStderr();
        const MAPM x = MAPM::fromDigitWords(c.words, c.count, c.exponent, false, -1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(x.isZero());
        EXPECT_EQ(err.rfind("MAPM Warning: ", 0), 0u) << err;
    }
}

}  // namespace
