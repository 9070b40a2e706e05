// Reading number texts and writing exponential and fixed-point texts.
#include "MAPM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using APCore::MAPM;

namespace {

// Each case is read by parse and compared with the same value built from a plain literal. An
// exponent marker with no digits after it, as in "1e" or "1e-", still reads as 1. An exponent far
// below any int, as in "1e-3000000000", reads as zero instead of failing.
TEST(MAPMText, ReadsEveryLiteralFormOfTheScanner) {
    struct Case { const char* text; const char* value; };
    const Case cases[] = {
        {"1e", "1"},      {"1e+", "1"},        {"1e-", "1"},       {".5", "0.5"},     {"5.", "5"},
        {"-1.5e-3", "-0.0015"}, {"+7", "7"}, {" 12 ", "12"},     {"1E5", "100000"}, {"0.000", "0"},
        {"-0", "0"},      {"00012.3400", "12.34"}, {"2.5e+2", "250"}, {"1e-3000000000", "0"},
    };
    for (const Case& c : cases) {
        // Starting from 99 means a parse that reports success without writing the target shows up
        // as a mismatch.
        MAPM x(99);
        EXPECT_TRUE(MAPM::parse(c.text, x)) << c.text;
        EXPECT_EQ(x, MAPM(c.value)) << c.text;
    }
}

TEST(MAPMText, RefusesOtherTextsAndKeepsTheTarget) {
    // Each refused text must leave the target at 99, so a failed parse writes nothing. Inner
    // blanks, doubled signs, hex and comma decimals are refused, while the outer blanks of " 12 "
    // above are accepted.
    for (const char* text : {"", "-", ".", "e5", "1.2.3", "1e5x", "abc", "1 2", "--1", "0x10", "1,5"}) {
        MAPM x(99);
        EXPECT_FALSE(MAPM::parse(text, x)) << text;
        EXPECT_EQ(x, MAPM(99)) << text;
    }
    MAPM x(5);
    // A null text is refused like an empty one.
    EXPECT_FALSE(MAPM::parse(nullptr, x));
}

TEST(MAPMText, LongLiteralsKeepTheirDigitsUpToTheCeiling) {
    const std::string digits(300, '9');
    const MAPM x(digits.c_str());
    EXPECT_EQ(x.significant_digits(), 300);
    // The exponent is that of the leading digit: 300 nines are 9.99…e+299, so 299.
    EXPECT_EQ(x.exponent(), 299);
    EXPECT_EQ(x.toString(-1), "9." + std::string(299, '9') + "e+299");
    // Beyond the ceiling a literal is rounded to it.
    const std::string beyond(MAPM::kMaxDigits + 1, '9');
    const MAPM y(beyond.c_str());
    // Rounding kMaxDigits+1 nines to kMaxDigits carries all the way up, leaving 1e(kMaxDigits+1):
    // one significant digit and exponent kMaxDigits+1.
    EXPECT_EQ(y.significant_digits(), 1);
    EXPECT_EQ(y.exponent(), MAPM::kMaxDigits + 1);
    std::string mixed = "1." + std::string(MAPM::kMaxDigits - 2, '0') + "149";
    // This literal has kMaxDigits+2 digits. Dropping the trailing "49" leaves a last digit of 1,
    // so exactly kMaxDigits significant digits remain.
    EXPECT_EQ(MAPM(mixed.c_str()).significant_digits(), MAPM::kMaxDigits);
}

TEST(MAPMText, ExponentialText) {
    struct Case { const char* value; int places; const char* text; };
    const Case cases[] = {
        {"1250", 4, "1.2500e+3"}, {"-0.0000004", 1, "-4.0e-7"}, {"0", 2, "0.00e+0"}, {"3", 0, "3e+0"},
        {"0.000123456", -1, "1.23456e-4"}, {"9.96", 1, "1.0e+1"}, {"-9.95", 1, "-1.0e+1"},
        {"123456789", 3, "1.235e+8"}, {"1e-2000", 0, "1e-2000"}, {"2", 3, "2.000e+0"},
    };
    // places counts the digits after the point, and -1 writes every significant digit. Rounding
    // can carry into a new leading digit: 9.96 to one place becomes 10.0, written 1.0e+1. Halves
    // round away from zero in magnitude, as -9.95 shows.
    for (const Case& c : cases) EXPECT_EQ(MAPM(c.value).toString(c.places), c.text) << c.value;
}

TEST(MAPMText, FixedPointText) {
    struct Case { const char* value; int places; const char* text; };
    const Case cases[] = {
        {"2", 0, "2"},           {"2.5", 3, "2.500"},     {"0.00006", 4, "0.0001"}, {"0.00004", 4, "0.0000"},
        {"999.9995", 3, "1000.000"}, {"-12.345", 2, "-12.35"}, {"1e-30", 5, "0.00000"}, {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},       {"123.456", -1, "123.456"}, {"1e3", -1, "1000"},    {"1.5e-7", -1, "0.00000015"},
    };
    // Fixed form rounds at the given place: 0.00006 to four places rounds up to 0.0001, 999.9995
    // carries into a fourth integer digit, and 0.5 and -0.5 round away from zero. With -1, as many
    // decimals are written as the value has.
    for (const Case& c : cases) EXPECT_EQ(MAPM(c.value).toFixPtString(c.places), c.text) << c.value;
    EXPECT_EQ((MAPM(1) / MAPM(3)).toFixPtString(5), "0.33333");
}

TEST(MAPMText, GroupedFixedPointText) {
    struct Case { const char* value; int places; const char* text; };
    const Case cases[] = {
        {"1005007", 0, "1 005 007"}, {"-1005007", 0, "-1 005 007"}, {"999", 0, "999"}, {"1234.5", 2, "1 234.50"},
        {"1234567.891", 2, "1 234 567.89"}, {"0.123456", 4, "0.1235"}, {"999999.9", 0, "1 000 000"},
    };
    // Groups of three are counted leftward from the units digit, and the fraction is not grouped.
    // Rounding comes before grouping, so 999999.9 becomes 1000000 and then "1 000 000".
    for (const Case& c : cases) EXPECT_EQ(MAPM(c.value).toFixPtStringEx(c.places, '.', ' ', 3), c.text) << c.value;
    EXPECT_EQ(MAPM("1234567.5").toFixPtStringEx(1, ',', '.', 3), "1.234.567,5");
}

TEST(MAPMText, IntegerTextTruncates) {
    EXPECT_EQ(MAPM("-12.9").toIntegerString(), "-12");
    EXPECT_EQ(MAPM("0.9").toIntegerString(), "0");
    // Truncation toward zero drops the sign once the result is zero, so -0.9 gives "0", not "-0".
    EXPECT_EQ(MAPM("-0.9").toIntegerString(), "0");
    EXPECT_EQ(MAPM("1e25").toIntegerString(), "10000000000000000000000000");
}

TEST(MAPMText, BoundedWritersNeverOverrun) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    // The size counts the terminating zero: nine characters plus one fit in ten.
    EXPECT_TRUE(MAPM("1250").toString(buffer, 10, 4));   // "1.2500e+3" and its zero
    EXPECT_STREQ(buffer, "1.2500e+3");
    // One byte short, the writer fails and leaves only an empty string.
    EXPECT_FALSE(MAPM("1250").toString(buffer, 9, 4));
    EXPECT_STREQ(buffer, "");
    // Byte 1 still holds the '.' of the earlier write, showing the failed call wrote just the
    // first byte.
    EXPECT_EQ(buffer[1], '.');   // nothing past the first byte was touched

    // 1e5000 in fixed form needs 5001 characters.
    const MAPM huge("1e5000");
    // The length excludes the terminator: 5001 integer digits, the point and two places give 5004.
    EXPECT_EQ(huge.fixPtStringLength(2), 5004u);
    char small[2048];
    // 2048 bytes are too few for 5004 characters, so the call fails and leaves an empty result.
    EXPECT_FALSE(huge.toFixPtString(small, sizeof small, 2));
    EXPECT_STREQ(small, "");
    EXPECT_EQ(huge.stringLength(3), std::strlen("1.000e+5000"));
    // A null buffer and a zero size are both refused.
    EXPECT_FALSE(MAPM(1).toFixPtString(nullptr, 10, 2));
    EXPECT_FALSE(MAPM(1).toFixPtString(small, 0, 2));
}

}  // namespace
