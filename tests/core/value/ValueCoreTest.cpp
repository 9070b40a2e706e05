// Value kinds, construction, casts, rounding, tests, modulus, argument and angles.
#include "ValueTestSupport.h"

#include <cstdint>

namespace zeltest {
namespace {

using ValueCore = CoreTest;

TEST_F(ValueCore, ConstructionGivesTheKinds) {
    EXPECT_EQ(Value().GetType(), Value::kInteger);
    EXPECT_EQ(Value().GetInt(), 0);
    EXPECT_EQ(Value(7).GetInt(), 7);
    EXPECT_EQ(Value(INT64_MIN).GetInt(), INT64_MIN);
    EXPECT_EQ(Value(2.5).GetType(), Value::kReal);
    // A zero imaginary part makes the rectangular constructor give the real kind, while 3+2i below
    // stays complex with CA and CB holding the real and imaginary parts.
    EXPECT_EQ(Value(3.0, 0.0, false).GetType(), Value::kReal);   // Set(3, 0)
    const Value c(3.0, 2.0, false);
    EXPECT_EQ(c.GetType(), Value::kComplex);
    EXPECT_EQ(c.CA(), Float(3));
    EXPECT_EQ(c.CB(), Float(2));
    // The string constructor parses its text, here into the integer 12.
    EXPECT_EQ(Value(CStringA("12")).GetInt(), 12);
}

TEST_F(ValueCore, PolarConstruction) {
    // With the polar flag the two numbers are modulus and angle: angle 0 gives the real 2, and
    // pi/2 gives 2i with a real part allowed to miss zero by 1e-30 in the arbitrary-precision core
    // or 1e-15 in the double core.
    const Value v(2.0, 0.0, true);
    EXPECT_EQ(v.GetType(), Value::kReal);
    EXPECT_EQ(v.CA(), Float(2));
    const Value w(Float(2), g_HalfPi, true);   // 2i, up to the last digit of cos(pi/2)
    EXPECT_NEAR(w.GetComplex().real(), 0, kAP ? 1e-30 : 1e-15);
    EXPECT_DOUBLE_EQ(w.GetComplex().imag(), 2);
}

TEST_F(ValueCore, CopiesAreDeepAndMovesLeaveZero) {
    Value v = Vector({1, Vector({2.5}), Complex(1, 2)});
    Value copy(v);
    // Writing through the copy's nested item must leave the original's inner vector at 2.5, so a
    // copy duplicates inner vectors instead of sharing them.
    copy.GetVectorItem(1).GetVectorItem(0) = Value(9);
    EXPECT_EQ(v.GetVectorItem(1).GetVectorItem(0), Value(2.5));
    EXPECT_EQ(copy.GetVectorItem(1).GetVectorItem(0), Value(9));

    Value moved(std::move(copy));
    EXPECT_EQ(moved.GetVectorSize(), 3);
    // The moved-from Value is left as the integer kind, while the target took all three items.
    EXPECT_EQ(copy.GetType(), Value::kInteger);

    // Assigning an item of a vector to the vector itself.
    v = v.GetVectorItem(1);
    EXPECT_EQ(v, Vector({2.5}));
    Value w = Vector({Vector({5})});
    w = std::move(w.GetVectorItem(0));
    EXPECT_EQ(w, Vector({5}));
}

TEST_F(ValueCore, AMovedFromValueIsTheIntegerZeroWithZeroParts) {
    Value source = Complex(1.5, -2);
    Value target = Vector({1, 2});   // its vector is released by the assignment
    target = std::move(source);
    EXPECT_EQ(target, Complex(1.5, -2));
    Value again(std::move(target));
    for (const Value* moved : {&source, &target}) {
        EXPECT_EQ(moved->GetType(), Value::kInteger);
        EXPECT_EQ(moved->GetInt(), 0);
        // The fields are read directly, so every stored number, not only the kind, must be zero
        // after each of the two moves.
        EXPECT_TRUE(moved->m_fValue == Float(0) && moved->m_fRe == Float(0) && moved->m_fIm == Float(0));
    }
}

TEST_F(ValueCore, SetTypeAndClear) {
    Value v(5);
    // Turning an integer into a vector starts an empty vector, and setting the vector kind again
    // keeps its items.
    v.SetType(Value::kVector);
    EXPECT_EQ(v.GetVectorSize(), 0);
    v.GetVector().push_back(Value(1));
    v.SetType(Value::kVector);   // unchanged
    EXPECT_EQ(v.GetVectorSize(), 1);
    v.SetType(Value::kInteger);
    EXPECT_EQ(v.GetInt(), 5);   // the integer field kept what it held
    v = 2.5;
    // Clear turns the real 2.5 into the integer 0.
    v.Clear();
    EXPECT_EQ(v, Value(0));
}

TEST_F(ValueCore, VectorAccessOnANumberIsUnexpected) {
    Value v(1);
    try {
        v.GetVectorSize();
        FAIL();
    } catch (const Error& e) {
        // The message is compared verbatim, so any change to the wording of this Error breaks the
        // test.
        EXPECT_EQ(What(e), "Unexpected error\r\n.\\Values:380");
    }
    EXPECT_THROW(v.GetVectorItem(0), Error);
}

// One row of the cast table: a start value, the target kind, and the number the expected CastError
// is built from, or 0 when the cast must succeed.
struct CastCase {
    const char* name;
    Value from;
    unsigned long to;
    int castError;   // 0: none
};

// The rows fix these rules: a real never casts to an integer even when whole, a complex never
// casts to an integer even with a zero imaginary part, a complex casts to a real only when its
// imaginary part is zero, and integers and reals widen to real, complex or vector.
TEST_F(ValueCore, CastTable) {
    const CastCase cases[] = {
        {"int to int", Value(4), Value::kInteger, 0},
        {"real to int", Value(5.0), Value::kInteger, 206},
        {"complex 5+0i to int", Value(5).Convert(Value::kComplex), Value::kInteger, 188},
        {"complex to real", Complex(1, 2), Value::kReal, 188},
        {"int to real", Value(4), Value::kReal, 0},
        {"complex 4+0i to real", Value(4).Convert(Value::kComplex), Value::kReal, 0},
        {"int to complex", Value(4), Value::kComplex, 0},
        {"real to complex", Value(4.5), Value::kComplex, 0},
        {"int to vector", Value(4), Value::kVector, 0},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        Value v(c.from);
        if (c.castError != 0) {
            try {
                v.Cast(c.to);
                ADD_FAILURE() << "no CastError";
            } catch (const CastError& e) {
                EXPECT_EQ(What(e), What(CastError(c.castError)));
            }
            // A refused cast must leave kind and parts exactly as they were.
            EXPECT_EQ(v, c.from);   // unchanged
        } else {
            v.Cast(c.to);
            EXPECT_EQ(v.GetType(), c.to);
        }
    }
}

TEST_F(ValueCore, IntegerToRealIsExactInTheArbitraryPrecisionCore) {
    Value v(123456789012345678LL);
    v.Cast(Value::kReal);
    // The integer is above 2^53, so only the arbitrary-precision core can keep all 18 digits.
    if (kAP) {
        EXPECT_EQ(v.CA(), F("123456789012345678"));
    } else {
        EXPECT_EQ(v.CA(), 123456789012345678.0);
    }   // the nearest double
    Value c(4);
    c.Cast(Value::kComplex);
    // Casting an integer to complex gives a value that still counts as real, with real part 4.
    EXPECT_TRUE(c.IsReal());
    EXPECT_EQ(c.CA(), Float(4));
}

TEST_F(ValueCore, GetDoubleAndGetComplex) {
    Value c = Complex(2, 3);
    // GetDouble refuses a complex with a nonzero imaginary part and leaves its kind alone, while
    // on the integer 7 below it returns 7.0 and also turns the Value itself into the real kind.
    EXPECT_THROW(c.GetDouble(), CastError);
    EXPECT_EQ(c.GetType(), Value::kComplex);
    EXPECT_EQ(c.GetComplex(), std::complex<double>(2, 3));
    Value i(7);
    EXPECT_EQ(i.GetDouble(), 7.0);
    EXPECT_EQ(i.GetType(), Value::kReal);
    // Real("0.1") must match the nearest double.
    EXPECT_DOUBLE_EQ(Real("0.1").GetDouble(), 0.1);
}

#if ZEL_CORE_IS_AP
TEST_F(ValueCore, RoundingKeeps101SignificantDigits) {
    // 102 digits ending in 5: rounds half away from zero.
    const char* longer = "1.23456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789015";
    const Value v = Real(longer);
    EXPECT_EQ(v.CA().significant_digits(), 101);
    EXPECT_EQ(v.CA(), F("1.2345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678902"));
    EXPECT_EQ(Real((std::string("-") + longer).c_str()).CA(), -v.CA());
}
#endif

TEST_F(ValueCore, Tests) {
    const Value v = Vector({});
    // A complex with a zero imaginary part counts as real; a vector does not.
    EXPECT_TRUE(Value(3).IsReal());
    EXPECT_TRUE(Value(3).Convert(Value::kComplex).IsReal());
    EXPECT_FALSE(v.IsReal());
    EXPECT_TRUE(v.IsNotReal());
    // CNull refuses the integer kind but accepts the real 0.0.
    EXPECT_THROW(Value(0).CNull(), Error);
    EXPECT_TRUE(Value(0.0).CNull());
    EXPECT_TRUE(Value(0).isZero());
    EXPECT_FALSE(Complex(0, 1).isZero());
    EXPECT_TRUE(Value(2).isPositive());
    // 2+i is not positive although its real part is, while -2 converted to complex counts as
    // negative.
    EXPECT_FALSE(Complex(2, 1).isPositive());
    EXPECT_TRUE(Value(-2).Convert(Value::kComplex).isNegative());
    // Zero passes both the positive-or-zero and the negative-or-zero test.
    EXPECT_TRUE(Value(0.0).isPositiveOrZero());
    EXPECT_TRUE(Value(0.0).isNegativeOrZero());
    EXPECT_THROW(v.isPositive(), Error);
    EXPECT_THROW(v.isZero(), Error);
    // In both pairs the result is the larger of the two kind numbers.
    EXPECT_EQ(Value::ResultType(0, 2), 2u);
    EXPECT_EQ(Value::ResultType(3, 1), 3u);
}

TEST_F(ValueCore, ModulusAndArgument) {
    // CMod gives the magnitude of complex and real kinds but throws on the integer kind.
    EXPECT_EQ(Complex(3, 4).CMod(), Float(5));
    EXPECT_EQ(Value(-2.5).CMod(), Float(2.5));
    EXPECT_THROW(Value(1).CMod(), Error);
    // CArg gives pi for a negative real or -1+0i, -pi/2 for -i and -3pi/4 for -1-i, so arguments
    // fall between -pi and pi with pi itself included.
    EXPECT_EQ(Value(-1.0).CArg(), g_Pi);
    EXPECT_EQ(Value(-1).Convert(Value::kComplex).CArg(), g_Pi);
    EXPECT_EQ(Complex(0, -1).CArg(), -g_HalfPi);
    // The comparison runs on doubles because the expected value is built from a double constant.
    EXPECT_DOUBLE_EQ(Value(Complex(-1, -1).CArg()).GetDouble(), -3 * 3.14159265358979323846 / 4);
    EXPECT_EQ(Value(2.0).CArg(), Float(0));
    EXPECT_THROW(Vector({}).CArg(), Error);
}

TEST_F(ValueCore, AngleConversionFollowsTheHost) {
    // Exact to the 101 digits a Value keeps (the factors have 110).
    host.angleUnit = 1;
    EXPECT_EQ(Value(Value::ConvertInputAngle(Float(180))), Value(g_Pi));
    EXPECT_EQ(Value(Value::ConvertOutputAngle(g_Pi)), Value(Float(180)));
    host.angleUnit = 2;
    EXPECT_EQ(Value(Value::ConvertInputAngle(Float(200))), Value(g_Pi));
    EXPECT_EQ(Value(Value::ConvertOutputAngle(g_HalfPi)), Value(Float(100)));
    EXPECT_EQ(Value(Value::ConvertInputAngle(Float(100))), Value(g_HalfPi));
    host.angleUnit = 0;
    EXPECT_EQ(Value::ConvertInputAngle(Float(1.25)), Float(1.25));
    EXPECT_EQ(Value::ConvertOutputAngle(Float(1.25)), Float(1.25));
}

}  // namespace
}  // namespace zeltest
