// Behaviours of the Bessel and Airy entry points that the reference rows
// (tests/data/specfun_bessel.txt) do not show: the kind of a result, the
// cancel poll of the long loops, and orders refused at once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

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
    EXPECT_THROW(BesselKn(Value(90000), Value(1)), EvaluatingCancelled);
    EXPECT_THROW(BesselJn(Value(F("5000.5")), Value(4000)), EvaluatingCancelled);
    // CF1's steps grow with x (about x - nu of them).
    EXPECT_THROW(BesselJn(Value(5000), Value(30000)), EvaluatingCancelled);
    EXPECT_THROW(BesselKn(Value(F("0.3")), Complex("30", "30")), EvaluatingCancelled);
    EXPECT_THROW(Ai(Complex("3", "4")), EvaluatingCancelled);
    EXPECT_THROW(Bi(Complex("20", "20")), EvaluatingCancelled);
}

TEST_F(BesselTest, APartBelowTheWorkingDigitsWritesNothingOnStandardError) {
    // The number's own warnings (a division by zero) never reach the user
    // from a kernel; the small parts are the table's (beside-the-real-axis-far-ap).
    testing::internal::CaptureStderr();
    Ai(Complex("0", "1e-999999999"));
    Bi(Complex("0", "1e-999999999"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(BesselTest, HugeOrdersAreRefusedAtOnce) {
    EXPECT_EQ(Catch([] { BesselYn(Value(F("1e7")), Complex("1", "1")); }).text,
              "Besy: the function cannot be evaluated.");
}

TEST_F(BesselTest, ExtremeFiniteArgumentsGiveAValueOrTheFunctionsError) {
    // Values beyond or below the number's range at huge orders, tiny or huge
    // arguments: a number (0 below the range) or the function's error, never
    // NaN (the double build printed -nan for besjs(100000, 1e-300)).
    const Value tiny(F("1e-300")), huge(F("1e300"));
    const std::vector<std::pair<const char*, std::function<Value()>>> calls = {
        {"besjs(1e5, 1e-300)", [&] { return BesselJS(Value(100000), tiny); }},
        {"besys(1e5, 1e-300)", [&] { return BesselYS(Value(100000), tiny); }},
        {"besj(1e5 + 0.5, 1e-300)", [&] { return BesselJn(Value(F("100000.5")), tiny); }},
        {"besy(1e5 + 0.5, 1e-300)", [&] { return BesselYn(Value(F("100000.5")), tiny); }},
        {"besi(-1e6 - 0.5, 3.5)", [&] { return BesselIn(Value(F("-1000000.5")), Value(F("3.5"))); }},
        {"besk(1e5, 1e-300)", [&] { return BesselKn(Value(100000), tiny); }},
        {"besj(0.5, 1e300)", [&] { return BesselJn(Value(F("0.5")), huge); }},
        {"ai(1e300)", [&] { return Ai(huge); }},
        {"bip(1e300)", [&] { return Bip(huge); }},
        {"ai(-1e300)", [&] { return Ai(-huge); }},
        {"hg1f1(1e8, 1, 1e-300)", [&] { return HG1F1(Value(F("1e8")), Value(1), tiny); }},
        {"hg2f1(1e8, 1, 1, 0.5)", [&] { return HG2F1(Value(F("1e8")), Value(1), Value(1), Value(F("0.5"))); }},
        {"hg0f1(1, 1e300)", [&] { return HG0F1(Value(1), huge); }},
        {"hgu(1e8, 1, 1e-300)", [&] { return HGU(Value(F("1e8")), Value(1), tiny); }},
    };
    for (const auto& row : calls) {
        SCOPED_TRACE(row.first);
        Value result;
        const Thrown thrown = Catch([&] { result = row.second(); });
        if (thrown.type != "none") continue;   // the function's error (its range, or no value)
        EXPECT_FALSE(std::isnan(zeltest::ToDouble(result.CA())));
        if (result.GetType() == Value::kComplex) {
            EXPECT_FALSE(std::isnan(zeltest::ToDouble(result.CB())));
        }
    }
}

TEST_F(BesselTest, ArgumentsAtTheEndsOfTheExponentRangeAreRefusedSoundly) {
    // Beside the real axis the sizes of x and eps were added and subtracted
    // as ints: 1.5e9 - (-1.5e9) overflowed (UBSan reports it on standard
    // error in the sanitize build). Both have no value the number holds.
    if (!kAP) GTEST_SKIP() << "doubles end near 1.8e308";
    testing::internal::CaptureStderr();
    const Thrown airy = Catch([] { Ai(Complex("-1e1500000000", "1e1500000000")); });
    const Thrown bessel = Catch([] { BesselJn(Value(0), Complex("1e1500000000", "1e-1500000000")); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(airy.type, "DomainError");
    EXPECT_EQ(bessel.type, "DomainError");
}

TEST_F(BesselTest, TwoThreadsEvaluateSideBySide) {
    // Programs evaluate on threads of their own: the kernels' seeds and
    // orders must not copy the core's shared constants (under ThreadSanitizer).
    const std::vector<std::function<Value()>> calls = {
        [] { return BesselJn(Value(F("2.857")), Value(F("17.6"))); },   // CF1 seeds the recurrence
        [] { return BesselIn(Value(F("1.3")), Value(F("2.5"))); },
        [] { return BesselIn(Value(F("0.3")), Complex("2", "1")); },
        [] { return BesselYn(Value(F("2.5")), Value(3)); },             // half an odd integer, recurred up
        [] { return BesselKn(Value(F("4.5")), Value(3)); },
        [] { return BesselYS(Value(F("0.5")), Complex("1", "2")); },
        [] { return BesselJS(Value(2), Complex("1", "2")); },           // complex spherical
        [] { return Ai(Complex("1", "2")); },
    };
    std::vector<Value> expected;
    for (const auto& call : calls) expected.push_back(call());
    const auto evaluate = [&](std::vector<Value>& out) {
        for (int round = 0; round < 3; ++round)
            for (const auto& call : calls) out.push_back(call());
    };
    std::vector<Value> first, second;
    std::thread a(evaluate, std::ref(first)), b(evaluate, std::ref(second));
    a.join();
    b.join();
    for (std::size_t n = 0; n < first.size(); ++n) {
        EXPECT_EQ(first[n], expected[n % calls.size()]) << n;
        EXPECT_EQ(second[n], expected[n % calls.size()]) << n;
    }
}

}  // namespace
