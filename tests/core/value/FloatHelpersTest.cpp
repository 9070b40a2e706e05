// The shared helpers on Float and Value.
#include "ValueTestSupport.h"

#include <cstdint>

namespace zeltest {
namespace {

using FloatHelpers = CoreTest;

TEST_F(FloatHelpers, FloatTests) {
    // The columns give, in order, the expected results of IsInteger, IsEven, IsOdd,
    // IsNegativeInteger, IsNonPositiveInteger and IsPositiveInteger.
    struct { const char* x; bool integer, even, odd, negInt, nonPosInt, posInt; } cases[] = {
        {"0", true, true, false, false, true, false},
        {"-3", true, false, true, true, true, false},
        {"-2.5", false, false, false, false, false, false},
        {"4", true, true, false, false, false, true},
        {"4294967297", true, false, true, false, false, true},        // beyond 2^32
        {"9007199254740992", true, true, false, false, false, true},   // 2^53
        {"0.5", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Every case is exactly representable as a double, so both builds expect the same flags.
        // 4294967297 checks parity above 32 bits, and 2^53 checks it at the last integer a double
        // holds with all its neighbours.
        const Float x = F(c.x);
        EXPECT_EQ(IsInteger(x), c.integer);
        EXPECT_EQ(IsEven(x), c.even);
        EXPECT_EQ(IsOdd(x), c.odd);
        EXPECT_EQ(IsNegativeInteger(x), c.negInt);
        EXPECT_EQ(IsNonPositiveInteger(x), c.nonPosInt);
        EXPECT_EQ(IsPositiveInteger(x), c.posInt);
    }
    EXPECT_TRUE(IsZero(Float(0)));
    EXPECT_TRUE(IsPositive(Float(1)));
    EXPECT_TRUE(IsNegative(Float(-1)));
    // Zero counts as both positive-or-zero and negative-or-zero, and its FloatSign is 0 rather
    // than ±1.
    EXPECT_TRUE(IsPositiveOrZero(Float(0)));
    EXPECT_TRUE(IsNegativeOrZero(Float(0)));
    EXPECT_EQ(FloatSign(Float(-7)), Float(-1));
    EXPECT_EQ(FloatSign(Float(0)), Float(0));
}

// A complex value whose imaginary part is zero is judged by its real part (−3 converted to complex
// is a non-positive integer). A vector is neither an integer nor zero, even when empty.
TEST_F(FloatHelpers, ValueTests) {
    EXPECT_TRUE(IsNonPositiveInteger(Value(0)));
    EXPECT_TRUE(IsNonPositiveInteger(Value(-3)));
    EXPECT_FALSE(IsNonPositiveInteger(Value(-2.5)));
    EXPECT_TRUE(IsNonPositiveInteger(Value(-3.0).Convert(Value::kComplex)));
    EXPECT_FALSE(IsNonPositiveInteger(Complex(-3, 1)));
    EXPECT_FALSE(IsInteger(Vector({1})));
    EXPECT_TRUE(IsInteger(Value(5)));
    EXPECT_TRUE(IsPositiveInteger(Value(2.0)));
    EXPECT_TRUE(IsNegativeInteger(Value(-1)));
    EXPECT_TRUE(IsZero(Value(0).Convert(Value::kComplex)));
    EXPECT_FALSE(IsZero(Vector({})));
}

TEST_F(FloatHelpers, Factorials) {
    EXPECT_EQ(FloatFactorial(12), Float(479001600));
    // 13! no longer fits 32 bits and 20! is the last factorial within a signed 64-bit integer, so
    // these are passed as long long.
    EXPECT_EQ(FloatFactorial(13), Float(6227020800LL));
    EXPECT_EQ(FloatFactorial(20), Float(2432902008176640000LL));
    EXPECT_EQ(FloatFactorial(0), Float(1));
    // Arguments at or below zero give 1.
    EXPECT_EQ(FloatFactorial(-5), Float(1));
    if (kAP) {
        EXPECT_EQ(FloatFactorial(25), F("15511210043330985984000000"));
    }
    // A non-integer argument multiplies its terms down by ones while they stay above 1:
    // 3.5·2.5·1.5 = 13.125. For 0.5 no term qualifies, so the result is the empty product 1.
    EXPECT_EQ(FloatFactorial(F("3.5")), F("13.125"));
    EXPECT_EQ(FloatFactorial(F("0.5")), Float(1));
    EXPECT_THROW(FloatFactorial(kMaxFactorialArgument + 1), CannotBeEvaluatedError);
    EXPECT_THROW(FloatFactorial(F("1e30")), CannotBeEvaluatedError);
    // With the cancel switch on, a large factorial polls the host and throws EvaluatingCancelled
    // instead of finishing.
    host.cancelled = true;
    EXPECT_THROW(FloatFactorial(5000), EvaluatingCancelled);
}

TEST_F(FloatHelpers, IntegerPowers) {
    EXPECT_EQ(FloatIntPower(Float(2), -3), F("0.125"));
    // 0^0 is taken as 1.
    EXPECT_EQ(FloatIntPower(Float(0), 0), Float(1));
    EXPECT_EQ(FloatIntPower(Float(7), 0), Float(1));
    EXPECT_EQ(FloatIntPower(Float(3), 5), Float(243));
    // 2^-2147483648 by squaring, in a handful of steps.
    const Float tiny = FloatIntPower(F("1.0000001"), INT32_MIN);
    // INT32_MIN has no positive int counterpart. With base 1.0000001 the power is about e^−214.7,
    // roughly 10^−93, which must come out positive.
    EXPECT_TRUE(IsPositive(tiny));
    if (kAP) {
        // 1.1^100 rounded at each step to 101 digits agrees with mpmath to 99 digits.
        const Value p(FloatIntPower(F("1.1"), 100));
        EXPECT_EQ(Text(p, 40, Value::fmFixed), "13780.6123398222701841183371720896367762643312");
    }
}

// The logarithm refuses zero and negative arguments; special points give exact results.
TEST_F(FloatHelpers, ElementaryFunctions) {
    EXPECT_THROW(FloatLn(Float(0)), CannotBeEvaluatedError);
    EXPECT_THROW(FloatLn(Float(-1)), CannotBeEvaluatedError);
    EXPECT_EQ(FloatLn(Float(1)), Float(0));
    EXPECT_EQ(FloatSqrt(Float(16)), Float(4));
    EXPECT_EQ(FloatExp(Float(0)), Float(1));
    EXPECT_EQ(FloatPow(Float(2), Float(10)), Float(1024));
    Float x = F("2.5");
    RoundToPrecision(x);
    // RoundToPrecision leaves a value already within precision unchanged.
    EXPECT_EQ(x, F("2.5"));
}

TEST_F(FloatHelpers, ModulusRealPartAndKindTests) {
    // This value is −(2^53)−1. Its modulus 2^53+1 is exact in the arbitrary-precision build, but
    // as a double it rounds to 2^53.
    const Value bigNegative(-(INT64_C(1) << 53) - 1);
    if (kAP) {
        EXPECT_EQ(Modulus(bigNegative), F("9007199254740993"));
    } else {
        EXPECT_EQ(Modulus(bigNegative), 9007199254740992.0);
    }
    // The modulus of INT64_MIN is 2^63, one more than any int64 holds, so it comes back as a
    // Float.
    EXPECT_EQ(Modulus(Value(INT64_MIN)), kAP ? F("9223372036854775808") : 9223372036854775808.0);
    EXPECT_EQ(Modulus(Complex(3, -4)), Float(5));
    EXPECT_THROW(Modulus(Vector({})), Error);
    EXPECT_EQ(RealPart(Complex(1.5, 2)), F("1.5"));
    // RealPart accepts complex values only; an integer is refused.
    EXPECT_THROW(RealPart(Value(1)), Error);

    EXPECT_TRUE(ContainsComplex(Vector({1, Complex(2, 1), Vector({3})})));
    // The scan goes left to right and stops at the first complex or nested vector. It returns true
    // when it meets a complex first and throws when it meets a nested vector first.
    EXPECT_THROW(ContainsComplex(Vector({1, Vector({3}), Complex(2, 1)})), Error);
    EXPECT_TRUE(ContainsComplex(Value(1).Convert(Value::kComplex)));
    EXPECT_FALSE(ContainsComplex(Value(1.5)));

    EXPECT_TRUE(AnyNotReal(Value(1), Complex(0, 1)));
    EXPECT_TRUE(AnyNotReal(Value(1), Value(2), Vector({})));
    // A complex with zero imaginary part counts as real here, as do integers and reals.
    EXPECT_FALSE(AnyNotReal(Value(1), Value(2), Value(3.5), Value(2).Convert(Value::kComplex)));
    EXPECT_TRUE(AllReal(Value(1), Value(2.5), Value(0)));

    Value a(1), b(2.5), c(3);
    EXPECT_THROW(CastAll(a, b, c, Value::kInteger), CastError);
    // b cannot become an integer, so CastAll throws there and c keeps its integer kind.
    EXPECT_EQ(c.GetType(), Value::kInteger);   // the first failure stops the rest
    CastAll(a, b, c, Value::kReal);
    EXPECT_EQ(c.GetType(), Value::kReal);
}

TEST_F(FloatHelpers, VectorsOfArguments) {
    // ValueVector and FloatVector are built directly from their argument lists and index in that
    // order.
    const ValueVector one(Value(1));
    const ValueVector two(Value(1), Complex(0, 1));
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(two[1], Complex(0, 1));
    const FloatVector f(Float(2), Float(3));
    EXPECT_EQ(f[0], Float(2));
    EXPECT_EQ(f[1], Float(3));
}

}  // namespace
}  // namespace zeltest
