// Behaviours the reference tables do not show: the kinds of extrema, the
// power of a vector to 0, large but finite results, and arguments that are
// left as they were.
#include <cmath>

#include "FunctionTestSupport.h"

namespace functest {
namespace {

Value Vector(std::initializer_list<Value> items) {
    Value v;
    v.SetType(Value::kVector);
    for (const Value& item : items) v.GetVector().push_back(item);
    return v;
}

using BehaviourTest = FunctionTest;

TEST_F(BehaviourTest, ExtremaKeepTheKindOfTheItem) {
    struct Case {
        const char* text;
        Value result;
        unsigned long kind;
        const char* expected;
    };
    const Case cases[] = {
        {"min{3,1,2}", Min(Vector({Integer(3), Integer(1), Integer(2)})), Value::kInteger, "1"},
        {"min{3,{0,5}}", Min(Vector({Integer(3), Vector({Integer(0), Integer(5)})})), Value::kInteger, "0"},
        {"min 7", Min(Integer(7)), Value::kInteger, "7"},
        {"min{2,2.0}", Min(Vector({Integer(2), Real("2")})), Value::kInteger, "2"},
        {"max{1,2.5,2}", Max(Vector({Integer(1), Real("2.5"), Integer(2)})), Value::kReal, "2.5"},
        {"max{-1,{-7,{4.25}},3}", Max(Vector({Integer(-1), Vector({Integer(-7), Vector({Real("4.25")})}), Integer(3)})),
         Value::kReal, "4.25"},
        {"max{2.0,2}", Max(Vector({Real("2"), Integer(2)})), Value::kReal, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.result.GetType(), c.kind);
        EXPECT_TRUE(Near(c.result, F(c.expected), Float(0), 0));
    }
}

TEST_F(BehaviourTest, AVectorToThePowerZeroIsOne) {
    const Value one = Power(Vector({Integer(1), Integer(2)}), Integer(0));
    EXPECT_EQ(one.GetType(), Value::kInteger);
    EXPECT_EQ(one.GetInt(), 1);
}

TEST_F(BehaviourTest, TangentOf90DegreesIsLargeButFinite) {
    host.angleUnit = 1;
    const Value t = Tan(Integer(90));
    ASSERT_EQ(t.GetType(), Value::kReal);
    EXPECT_GT(std::fabs(ToDouble(t.m_fValue)), 1e15);
}

// In the MAPM build the guard digits of the angle conversion leave exact
// values exact after the rounding to 101 digits.
TEST_F(BehaviourTest, ExactValuesInDegreesAndGrads) {
    if (!kAP) GTEST_SKIP() << "doubles round sin 30 degrees below 0.5";
    host.angleUnit = 1;
    EXPECT_TRUE(Sin(Integer(30)) == Real("0.5"));
    EXPECT_TRUE(Cos(Integer(60)) == Real("0.5"));
    EXPECT_TRUE(Tan(Integer(45)) == Real("1"));
    host.angleUnit = 2;
    EXPECT_TRUE(Sin(Integer(100)) == Real("1"));
}

TEST_F(BehaviourTest, ReciprocalHyperbolicFunctionsVanishFarOut) {
    const Value sech = SecH(Real("1e10"));
    const Value csch = CscH(Real("-1e10"));
    EXPECT_TRUE(Near(sech, Float(0), Float(0), 0));
    EXPECT_TRUE(Near(csch, Float(0), Float(0), 0));
    EXPECT_TRUE(Near(CtgH(Real("1e10")), Float(1), Float(0), 0));
    EXPECT_TRUE(Near(Exp(Real("-1e10")), Float(0), Float(0), 0));
}

TEST_F(BehaviourTest, PowerByFloatIsThePowerOfTheReal) {
    const Value root2 = PowerByFloat(Integer(2), F("0.5"));
    EXPECT_TRUE(MatchesReference(root2, "r:1.4142135623730950488016887242096980785696718753769"));
}

TEST_F(BehaviourTest, ArgumentsAreNotChanged) {
    const Value x = Complex("1", "2");
    const Value n = Integer(3);
    Power(x, n);
    Sin(x);
    Root(Real("8"), n);
    EXPECT_EQ(x.GetType(), Value::kComplex);
    EXPECT_TRUE(Near(x, Float(1), Float(2), 0));
    EXPECT_EQ(n.GetInt(), 3);
}

// Large factorials come from the gamma function at once: there is no long
// product to wait for (or to cancel). Their values: specfun_gamma.txt.
TEST_F(BehaviourTest, LargeFactorialsAnswerAtOnce) {
    if (!kAP) GTEST_SKIP() << "doubles overflow beyond 170!";
    Factorial(Integer(2000));   // fills the Bernoulli cache (whose filling polls)
    host.cancelled = true;
    const Value big = Factorial(Integer(50000));
    EXPECT_EQ(big.GetType(), Value::kReal);
    const Value odd = Factorial2(Integer(99999));
    EXPECT_EQ(odd.GetType(), Value::kReal);
}

// A long power of an integer base takes a few dozen squarings, and its
// decimal exponent is checked before MAPM could overflow.
TEST_F(BehaviourTest, HugeIntegerExponents) {
    EXPECT_TRUE(Near(Power(Integer(1), Integer(INT64_MAX)), Float(1), Float(0), 0));
    const Value minusOne = Power(Integer(-1), Integer(INT64_MAX));
    EXPECT_EQ(minusOne.GetType(), Value::kInteger);
    EXPECT_EQ(minusOne.GetInt(), -1);
    EXPECT_TRUE(Near(Power(Real("-1"), Integer(INT64_MAX - 1)), Float(1), Float(0), 0));
    EXPECT_TRUE(Near(Power(Real("0.5"), Integer(100000000000LL)), Float(0), Float(0), 0));
    const Value unit = Power(Complex("0.6", "0.8"), Integer(4000000000LL));
    EXPECT_TRUE(Near(Abs(unit), Float(1), Float(0), kAP ? 1e-80 : 1e-6));
}

}  // namespace
}  // namespace functest
