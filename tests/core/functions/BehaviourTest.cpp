// Behaviours the reference tables do not show: the kinds of extrema, the
// power of a vector to 0, exact right angles, large but finite results, and
// arguments that are left as they were.
#include <cmath>
#include <string>

#include "FunctionTestSupport.h"

namespace functest {
namespace {

// Builds a kVector Value by appending each item in order; calling it inside its own list gives the
// nested vectors of the min and max cases.
Value Vector(std::initializer_list<Value> items) {
    Value v;
    v.SetType(Value::kVector);
    for (const Value& item : items) v.GetVector().push_back(item);
    return v;
}

using BehaviourTest = FunctionTest;

// The extremum is found through nested vectors ({3,{0,5}} gives 0, and 4.25 two levels down wins
// max). The result keeps the kind of the item chosen, not a common kind. On a tie the item written
// first decides: min{2,2.0} stays an integer, max{2.0,2} stays a real.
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

// A vector raised to the integer 0 gives the scalar integer 1, not a vector of ones.
TEST_F(BehaviourTest, AVectorToThePowerZeroIsOne) {
    const Value one = Power(Vector({Integer(1), Integer(2)}), Integer(0));
    EXPECT_EQ(one.GetType(), Value::kInteger);
    EXPECT_EQ(one.GetInt(), 1);
}

// Right angles in degrees and grads are exact: 0, +-1, the pole's error; the
// inverses give whole angles. kPole marks the function's error.
constexpr const char* kPole = "pole";

// A case reads the function through a pointer so that one loop can cover all of them. unit is
// written into host.angleUnit before each call. expected is either a decimal text or the kPole
// pointer itself.
struct AngleCase {
    int unit;   // 1 degrees, 2 grads
    const char* call;
    Value (*function)(Value);
    Value argument;
    const char* expected;
};

// 36000000000090 degrees is 100000000000 full turns plus 90, so its sine must come out as exactly
// 1, just like sin 90.
TEST_F(BehaviourTest, RightAnglesInDegreesAndGradsAreExact) {
    const AngleCase cases[] = {
        {1, "sin 180", Sin, Integer(180), "0"},
        {1, "sin 360", Sin, Integer(360), "0"},
        {1, "sin -180.0", Sin, Real("-180"), "0"},
        {1, "sin 90", Sin, Integer(90), "1"},
        {1, "sin 270", Sin, Integer(270), "-1"},
        {1, "sin -90", Sin, Integer(-90), "-1"},
        {1, "sin 36000000000090", Sin, Integer(36000000000090LL), "1"},
        {1, "cos 90", Cos, Integer(90), "0"},
        {1, "cos 180", Cos, Integer(180), "-1"},
        {1, "cos -270", Cos, Integer(-270), "0"},
        {1, "cos 720", Cos, Integer(720), "1"},
        {1, "tan 180", Tan, Integer(180), "0"},
        {1, "tan 90", Tan, Integer(90), kPole},
        {1, "tan -270", Tan, Integer(-270), kPole},
        {1, "ctg 90", Ctg, Integer(90), "0"},
        {1, "ctg 180", Ctg, Integer(180), kPole},
        {1, "sec 180", Sec, Integer(180), "-1"},
        {1, "sec 90", Sec, Integer(90), kPole},
        {1, "csc 270", Csc, Integer(270), "-1"},
        {1, "csc 360", Csc, Integer(360), kPole},
        {2, "sin 200", Sin, Integer(200), "0"},
        {2, "sin 300", Sin, Integer(300), "-1"},
        {2, "cos 100", Cos, Integer(100), "0"},
        {2, "cos 400", Cos, Integer(400), "1"},
        {2, "tan 100", Tan, Integer(100), kPole},
        {1, "asin 1", ASin, Integer(1), "90"},
        {1, "asin -1", ASin, Integer(-1), "-90"},
        {1, "asin 0.5", ASin, Real("0.5"), "30"},
        {1, "acos 0", ACos, Integer(0), "90"},
        {1, "acos -0.5", ACos, Real("-0.5"), "120"},
        {1, "acos -1", ACos, Integer(-1), "180"},
        {1, "atan 1", ATan, Integer(1), "45"},
        {1, "atan -1", ATan, Integer(-1), "-45"},
        {1, "actg 0", ACtg, Integer(0), "90"},
        {1, "actg -1", ACtg, Integer(-1), "-45"},
        {1, "asec -1", ASec, Integer(-1), "180"},
        {1, "asec -2", ASec, Integer(-2), "120"},
        {1, "acsc -2", ACsc, Integer(-2), "-30"},
        {2, "asin 1", ASin, Integer(1), "100"},
        {2, "acos -1", ACos, Integer(-1), "200"},
        {2, "atan 1", ATan, Integer(1), "50"},
    };
    // host.angleUnit is set again for every case, so degree and grad cases can be mixed in any
    // order.
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(std::string(c.unit == 1 ? "degrees: " : "grads: ") + c.call);
        host.angleUnit = c.unit;
        // This compares pointers, not text, so only entries that use kPole itself expect the
        // DomainError.
        if (c.expected == kPole) {
            EXPECT_THROW(c.function(c.argument), DomainError);
            continue;
        }
        const Value v = c.function(c.argument);
        // Integer arguments must give a real result, and it must equal the exact value under ==. A
        // value that is only close does not pass.
        ASSERT_EQ(v.GetType(), Value::kReal) << Describe(v);
        EXPECT_TRUE(v.m_fValue == F(c.expected)) << Describe(v);
    }
}

// Half a right angle and 30 degrees give rational values exactly in both
// builds (the double's pi/4 made tan 45 = 1.0000000000000002); beside them
// the build's full precision (references from mpmath).
TEST_F(BehaviourTest, ExactValuesInDegreesAndGrads) {
    // This local struct hides the namespace-level AngleCase, which has the same fields.
    struct AngleCase {
        int unit;
        const char* call;
        Value (*function)(Value);
        Value argument;
        const char* expected;
    };
    const AngleCase exact[] = {
        {1, "sin 30", Sin, Integer(30), "0.5"},      {1, "sin -30", Sin, Integer(-30), "-0.5"},
        {1, "sin 150", Sin, Integer(150), "0.5"},    {1, "sin 210", Sin, Real("210"), "-0.5"},
        {1, "cos 60", Cos, Integer(60), "0.5"},      {1, "cos 120", Cos, Integer(120), "-0.5"},
        {1, "cos 300", Cos, Integer(300), "0.5"},    {1, "cos -60", Cos, Integer(-60), "0.5"},
        {1, "tan 45", Tan, Integer(45), "1"},        {1, "tan -45", Tan, Integer(-45), "-1"},
        {1, "tan 135", Tan, Integer(135), "-1"},     {1, "tan 225", Tan, Real("225"), "1"},
        {1, "tan 765", Tan, Integer(765), "1"},      {1, "ctg 45", Ctg, Integer(45), "1"},
        {1, "ctg 315", Ctg, Integer(315), "-1"},     {1, "csc 30", Csc, Integer(30), "2"},
        {1, "sec 60", Sec, Integer(60), "2"},        {2, "tan 50", Tan, Integer(50), "1"},
        {2, "tan 150", Tan, Integer(150), "-1"},     {2, "ctg -50", Ctg, Integer(-50), "-1"},
        {2, "sin 100", Sin, Integer(100), "1"},
    };
    for (const AngleCase& c : exact) {
        SCOPED_TRACE(std::string(c.unit == 1 ? "degrees: " : "grads: ") + c.call);
        host.angleUnit = c.unit;
        const Value v = c.function(c.argument);
        ASSERT_EQ(v.GetType(), Value::kReal) << Describe(v);
        EXPECT_TRUE(v.m_fValue == F(c.expected)) << Describe(v);
    }
    // These angles sit just off the exact ones, so they must not be snapped to 1 or 0.5. They are
    // checked against full-precision reference texts instead.
    const AngleCase beside[] = {
        {1, "tan 45.5", Tan, Real("45.5"), "r:1.0176073929721252511935553294323016257930133930613"},
        {1, "tan 44.9999", Tan, Real("44.9999"), "r:0.99999650934758834555907276390634269205048986600008"},
        {1, "sin 30.0001", Sin, Real("30.0001"), "r:0.50000151149870865086469380251676853544821023339874"},
        {2, "tan 50.25", Tan, Real("50.25"), "r:1.007884986435474092898698728251498473814560041236"},
    };
    for (const AngleCase& c : beside) {
        SCOPED_TRACE(std::string(c.unit == 1 ? "degrees: " : "grads: ") + c.call);
        host.angleUnit = c.unit;
        // The function is called a second time only to describe a failing value.
        EXPECT_TRUE(MatchesReference(c.function(c.argument), c.expected)) << Describe(c.function(c.argument));
    }
}

TEST_F(BehaviourTest, ReciprocalHyperbolicFunctionsVanishFarOut) {
    // At 1e10 the exponentials are far out of range. sech, csch and exp(-x) must give exactly 0,
    // and ctgh exactly 1, with no tolerance.
    const Value sech = SecH(Real("1e10"));
    const Value csch = CscH(Real("-1e10"));
    EXPECT_TRUE(Near(sech, Float(0), Float(0), 0));
    EXPECT_TRUE(Near(csch, Float(0), Float(0), 0));
    EXPECT_TRUE(Near(CtgH(Real("1e10")), Float(1), Float(0), 0));
    EXPECT_TRUE(Near(Exp(Real("-1e10")), Float(0), Float(0), 0));
}

TEST_F(BehaviourTest, PowerByFloatIsThePowerOfTheReal) {
    // A real exponent of 0.5 on the integer 2 gives the real square root, checked to about 50
    // digits.
    const Value root2 = PowerByFloat(Integer(2), F("0.5"));
    EXPECT_TRUE(MatchesReference(root2, "r:1.4142135623730950488016887242096980785696718753769"));
}

// An integral real exponent of a complex base is exact where the integer one
// is: no residue of the angle in a part that vanishes (both builds).
TEST_F(BehaviourTest, AnIntegralRealExponentLeavesNoResidueInAVanishingPart) {
    struct Case {
        const char* text;
        Value result;
        const char* re;
        const char* im;
    };
    // Worked values: (1+i)^2 = 2i and (1+i)^3 = -2+2i. (1+i)^-4 = 1/(2i)^2 = -0.25. (2+i)^2 =
    // 3+4i, and its reciprocal (3-4i)/25 = 0.12-0.16i.
    const Case cases[] = {
        {"(1+i)^2.0", Power(Complex("1", "1"), Real("2")), "0", "2"},
        {"(1+i)^3.0", Power(Complex("1", "1"), Real("3")), "-2", "2"},
        {"(1+i)^-4.0", Power(Complex("1", "1"), Real("-4")), "-0.25", "0"},
        {"(2+i)^-2.0", Power(Complex("2", "1"), Real("-2")), "0.12", "-0.16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The third argument is the expected imaginary part.
        EXPECT_TRUE(Near(c.result, F(c.re), F(c.im)));
        // the vanishing part exactly 0
        if (std::string(c.re) == "0") {
            // A result that has become a plain real passes. A complex result must hold an exact 0
            // in the part that vanishes, not a tiny residue.
            EXPECT_TRUE(c.result.GetType() != Value::kComplex || c.result.m_fRe == Float(0));
        }
        if (std::string(c.im) == "0") {
            EXPECT_TRUE(c.result.GetType() != Value::kComplex || c.result.m_fIm == Float(0));
        }
    }
}

// Each call takes its argument by value. The checks show that the const originals keep their kind
// and value after Power, Sin and Root.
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
    // In the double build, factorials overflow past 170!, so the large cases are skipped there.
    if (!kAP) GTEST_SKIP() << "doubles overflow beyond 170!";
    // This first call fills the Bernoulli cache while cancellation is still off. After that,
    // cancelled is set. So 50000! and 99999!! must finish without polling, which is why they must
    // come straight from the gamma function.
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
    // Worked values: 1^INT64_MAX is 1. INT64_MAX is odd, so (-1)^INT64_MAX is the integer -1.
    // INT64_MAX-1 is even, so (-1.0)^(INT64_MAX-1) is 1. 0.5^100000000000 falls below the range
    // and gives 0.
    EXPECT_TRUE(Near(Power(Integer(1), Integer(INT64_MAX)), Float(1), Float(0), 0));
    const Value minusOne = Power(Integer(-1), Integer(INT64_MAX));
    EXPECT_EQ(minusOne.GetType(), Value::kInteger);
    EXPECT_EQ(minusOne.GetInt(), -1);
    EXPECT_TRUE(Near(Power(Real("-1"), Integer(INT64_MAX - 1)), Float(1), Float(0), 0));
    EXPECT_TRUE(Near(Power(Real("0.5"), Integer(100000000000LL)), Float(0), Float(0), 0));
    // |0.6+0.8i| is exactly 1, so the modulus of the power should stay 1. An exponent of 4e9 needs
    // about 32 squarings. The double build allows 1e-6 for the rounding that builds up over them.
    const Value unit = Power(Complex("0.6", "0.8"), Integer(4000000000LL));
    EXPECT_TRUE(Near(Abs(unit), Float(1), Float(0), kAP ? 1e-80 : 1e-6));
}

}  // namespace
}  // namespace functest
