// The running sum's window: exact sums rounded once, digits dropped only far
// below the sum's own lead (also after its lead cancels), the window moving
// up as the sum grows, and quotients of integers to their guard digits.
#include "MAPMRunningSum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using APCore::MAPM;
using APCore::MAPMRunningSum;

namespace {

constexpr int kAllDigits = -1;

MAPM SumOf(const std::vector<const char*>& terms, int places = kAllDigits) {
    MAPMRunningSum sum;
    for (const char* t : terms) EXPECT_TRUE(sum.add(MAPM(t))) << t;
    return sum.value(places);
}

TEST(MAPMRunningSum, AddsExactlyAndDropsOnlyFarBelowTheLead) {
    struct Case { std::vector<const char*> terms; const char* sum; };
    const Case cases[] = {
        {{}, "0"},
        {{"0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}, "1"},
        {{"1", "-3", "1.5"}, "-0.5"},
        {{"123456789.123456789", "-123456789.123456789"}, "0"},
        {{"-99999999.99999999", "-0.00000001"}, "-100000000"},
        // 130 digits below the lead are kept, 150 below are dropped
        {{"1e50", "1e-80"}, "100000000000000000000000000000000000000000000000000."
                            "00000000000000000000000000000000000000000000000000000000000000000000000000000001"},
        {{"1e50", "1e-100"}, "1e50"},
        {{"-1e50", "-1e-100"}, "-1e50"},
        // the lead cancelled first: nothing of the small term is lost
        {{"1e50", "-1e50", "1e-100", "3e-160"}, "1.000000000000000000000000000000000000000000000000000000000003e-100"},
        {{"1e50", "1e-100", "-1e50"}, "0"},
        // growing: the window moves up and keeps the digits near the new lead
        {{"1", "1e30", "1e60", "1e90"}, "1000000000000000000000000000001000000000000000000000000000001000000000000000000000000000001"},
        {{"7e-30", "5e200", "-5e200"}, "0"},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const char* t : c.terms) text += std::string(t) + " ";
        EXPECT_EQ(SumOf(c.terms), MAPM(c.sum)) << text;
    }
}

TEST(MAPMRunningSum, RoundsOnceWhenRead) {
    // Five times 0.14 at one digit: 0.7, where rounding every partial sum
    // to one digit would give 0.3, 0.4, 0.5, 0.6.
    MAPMRunningSum sum;
    for (int i = 0; i < 5; ++i) sum.add(MAPM("0.14"));
    EXPECT_EQ(sum.value(0), MAPM("0.7"));
    EXPECT_EQ(sum.value(kAllDigits), MAPM("0.7"));   // reading keeps the sum
    MAPMRunningSum halves;
    halves.add(MAPM("0.125"));
    halves.add(MAPM("0.125"));
    halves.add(MAPM("-0.5"));
    EXPECT_EQ(halves.value(0), MAPM("-0.3"));   // -0.25: halves away from zero
}

TEST(MAPMRunningSum, CarriesIntoANewLeadingLimb) {
    MAPMRunningSum sum;
    for (int i = 0; i < 1000; ++i) sum.add(MAPM("99999999.5"));
    EXPECT_EQ(sum.value(kAllDigits), MAPM("99999999500"));
    MAPMRunningSum negative;
    for (int i = 0; i < 1000; ++i) negative.add(MAPM("-99999999.5"));
    negative.add(MAPM("1e-20"));
    EXPECT_EQ(negative.value(kAllDigits), MAPM("-99999999499.99999999999999999999"));
}

TEST(MAPMRunningSum, RefusesTermsBeyondItsExponentRange) {
    MAPMRunningSum sum;
    sum.add(MAPM(2));
    EXPECT_FALSE(sum.add(MAPM("1e1500000000")));
    EXPECT_FALSE(sum.add(MAPM("1e-1500000000")));
    EXPECT_TRUE(sum.add(MAPM("1e-900000000")));
    EXPECT_EQ(sum.value(10), MAPM(2));
}

// a / b against the division at 80 places: 49 digits or more, truncated.
TEST(MAPMRunningSum, AddsQuotientsToTheirGuardDigits) {
    struct Case { std::uint64_t a, bHigh, bLow; bool negative; const char* b; };
    const Case cases[] = {
        {1, 0, 3, false, "3"},
        {22, 0, 7, true, "7"},
        {9223372036854775808u, 0, 3, false, "3"},                   // an integer part of three limbs
        {1, 0, 10000000000000000000u, false, "10000000000000000000"}, // leading zero words
        {1, 0, 4, false, "4"},                                       // exact
        {5, 1, 0, false, "18446744073709551616"},                    // 2^64
        {1, 0x1000000000000000u, 12345, true, "21267647932558653966460912964485525561"},   // near 2^124
    };
    for (const Case& c : cases) {
        MAPMRunningSum sum;
        sum.addQuotient(c.a, c.bHigh, c.bLow, c.negative);
        const MAPM got = sum.value(kAllDigits);
        MAPM exact = MAPM(static_cast<unsigned long long>(c.a)).divide(MAPM(c.b), 80);
        if (c.negative) exact = -exact;
        const MAPM error = (got - exact).abs();
        EXPECT_TRUE(error <= exact.abs() * MAPM("1e-48")) << c.a << " / " << c.b << ": " << got.toString(-1);
        EXPECT_TRUE(got.abs() <= exact.abs()) << c.a << " / " << c.b;
    }
    MAPMRunningSum quarter;
    quarter.addQuotient(1, 0, 4, false);
    EXPECT_EQ(quarter.value(kAllDigits), MAPM("0.25"));
    MAPMRunningSum none;
    none.addQuotient(0, 0, 5, true);
    EXPECT_TRUE(none.value(kAllDigits).isZero());
}

// Quotients far below the sum are computed only down to the window.
TEST(MAPMRunningSum, QuotientsBelowTheWindowAddNothing) {
    MAPMRunningSum sum;
    sum.add(MAPM("1e200"));
    sum.addQuotient(1, 0, 3, false);
    EXPECT_EQ(sum.value(kAllDigits), MAPM("1e200"));
}

}  // namespace
