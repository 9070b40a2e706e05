// Behaviours of the gamma family's entry points that the reference rows
// (tests/data/specfun_gamma.txt, run by the reference runner) do not show.
#include <gtest/gtest.h>

#include "functions/FunctionTestSupport.h"

namespace {

using namespace functest;

class GammaFamilyTest : public FunctionTest {};

TEST_F(GammaFamilyTest, ExactResultsStayExact) {
    EXPECT_EQ(Gamma(Value(5)), Value(Float(24)));
    EXPECT_EQ(Factorial(Value(5)), Value(120));
    EXPECT_EQ(Factorial2(Value(8)), Value(384));
    EXPECT_EQ(Zeta(Value(-2)), Value(Float(0)));
    if (kAP) {
        EXPECT_EQ(Factorial(Value(30)).GetFloat(), F("265252859812191058636308480000000"));
    }
}

// Points where the value is exact: the kernels return it, not a rounding
// of the pieces that cancel there.
TEST_F(GammaFamilyTest, ExactPointsGiveExactValues) {
    struct Case {
        const char* call;
        Value (*function)(Value);
        Value argument;
        const char* expected;
    };
    const Case cases[] = {
        {"lngamma(1)", LnGamma, Value(1), "0"},
        {"lngamma(2)", LnGamma, Value(2), "0"},
        {"lngamma(1.0)", LnGamma, Value(F("1.0")), "0"},
        {"lngamma(2.0)", LnGamma, Value(F("2.0")), "0"},
        {"harmonic(0)", Harmonic, Value(0), "0"},
        {"harmonic(0.0)", Harmonic, Value(F("0.0")), "0"},
        {"harmonic(1)", Harmonic, Value(1), "1"},
        {"harmonic(2)", Harmonic, Value(2), "1.5"},
        {"zeta(-2)", Zeta, Value(-2), "0"},
        {"zeta(-4.0)", Zeta, Value(F("-4.0")), "0"},
        {"zeta(-1000)", Zeta, Value(-1000), "0"},
        {"zeta(0)", Zeta, Value(0), "-0.5"},
        {"gamma(1)", Gamma, Value(1), "1"},
        {"gamma(2.0)", Gamma, Value(F("2.0")), "1"},
        {"erf(0)", Erf, Value(0), "0"},
        {"erfc(0)", Erfc, Value(0), "1"},
        {"ierf(0)", InvErf, Value(0), "0"},
        {"ierfc(1)", InvErfc, Value(1), "0"},
        {"dawson(0)", Dawson, Value(0), "0"},
    };
    for (const Case& c : cases) {
        const Value v = c.function(c.argument);
        ASSERT_TRUE(v.IsReal()) << c.call;
        EXPECT_TRUE(v.GetFloat() == F(c.expected)) << c.call << " gave " << ToDouble(v.GetFloat());
    }
}

TEST_F(GammaFamilyTest, LargeArgumentsAnswerAtOnce) {
    // One Stirling evaluation or closed form however large the argument; no
    // loop per unit of it. (Their values are rows of specfun_gamma.txt.)
    EXPECT_EQ(Catch([] { Gamma(Value(F("1e12"))); }).type, "DomainError");
    EXPECT_EQ(LnGamma(Value(F("1e15"))).GetType(), Value::kReal);
    EXPECT_EQ(Catch([] { Pochhammer(Value(1), Value(F("1e12"))); }).type, "DomainError");
    EXPECT_EQ(Harmonic(Value(static_cast<long long>(4000000000000000000LL))).GetType(), Value::kReal);
    EXPECT_EQ(Zeta(Value(static_cast<long long>(-2000000000))).GetType(), Value::kReal);
}

TEST_F(GammaFamilyTest, TheSmallRealPartBesideTheOriginKeepsItsDigits) {
    // Gamma(iy) = -i/y - Euler's gamma + O(y): at y = 1e-30 the real part is
    // 1e-30 of the modulus, which the reference rows measure the parts by.
    const Value g = Gamma(Complex("0", "1e-30"));
    ASSERT_EQ(g.GetType(), Value::kComplex);
    // Euler's constant (mpmath's euler); the O(y^2) rest lies below 1e-59.
    EXPECT_TRUE(Near(Value(g.m_fRe), F("-0.57721566490153286060651209008240243104215933593992"), Float(0),
                     kAP ? 1e-28 : 1e-13));
}

}  // namespace
