// int of an oscillation times a decaying factor over long and infinite
// ranges (both directions, phases, powers of x), and of slowly decaying
// tails: right to every digit shown, in the double build right or
// refused; an oscillation whose factor does not decay, and a tail that
// decays too slowly, have no integral and are refused.
#include <gtest/gtest.h>

#include <string>

#include "IntegralTestSupport.h"

using namespace ZEL_CORE_NS;
using inttest::ExpectRight;
using inttest::kRefused;
using inttest::Outcome;

namespace {

class IntegralFarRange : public zeltest::CoreTest {};

// Each row of a reference table right, or refused in the double build
// (where a tail's samples reach the end of a double's range, with that
// error).
void ExpectTableRight(const char* table) {
    for (const std::string& line : zeltest::DataLines(table)) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 4u) << line;
        const std::string text = "int(" + f[0] + ", " + f[1] + ", " + f[2] + ")";
        Value v;
        const std::string error = Outcome(text, v);
        if (!zeltest::kAP && (error == kRefused || error.find("beyond the range") != std::string::npos)) continue;
        ASSERT_EQ(error, "") << text;
        ExpectRight(text, v, zeltest::F(f[3]));
    }
}

TEST_F(IntegralFarRange, OscillationTimesDecayOverLongAndInfiniteRanges) {
    ExpectTableRight("num_integral_oscillating.txt");
}

TEST_F(IntegralFarRange, SlowlyDecayingTails) { ExpectTableRight("num_integral_tails.txt"); }

TEST_F(IntegralFarRange, WithoutDecayThereIsNoIntegral) {
    // (the half periods' series would give an Abel sum for the first two;
    // over the logarithm the last is 1/u, which no rule may sum)
    for (const char* text :
         {"int(sin(x)*(1+1/x), 1, inf)", "int(cos(2*x)*(2+e^(-x)), 0, inf)", "int(1/(x*ln(x)), e, inf)"}) {
        Value v;
        // (refused by the integral, or by sin or cos at a sample past their reach)
        EXPECT_NE(Outcome(text, v).find(": the function cannot be evaluated."), std::string::npos) << text;
    }
}

}  // namespace
