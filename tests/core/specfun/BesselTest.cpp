// Behaviours of the Bessel and Airy entry points that the reference rows
// (tests/data/specfun_bessel.txt) do not show: the kind of a result, the
// cancel poll of the long loops, and orders refused at once.
#include <gtest/gtest.h>

#include "functions/FunctionTestSupport.h"

namespace {

using namespace functest;

class BesselTest : public FunctionTest {};

Value Complex(const char* re, const char* im) { return Value(F(re), F(im), false); }

TEST_F(BesselTest, RealValuesOfTheComplexKernelsAreReal) {
    // A negative argument takes the complex kernel; integer orders give the
    // parity, real and exact.
    const Value j1 = BesselJ1(Value(F("-2")));
    EXPECT_EQ(j1.GetType(), Value::kReal);
    EXPECT_EQ(j1, -BesselJ1(Value(F("2"))));
    EXPECT_EQ(BesselJ0(Value(-2)), BesselJ0(Value(2)));
    EXPECT_EQ(BesselIn(Value(-2), Complex("0", "3")).GetType(), Value::kReal);
    EXPECT_EQ(BesselY0(Value(-1)).GetType(), Value::kComplex);
    EXPECT_EQ(BesselK0(Value(-1)).GetType(), Value::kComplex);
}

TEST_F(BesselTest, LongLoopsPollTheHost) {
    host.cancelled = true;
    // The order recurrences, the continued fractions (real and complex) and
    // the Airy functions' series and expansions.
    EXPECT_THROW(BesselKn(Value(100000), Value(1)), EvaluatingCancelled);
    EXPECT_THROW(BesselJn(Value(F("5000.5")), Value(4000)), EvaluatingCancelled);
    // CF1's steps grow with x (about x - nu of them).
    EXPECT_THROW(BesselJn(Value(5000), Value(30000)), EvaluatingCancelled);
    EXPECT_THROW(BesselKn(Value(F("0.3")), Complex("30", "30")), EvaluatingCancelled);
    EXPECT_THROW(Ai(Complex("3", "4")), EvaluatingCancelled);
    EXPECT_THROW(Bi(Complex("20", "20")), EvaluatingCancelled);
}

TEST_F(BesselTest, HugeOrdersAreRefusedAtOnce) {
    EXPECT_EQ(Catch([] { BesselJn(Value(F("1e7")), Value(1)); }).text,
              "Besj: the function cannot be evaluated.");
    EXPECT_EQ(Catch([] { BesselYn(Value(F("1e7")), Complex("1", "1")); }).text,
              "Besy: the function cannot be evaluated.");
}

}  // namespace
