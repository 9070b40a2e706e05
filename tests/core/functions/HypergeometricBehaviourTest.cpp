// What the reference table cannot show: a user's Stop inside the series,
// recurrences and transformations ends the call silently (never as the
// function's DomainError), vectors are refused, and results keep their kinds.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FunctionTestSupport.h"

namespace functest {
namespace {

using HypergeometricBehaviourTest = FunctionTest;

struct Call {
    const char* name;
    std::function<Value()> run;
};

std::vector<Call> LongCalls() {
    return {
        {"hgf", [] { return HGF(Real("1"), Real("2"), Real("0.5")); }},
        {"hg0f1 complex", [] { return HG0F1(Real("1"), Complex("150", "80")); }},
        {"hg1f1 asymptotic", [] { return HG1F1(Real("1.25"), Real("2.5"), Real("80")); }},
        {"hg1f1r at a pole", [] { return HG1F1R(Real("1.5"), Real("-2"), Real("2")); }},
        {"hgu recurrence", [] { return HGU(Real("0.5"), Real("1.25"), Real("2")); }},
        {"hgu log series", [] { return HGU(Real("1.5"), Real("1"), Real("0.1")); }},
        {"hgu large b below zero", [] { return HGU(Real("2.5"), Integer(-20000), Real("0.6")); }},
        {"hgu large integer b, large z", [] { return HGU(Complex("2", "1"), Integer(300), Real("200")); }},
        {"hg2f1 transformed", [] { return HG2F1(Real("0.5"), Real("0.25"), Real("1.75"), Real("-20")); }},
        {"hg2f1 complex", [] { return HG2F1(Real("1"), Real("1.5"), Real("2"), Complex("2", "1")); }},
        {"hg2f1 continued", [] { return HG2F1(Real("0.3"), Real("0.7"), Real("1.5"), Complex("0.5", "0.866")); }},
        {"hg2f1 about 1", [] { return HG2F1(Real("0.5"), Real("0.25"), Real("1.75"), Real("0.95")); }},
        {"hg2f1 about 1 after Pfaff", [] { return HG2F1(Real("1"), Real("2"), Real("3"), Real("-1000")); }},
        {"hg1f2r", [] { return HG1F2R(Real("1"), Real("2"), Real("3"), Real("0.5")); }},
    };
}

TEST_F(HypergeometricBehaviourTest, StopEndsEveryLongComputationSilently) {
    host.cancelled = true;
    for (const Call& call : LongCalls()) {
        SCOPED_TRACE(call.name);
        EXPECT_THROW(call.run(), EvaluatingCancelled);
    }
}

TEST_F(HypergeometricBehaviourTest, StopEndsUWithALargeIntegerB) {
    // Beyond the double's range, so in neither build part of the calls above.
    host.cancelled = true;
    EXPECT_THROW(HGU(Real("2.5"), Integer(20000), Real("0.6")), EvaluatingCancelled);
    EXPECT_THROW(HGU(Complex("2", "1"), Integer(20000), Real("0.6")), EvaluatingCancelled);
}

// A host whose Stop comes at a chosen poll; it counts the polls.
class LateStopHost : public zeltest::TestHost {
public:
    int polls = 0;
    int stopAt = -1;
    bool IsCancelled(int) override { return ++polls == stopAt || (stopAt >= 0 && polls > stopAt); }
};

TEST_F(HypergeometricBehaviourTest, StopAtTheLastPollStillEndsSilently) {
    // The last poll lies in the loop that runs last (the continuation's
    // Taylor steps, U's recurrence, the expansion about 1): a Stop there is
    // no DomainError either.
    LateStopHost late;
    InitCore(&late, &late, &late);
    for (const Call& call : LongCalls()) {
        SCOPED_TRACE(call.name);
        late.stopAt = -1;
        call.run();   // fills the kernels' caches, which spare polls later
        late.polls = 0;
        call.run();
        const int total = late.polls;
        ASSERT_GT(total, 0);
        late.polls = 0;
        late.stopAt = total;
        EXPECT_THROW(call.run(), EvaluatingCancelled);
    }
    InitCore(&host, &host, &host);
}

TEST_F(HypergeometricBehaviourTest, VectorsAreRefusedUnderTheFunctionsName) {
    Value list;
    list.SetType(Value::kVector);
    list.GetVector().push_back(Real("1"));
    const std::vector<std::pair<std::function<Value()>, std::string>> cases = {
        {[&] { return HG1F1(list, Real("1"), Real("1")); }, "HG1F1: the function cannot be evaluated."},
        {[&] { return HGU(Real("1"), list, Real("1")); }, "HGU: the function cannot be evaluated."},
        {[&] { return HG2F1(Real("1"), Real("1"), Real("2"), list); }, "HG2F1: the function cannot be evaluated."},
        {[&] { return HGF(list, list, list); }, "HGF: the function cannot be evaluated."},
        {[&] { return HG1F0(list, Real("0.5")); }, "HG1F0: the function cannot be evaluated."},
    };
    for (const auto& c : cases) {
        const Thrown thrown = Catch(c.first);
        EXPECT_EQ(thrown.type, "DomainError");
        EXPECT_EQ(thrown.text, c.second);
    }
}

TEST_F(HypergeometricBehaviourTest, RealArgumentsGiveRealsAndComplexOnesComplex) {
    EXPECT_EQ(HG1F1(Integer(1), Integer(2), Integer(1)).GetType(), Value::kReal);
    EXPECT_EQ(HG2F1(Integer(1), Integer(1), Integer(2), Real("-10")).GetType(), Value::kReal);
    EXPECT_EQ(HGU(Integer(1), Real("0.5"), Integer(-3)).GetType(), Value::kComplex);   // off the real domain
    EXPECT_EQ(HG0F1(Integer(1), Complex("2", "1")).GetType(), Value::kComplex);
    // A complex kind with a zero imaginary part takes the real path.
    EXPECT_EQ(HG1F1(Complex("1", "0"), Integer(2), Integer(1)).GetType(), Value::kReal);
}

// U(a, a + 1, z) = z^-a: off the real domain (z < 0) its power of a negative
// base to an integer exponent is real, with no rounding noise left in an
// imaginary part.
TEST_F(HypergeometricBehaviourTest, APowerOfANegativeArgumentToAnIntegerIsReal) {
    const struct {
        const char* a;
        const char* b;
        const char* z;
        const char* value;
    } cases[] = {{"1", "2", "-4", "-0.25"}, {"2", "3", "-5", "0.04"}, {"1", "2", "-0.3", "-3.333333333333333333333"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        const Value u = HGU(Real(c.a), Real(c.b), Real(c.z));
        ASSERT_EQ(u.GetType(), Value::kReal);
        EXPECT_NEAR(ToDouble(u.GetFloat()), std::stod(c.value), 1e-15 * std::fabs(std::stod(c.value)));
    }
}

// A real z on the cut [1, infinity) has no value of its own, not even where
// 2F1 is a rational function there (a power times a polynomial).
TEST_F(HypergeometricBehaviourTest, ARealArgumentOnTheCutIsRefused) {
    const std::vector<std::pair<std::function<Value()>, std::string>> cases = {
        {[] { return HG2F1(Real("1"), Real("1"), Real("2"), Real("2")); }, "HG2F1: the function cannot be evaluated."},
        {[] { return HG2F1(Real("2"), Real("2"), Real("1"), Real("2")); }, "HG2F1: the function cannot be evaluated."},
        {[] { return HG2F1(Real("1"), Real("1"), Real("1"), Real("3")); }, "HG2F1: the function cannot be evaluated."},
        {[] { return HG2F1R(Real("1"), Real("1"), Real("1"), Real("50")); }, "HG2F1R: the function cannot be evaluated."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        const Thrown thrown = Catch(c.first);
        EXPECT_EQ(thrown.type, "DomainError");
        EXPECT_EQ(thrown.text, c.second);
    }
}

// 2F1(1, 1; 2; 2 + i eps) = -ln(-1 - i eps) / (2 + i eps): its real part,
// about 0.785 eps, is all of order eps, far below the other part. The
// decimal build carries the digits it needs (the reference table); the
// double's walk around 1 keeps only some 1e-16 of the modulus in each part,
// so it refuses rather than print that noise. A part of the double's size
// beside it still answers.
TEST_F(HypergeometricBehaviourTest, AVanishingPartBesideTwoIsCarriedOrRefused) {
    const Value tiny = Complex("2", "1e-60");
    if constexpr (kAP) {
        const Value v = HG2F1(Real("1"), Real("1"), Real("2"), tiny);
        ASSERT_EQ(v.GetType(), Value::kComplex);
        EXPECT_NEAR(ToDouble(v.m_fRe) / 7.853981633974483e-61, 1, 1e-14);
    } else {
        const Thrown thrown = Catch([&] { return HG2F1(Real("1"), Real("1"), Real("2"), tiny); });
        EXPECT_EQ(thrown.type, "DomainError");
    }
    const Value v = HG2F1(Real("1"), Real("1"), Real("2"), Complex("2.01", "1e-60"));
    // -ln(1.01) / 2.01 + i pi / 2.01, each part to 1e-13 of the modulus
    EXPECT_NEAR(ToDouble(v.m_fRe), -0.004950413359785116, 1e-13 * 1.563);
    EXPECT_NEAR(ToDouble(v.m_fIm), 1.5629814196964145, 1e-13 * 1.563);
}

}  // namespace
}  // namespace functest
