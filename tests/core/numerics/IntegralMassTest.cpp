// int over ranges whose mass sits in a small part (peaks and kinks far from
// the ends and from 0, sums of them), over many periods, and over ranges at
// the end of the number's range: right to every digit shown, or refused; never a value
// the samples merely suggest, never the number library's warning.
#include <gtest/gtest.h>

#include <string>

#include "IntegralTestSupport.h"
#include "NumTestSupport.h"
#include "TestData.h"
#include "expressions/ExpressionItem.h"

using namespace ZEL_CORE_NS;
using zeltest::F;
using inttest::ExpectRight;
using inttest::kRefused;
using inttest::Outcome;

namespace {

class IntegralMass : public zeltest::CoreTest {};

TEST_F(IntegralMass, PeaksAndKinksAnywhereInLongRangesAreFound) {
    for (const std::string& line : zeltest::DataLines("num_integral_mass.txt")) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 4u) << line;
        if (!zeltest::kAP && f[2].size() > 6 && f[2].find("e2000000000") != std::string::npos) continue;
        const std::string text = "int(" + f[0] + ", " + f[1] + ", " + f[2] + ")";
        testing::internal::CaptureStderr();
        Value v;
        const std::string error = Outcome(text, v);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << text;
        // the double build may refuse where its 16 digits are not proven
        if (!zeltest::kAP && error == kRefused) continue;
        ASSERT_EQ(error, "") << text;
        ExpectRight(text, v, F(f[3]));
    }
}

// sin, cos and tan of one linear argument over thousands of periods: right
// to every digit shown (in the double build, or refused).
TEST_F(IntegralMass, PeriodicIntegrandsOverManyPeriods) {
    for (const std::string& line : zeltest::DataLines("num_integral_periodic.txt")) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 4u) << line;
        const std::string text = "int(" + f[0] + ", " + f[1] + ", " + f[2] + ")";
        Value v;
        const std::string error = Outcome(text, v);
        if (!zeltest::kAP && error == kRefused) continue;
        ASSERT_EQ(error, "") << text;
        ExpectRight(text, v, F(f[3]));
    }
}

// A range at the end of the number's: the integral beyond it, or a sum
// of samples that would overflow, is refused; what lies inside is right.
TEST_F(IntegralMass, RangesAtTheEndOfTheNumbersAreRightOrRefused) {
    if (!zeltest::kAP) GTEST_SKIP() << "bounds beyond a double's range";
    const struct {
        const char* text;
        const char* value;   // nullptr: refused
        bool mayRefuse;
    } cases[] = {
        {"int(x, -9e1000000000, 9e1000000000)", "0", true},
        {"int(x, 0, 9e1000000000)", nullptr, false},
        {"int(x^2, 0, 3e700000000)", nullptr, false},
        // ln(9e2000000000)
        {"int(1/x, 1, 9e2000000000)", "4605170188.2001822136474303839213", true},
        {"int(e^(-x), 0, 9e2000000000)", "1", false},
        {"int(e^(-x^2), -9e900000000, 9e900000000)", "1.772453850905516027298167483341145182798", false},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        Value v;
        const std::string error = Outcome(c.text, v);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.text;
        if (c.value == nullptr || (c.mayRefuse && error == kRefused)) {
            EXPECT_EQ(error, kRefused) << c.text;
            continue;
        }
        ASSERT_EQ(error, "") << c.text;
        const Float got = v.GetType() == Value::kInteger ? Float(v.GetInt()) : v.m_fValue;
        EXPECT_LE(numtest::RelativeError(got, F(c.value)), 1e-25) << c.text << " gives " << numtest::ToText(got);
    }
}

}  // namespace
