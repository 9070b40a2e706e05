// The complex working number: construction from integers and reals, the
// digit-counted operations on exact decimal cases, and the range checks of
// the scaled exponential and the real power.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "specfun/framework/Complex.h"

namespace {

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::SpecFunctions;
using zeltest::AbsF;
using zeltest::F;
using zeltest::kAP;
using zeltest::ToDouble;

constexpr int kDigits = kDefaultWorkDigits;
// The working digits' last place (the power goes through exp and ln).
constexpr double kTolerance = kAP ? 1e-40 : 2e-15;

class ComplexWorkingNumberTest : public zeltest::CoreTest {};

void ExpectNear(const Complex& got, const char* re, const char* im, const std::string& what) {
    EXPECT_LE(ToDouble(AbsF(got.re - F(re))), kTolerance) << what << " re";
    EXPECT_LE(ToDouble(AbsF(got.im - F(im))), kTolerance) << what << " im";
}

TEST_F(ComplexWorkingNumberTest, IntegersAndRealsConvertWithoutLosingTheirValue) {
    // A real must not be taken for an integer (2.5 is no 2).
    EXPECT_EQ(Complex(2.5).re, F("2.5"));
    const Complex three(3), big(std::int64_t{1} << 40);
    EXPECT_EQ(three.re, Float(3));
    EXPECT_TRUE(IsZeroN(Complex(three.im)));
    EXPECT_EQ(big.re, F("1099511627776"));
    EXPECT_TRUE(IsZeroN(Complex()));
}

TEST_F(ComplexWorkingNumberTest, DigitCountedOperationsOnExactCases) {
    const Complex a(Float(1), Float(2)), b(Float(3), Float(4));
    struct Case {
        std::string what;
        Complex got;
        const char* re;
        const char* im;
    };
    const std::vector<Case> cases = {
        {"(1+2i)/(3+4i)", Div(a, b, kDigits), "0.44", "0.08"},
        {"(1+2i)/(3+4i) by Smith's order", Div(a, Complex(Float(4), Float(3)), kDigits), "0.4", "0.2"},
        {"(1+2i)/2", Div(a, Float(2), kDigits), "0.5", "1"},
        {"(1+2i)(3+4i)", Mul(a, b, kDigits), "-5", "10"},
        {"sqrt(3+4i)", Sqrt(b, kDigits), "2", "1"},
        {"sqrt(-3-4i)", Sqrt(-b, kDigits), "1", "-2"},
        {"sqrt(-4)", Sqrt(Complex(Float(-4)), kDigits), "0", "2"},
        {"(1+2i)^2", Pow(a, Complex(2), kDigits), "-3", "4"},
        {"0^(1+2i)", Pow(Complex(), a, kDigits), "0", "0"},
        {"conj(1+2i)", Conj(a), "1", "-2"},
    };
    for (const Case& c : cases) ExpectNear(c.got, c.re, c.im, c.what);
    EXPECT_EQ(Abs(b, kDigits), Float(5));
    EXPECT_EQ(Magnitude(Complex(F("0.05"), F("-250"))), 2);
}

TEST_F(ComplexWorkingNumberTest, LogarithmAndExponentialAreInverse) {
    const Complex z(F("-1.5"), F("0.25"));
    const Complex back = Exp(Ln(z, kDigits + 4), kDigits);
    EXPECT_LE(ToDouble(AbsF(back.re - z.re)) + ToDouble(AbsF(back.im - z.im)), kAP ? 1e-42 : 1e-15);
    // ln(-1) = i pi on the principal branch.
    const Complex lnMinusOne = Ln(Complex(Float(-1)), kDigits);
    EXPECT_TRUE(IsZeroN(Complex(lnMinusOne.re)));
    EXPECT_LE(ToDouble(AbsF(lnMinusOne.im - PiW(kDigits))), kAP ? 1e-43 : 1e-15);
}

TEST_F(ComplexWorkingNumberTest, ScaledExponentialJudgesTheRangeFirst) {
    // e^x beyond the number's range: no value rather than the number's 0.
    const Float beyond = Float(3 * fmath::kMaxLog10);
    EXPECT_THROW(ScaledExp(Float(1), beyond, kDigits), ResultBeyondRange);
    EXPECT_THROW(ScaledExp(Complex(1), Complex(beyond, Float(1)), kDigits), ResultBeyondRange);
    EXPECT_TRUE(IsZeroN(ScaledExp(Float(1), -beyond, kDigits)));
    // A small factor brings a large exponential back into range.
    const Float x = Float(2.5 * fmath::kMaxLog10);   // e^x = 10^(1.086 kMaxLog10)
    const Float c = Pow(Float(10), Float(-0.5 * fmath::kMaxLog10), kDigits);
    const double expected = 2.5 * fmath::kMaxLog10 / 2.302585092994046 - 0.5 * fmath::kMaxLog10;
    EXPECT_NEAR(DecimalExponent(ScaledExp(c, x, kDigits)), expected, 1.5);
}

// Beside the negative axis each part of z^w keeps its own digits. The
// references are the first-order term: (-x + i eps)^w = x^w e^(+-i pi w)
// (1 - i w eps / x), to a relative eps^2.
TEST_F(ComplexWorkingNumberTest, PowerBesideTheNegativeAxisKeepsEachPart) {
    struct Case {
        const char* what;
        Complex z;
        Float w;
        const char* re;
        const char* im;
    };
    const Case cases[] = {
        {"(-2+1e-250i)^2.5", Complex(Float(-2), F("1e-250")), F("2.5"), "7.07106781186547524400844362104849039285e-250",
         "5.65685424949238019520675489683879231428"},
        {"(-2-1e-250i)^2.5", Complex(Float(-2), F("-1e-250")), F("2.5"), "7.07106781186547524400844362104849039285e-250",
         "-5.65685424949238019520675489683879231428"},
        {"(-3+1e-40i)^-1.5", Complex(Float(-3), F("1e-40")), F("-1.5"), "-9.62250448649376274181914634169929092746e-42",
         "0.192450089729875254836382926833985818549"},
    };
    const double tolerance = kAP ? 1e-38 : 1e-14;
    for (const Case& c : cases) {
        for (const Complex& got : {Pow(c.z, Complex(c.w)), Pow(c.z, Complex(c.w), kDigits)}) {
            EXPECT_LE(ToDouble(AbsF((got.re - F(c.re)) / F(c.re))), tolerance) << c.what << " re";
            EXPECT_LE(ToDouble(AbsF((got.im - F(c.im)) / F(c.im))), tolerance) << c.what << " im";
        }
    }
    // On the axis a half-integral power has an exact zero part.
    const Complex cube = Pow(Complex(Float(-4)), Complex(F("1.5")), kDigits);
    EXPECT_TRUE(IsZeroN(Complex(cube.re)));
    EXPECT_LE(ToDouble(AbsF(cube.im + Float(8))), 8 * tolerance);
}

TEST_F(ComplexWorkingNumberTest, RealPowerKeepsTheSignOfANegativeBase) {
    EXPECT_EQ(Pow(Float(-2), Float(3), kDigits), Float(-8));
    EXPECT_EQ(Pow(Float(-2), Float(4), kDigits), Float(16));
    EXPECT_EQ(Pow(F("1.5"), Float(2), kDigits), F("2.25"));
    // An exponent past the range check takes the exponential path: a
    // negative base keeps its sign for an odd exponent only.
    const double odd = 2 * std::floor(fmath::kMaxLog10 / 2) + 1;
    EXPECT_LT(Pow(F("-1.0001"), Float(odd), kDigits), Float(0));
    EXPECT_GT(Pow(F("-1.0001"), Float(odd + 1), kDigits), Float(0));
}

}  // namespace
