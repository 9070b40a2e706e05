// The wide binary number against exact references (wide_conversion.txt, made
// by gen_wide_conversion.py): binary to decimal correctly rounded, decimal to
// binary within the units of the last bit each row allows, square roots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "TestData.h"
#include "specfun/framework/WideFloat.h"

namespace {

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::SpecFunctions;
using zeltest::kAP;

// Keeps the data lines whose first character is the given kind letter, with the first two
// characters (the letter and the separator after it) cut off. An empty line reads the string's
// terminating null at index 0, so it matches no letter.
std::vector<std::string> Rows(char kind) {
    std::vector<std::string> rows;
    for (const std::string& line : zeltest::DataLines("wide_conversion.txt"))
        if (line[0] == kind) rows.push_back(line.substr(2));
    return rows;
}

// std::stoull throws on text that is not hexadecimal or that exceeds 64 bits, so a malformed row
// ends the test with an exception rather than a wrong number.
std::uint64_t Hex(const std::string& text) { return std::stoull(text, nullptr, 16); }

// Reads three whitespace-separated fields: the high 64 bits in hex, the low 64 bits in hex, then
// the binary exponent. The sign is always positive here.
wide::Wide ReadWide(std::istringstream& in) {
    std::string high, low;
    int e = 0;
    in >> high >> low >> e;
    // The high word is widened to 128 bits before the shift; a 64-bit value shifted by 64 would
    // not keep its bits.
    return wide::Wide{(static_cast<wide::U128>(Hex(high)) << 64) | Hex(low), e, false};
}

// |got - want| in units of want's last bit.
double UnitsApart(const wide::Wide& got, const wide::Wide& want) {
    // The value of a Wide is m·2^(e−127): for 0.1 the mantissa over 2^127 is 1.6 and e is −4,
    // giving 1.6·2^−4. The last bit therefore weighs 2^(e−127), and scaling the difference by
    // 2^(127−e) makes one such bit read as 1.0.
    return std::fabs(std::ldexp(wide::ToDouble(wide::Sub(got, want)), 127 - want.e));
}

TEST(WideFloat, BinaryToDecimalRoundsCorrectly) {
    const std::vector<std::string> rows = Rows('D');
    // More than 300 rows are required, so an empty or truncated data file fails instead of passing
    // with nothing checked.
    ASSERT_GT(rows.size(), 300u);
    for (const std::string& row : rows) {
        std::istringstream in(row);
        int digits = 0;
        std::string sign, list, expected;
        std::int64_t p = 0;
        in >> digits >> sign >> p >> list >> expected;
        std::vector<std::uint64_t> words;
        std::istringstream parts(list);
        for (std::string part; std::getline(parts, part, ',');) words.push_back(Hex(part));
        // Only the sign token "-" makes the number negative; any other token reads as positive.
        const Float got = wide::BinaryToFloat(words.data(), static_cast<int>(words.size()), p, sign == "-", digits);
        if constexpr (kAP) {
            EXPECT_EQ(got, FromText(expected.c_str())) << row << "\n got " << fmath::ToDouble(got);
        } else {
            // The double of the top 128 bits (the digits asked are the
            // double's own), where the double reaches.
            const double want = std::strtod(expected.c_str(), nullptr);
            // Only rows asking at least 17 digits, with an expected value well inside the double's
            // range, are compared, to a relative 1e-15; other rows go unchecked in this build.
            if (digits >= 17 && std::fabs(want) > 1e-300 && std::fabs(want) < 1e300) {
                EXPECT_NEAR(fmath::ToDouble(got) / want, 1.0, 1e-15) << row;
            }
        }
    }
}

TEST(WideFloat, WideToDecimalIsTheSameRoad) {
    // 0.1 rounded to 128 bits is just above 0.1: 42 digits show it, 20 do not.
    const wide::Wide tenth{(static_cast<wide::U128>(0xccccccccccccccccull) << 64) | 0xcccccccccccccccdull, -4, false};
    // At 20 digits the excess over 0.1 (about 7.3e-41) rounds away; at 42 digits it shows. The
    // double build checks only the 20-digit case, against the double nearest 0.1.
    if constexpr (kAP) {
        EXPECT_EQ(wide::ToFloat(tenth, 20), FromText("0.1"));
        EXPECT_EQ(wide::ToFloat(tenth, 42), FromText("0.100000000000000000000000000000000000000073"));
        EXPECT_EQ(wide::ToFloat(wide::Neg(tenth), 3), FromText("-0.1"));
    } else {
        EXPECT_EQ(wide::ToFloat(tenth, 20), 0.1);
    }
    // A default Wide is zero and must convert to exactly zero.
    EXPECT_EQ(wide::ToFloat(wide::Wide{}, 38), Float(0));
}

TEST(WideFloat, DecimalToBinaryLandsWithinItsUnits) {
    // The rest of this test needs exact decimal input, so it runs only in the arbitrary-precision
    // build.
    if constexpr (!kAP) GTEST_SKIP() << "the double build converts the double itself";
    const std::vector<std::string> rows = Rows('B');
    ASSERT_GT(rows.size(), 300u);
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::string text;
        in >> text;
        // The reference Wide follows the decimal text in the row, and the allowed units come last.
        const wide::Wide want = ReadWide(in);
        double allowed = 0;
        in >> allowed;
        wide::Wide got;
        // ASSERT stops the row loop on the first refused conversion, since got would then hold
        // nothing to compare.
        ASSERT_TRUE(wide::FromFloat(FromText(text.c_str()), got)) << row;
        EXPECT_EQ(got.neg, text[0] == '-') << row;
        // The sign is checked on its own and then cleared, because the reference is read as
        // positive and Sub must compare magnitudes only.
        got.neg = false;
        // An allowance of 0 demands the identical mantissa and exponent; otherwise the distance is
        // measured in units of the reference's last bit.
        if (allowed == 0) {
            EXPECT_TRUE(got.m == want.m && got.e == want.e) << row;
        } else {
            EXPECT_LE(UnitsApart(got, want), allowed) << row;
        }
    }
}

TEST(WideFloat, DecimalsBeyondThePowersAreRefused) {
    if constexpr (!kAP) GTEST_SKIP() << "the double build converts the double itself";
    wide::Wide out;
    EXPECT_TRUE(wide::FromFloat(FromText("0"), out));
    EXPECT_TRUE(wide::IsZero(out));
    // 1e1000 is accepted while 1e1100 and its reciprocal are refused with false, so the limit lies
    // between these exponents in both directions.
    EXPECT_TRUE(wide::FromFloat(FromText("1e1000"), out));
    EXPECT_FALSE(wide::FromFloat(FromText("1e1100"), out));
    EXPECT_FALSE(wide::FromFloat(FromText("1e-1100"), out));
}

TEST(WideFloat, SquareRootsWithinTwoUnits) {
    const std::vector<std::string> rows = Rows('S');
    ASSERT_GT(rows.size(), 200u);
    for (const std::string& row : rows) {
        std::istringstream in(row);
        const wide::Wide x = ReadWide(in);
        const wide::Wide want = ReadWide(in);
        // Each square root must lie within 2 units of the last of the reference's 128 bits.
        EXPECT_LE(UnitsApart(wide::Sqrt(x), want), 2.0) << row;
    }
}

}  // namespace
