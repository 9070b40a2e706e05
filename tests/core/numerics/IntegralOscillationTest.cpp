// int of an oscillation times a decaying factor over long and infinite
// ranges (both directions, phases, powers of x): right to every digit
// shown, in the double build right or refused; an oscillation whose factor
// does not decay has no integral to infinity and is refused.
#include <gtest/gtest.h>

#include <string>

#include "IntegralTestSupport.h"

using namespace ZEL_CORE_NS;
using inttest::ExpectRight;
using inttest::kRefused;
using inttest::Outcome;

namespace {

class IntegralOscillation : public zeltest::CoreTest {};

TEST_F(IntegralOscillation, OscillationTimesDecayOverLongAndInfiniteRanges) {
    for (const std::string& line : zeltest::DataLines("num_integral_oscillating.txt")) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 4u) << line;
        const std::string text = "int(" + f[0] + ", " + f[1] + ", " + f[2] + ")";
        Value v;
        const std::string error = Outcome(text, v);
        if (!zeltest::kAP && error == kRefused) continue;
        ASSERT_EQ(error, "") << text;
        ExpectRight(text, v, zeltest::F(f[3]));
    }
}

TEST_F(IntegralOscillation, AnOscillationWithoutDecayHasNoIntegralToInfinity) {
    // (a sum of the half periods' series would give an Abel sum here)
    for (const char* text : {"int(sin(x)*(1+1/x), 1, inf)", "int(cos(2*x)*(2+e^(-x)), 0, inf)"}) {
        Value v;
        EXPECT_EQ(Outcome(text, v), kRefused) << text;
    }
}

}  // namespace
