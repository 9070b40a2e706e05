// The stored number record: exact bytes, round trips and damaged records.
#include "MAPM.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using APCore::MAPM;

namespace {

// The buffer is sized by recordSize, and writeRecord must report that it filled all of it.
std::vector<unsigned char> Record(const MAPM& x) {
    std::vector<unsigned char> bytes(x.recordSize());
    EXPECT_EQ(x.writeRecord(bytes.data(), bytes.size()), bytes.size());
    return bytes;
}

// The bytes are read little-endian; the top byte is widened to unsigned before the shift by 24 so
// it cannot overflow a signed int, then the word is read back as signed.
std::int32_t Word(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

// SetWord writes v little-endian, the inverse of Word.
void SetWord(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// The header holds six 32-bit words: the identifier, the count, L (data bytes), the digit count,
// the exponent and the sign. Then come L bytes, each holding two decimal digits as 0..99. For
// -123.45 the digits are 12345, stored as pairs 12 34 50, with exponent 3 for 0.12345 × 10^3; "1"
// is the digit 1 padded to the pair 10.
TEST(MAPMRecord, WritesTheExpectedBytes) {
    struct Case { const char* value; int digits, exponent, sign; std::vector<int> data; };
    const Case cases[] = {
        {"1", 1, 1, 1, {10}},
        {"10", 1, 2, 1, {10}},            // normalised: no trailing zero digits
        {"0", 1, 0, 0, {0}},
        {"-123.45", 5, 3, -1, {12, 34, 50}},
        {"0.0099", 2, -2, 1, {99}},
        {"1e-300", 1, -299, 1, {10}},
    };
    for (const Case& c : cases) {
        const auto b = Record(MAPM(c.value));
        // Short numbers still get 80 data bytes after the 24-byte header.
        ASSERT_EQ(b.size(), 24u + 80u) << c.value;
        EXPECT_EQ(static_cast<std::uint32_t>(Word(b, 0)), 0x6BCC9AE5u);
        EXPECT_EQ(Word(b, 4), 1);
        EXPECT_EQ(Word(b, 8), 80);
        EXPECT_EQ(Word(b, 12), c.digits) << c.value;
        EXPECT_EQ(Word(b, 16), c.exponent) << c.value;
        EXPECT_EQ(Word(b, 20), c.sign) << c.value;
        for (std::size_t i = 0; i < 80; ++i)
            EXPECT_EQ(b[24 + i], i < c.data.size() ? c.data[i] : 0) << c.value << " byte " << i;
    }
}

// b shares its value with a and c, yet the written count is 1.
TEST(MAPMRecord, SharedNumbersAreWrittenWithCountOne) {
    const MAPM a("2.5");
    const MAPM b(a), c(a);
    EXPECT_EQ(Word(Record(b), 4), 1);
}

TEST(MAPMRecord, RoundTripsKeepEveryDigit) {
    const std::string d240 = "9." + std::string(238, '8') + "7";
    for (const char* text : {"1", "-1", "0", "1.2345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901e-250",
                             "-7e1999999999", d240.c_str()}) {
        const MAPM x(text);
        const auto bytes = Record(x);
        // back starts at 42, so the comparison shows readRecord replaced the value; used reports
        // how many bytes it consumed.
        MAPM back(42);
        std::size_t used = 0;
        ASSERT_TRUE(back.readRecord(bytes.data(), bytes.size(), &used)) << text;
        EXPECT_EQ(used, bytes.size());
        EXPECT_EQ(back.toString(-1), x.toString(-1)) << text;
    }
    // 240 digits need 120 data bytes, so L grows past 80.
    EXPECT_EQ(Record(MAPM(d240.c_str())).size(), 24u + 120u);
}

TEST(MAPMRecord, ReadsAShorterSizeAndNormalisesLeadingZeros) {
    std::vector<unsigned char> b(24 + 3, 0);
    SetWord(b, 0, 0x6BCC9AE5u);
    SetWord(b, 4, 7);     // any reference count
    SetWord(b, 8, 3);     // L below 80
    SetWord(b, 12, 5);    // digits 0 1 2 3 4 -> 0.01234 x 10^2
    SetWord(b, 16, 2);
    SetWord(b, 20, 1);
    // The pairs 01 23 40 give the digits 0 1 2 3 4; the leading zero is dropped, and 0.01234 ×
    // 10^2 reads as 1.234.
    b[24] = 1; b[25] = 23; b[26] = 40;
    MAPM x;
    ASSERT_TRUE(x.readRecord(b.data(), b.size()));
    EXPECT_EQ(x, MAPM("1.234"));
}

// A damaged record is refused and the number keeps its value.
TEST(MAPMRecord, RefusesDamagedRecords) {
    // Each case corrupts one header word of a valid record or cuts its length: 161 digits exceed
    // the 160 that 80 bytes hold, 23 bytes is short of the header, and 103 is short of the data.
    // Size 0 means the full length.
    const auto good = Record(MAPM("-123.45"));
    struct Case { const char* what; std::size_t at; std::uint32_t word; std::size_t size; };
    const Case cases[] = {
        {"identifier", 0, 0x12345678u, 0},  {"negative L", 8, 0xFFFFFFFFu, 0}, {"L past the data", 8, 81, 0},
        {"huge L", 8, 0x7FFFFFFFu, 0},      {"no digits", 12, 0, 0},           {"negative count", 12, 0x80000000u, 0},
        {"count beyond L", 12, 161, 0},     {"sign 2", 20, 2, 0},              {"sign -2", 20, 0xFFFFFFFEu, 0},
        {"short header", 0, 0x6BCC9AE5u, 23}, {"short data", 0, 0x6BCC9AE5u, 103},
    };
    for (const Case& c : cases) {
        auto b = good;
        SetWord(b, c.at, c.word);
        MAPM x(7);
        EXPECT_FALSE(x.readRecord(b.data(), c.size ? c.size : b.size())) << c.what;
        EXPECT_EQ(x, MAPM(7)) << c.what;
    }
    auto badDigit = good;
    // 100 cannot be a two-digit pair.
    badDigit[25] = 100;
    MAPM x(7);
    EXPECT_FALSE(x.readRecord(badDigit.data(), badDigit.size()));
    auto zeroDigits = good;
    // A digit count of 5 over all-zero data is refused.
    zeroDigits[24] = zeroDigits[25] = zeroDigits[26] = 0;
    EXPECT_FALSE(x.readRecord(zeroDigits.data(), zeroDigits.size()));
    EXPECT_FALSE(x.readRecord(nullptr, 100));
    // x was passed to all three failed reads and still holds 7.
    EXPECT_EQ(x, MAPM(7));
}

TEST(MAPMRecord, WriterNeedsRoomForTheWholeRecord) {
    unsigned char buffer[103];
    // The record needs 104 bytes, so a 103-byte buffer gets nothing written and 0 returned.
    EXPECT_EQ(MAPM(1).writeRecord(buffer, sizeof buffer), 0u);
}

}  // namespace
