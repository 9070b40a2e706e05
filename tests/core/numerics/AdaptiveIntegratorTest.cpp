// The adaptive integrator on C++ integrands: reference integrals from mpmath,
// the documented evaluation counts, and its failures.
#include <gtest/gtest.h>

#include "NumTestSupport.h"
#include "TestData.h"
#include "numerics/AdaptiveIntegrator.h"

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::NumMethods;
using numtest::CountingFunction;
using zeltest::F;
using numtest::NamedFunction;
using numtest::RelativeError;

namespace {

#if ZEL_CORE_IS_AP
const Float kEpsRel(1e-30);
constexpr double kTolerance = 1e-28;
#else
const Float kEpsRel(1e-12);
constexpr double kTolerance = 1e-10;
#endif
constexpr unsigned kLimit = 1000;

IntegrationResult Integrate(gsl_function& f, const std::string& lo, const std::string& hi) {
    IntegrationWorkspace ws(kLimit);
    const Float zero = 0;
    if (lo == "-inf" && hi == "inf") return IntegrateInfinite(f, zero, kEpsRel, kLimit, ws);
    if (lo == "-inf") return IntegrateBelow(f, F(hi), zero, kEpsRel, kLimit, ws);
    if (hi == "inf") return IntegrateAbove(f, F(lo), zero, kEpsRel, kLimit, ws);
    return IntegrateFinite(f, F(lo), F(hi), zero, kEpsRel, kLimit, ws);
}

class ReferenceIntegrals : public testing::TestWithParam<std::string> {};

TEST_P(ReferenceIntegrals, MatchMpmath) {
    const auto f = numtest::Split(GetParam());
    ASSERT_EQ(f.size(), 5u);
    auto fn = NamedFunction(f[0]);
    ASSERT_TRUE(fn) << f[0];
    CountingFunction integrand(fn);
    if (f[4].rfind("ERROR:", 0) == 0) {
        EXPECT_THROW(Integrate(integrand, f[2], f[3]), CannotBeEvaluatedError) << GetParam();
        return;
    }
    const IntegrationResult r = Integrate(integrand, f[2], f[3]);
    EXPECT_LE(RelativeError(r.result, F(f[4])), kTolerance)
        << GetParam() << "\n got " << numtest::ToText(r.result) << " after " << integrand.calls << " calls";
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceIntegrals, testing::ValuesIn(zeltest::DataLines("num_integrals.txt")),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return numtest::Split(info.param)[0];
                         });

// x^2 on [0, 1]: one bisection after the first rule in the arbitrary-precision
// build (no result is taken from the first rule alone); the double build takes
// the first rule's result at once.
TEST(AdaptiveIntegrator, SquareNeedsTheDocumentedEvaluations) {
    CountingFunction f(NamedFunction("x2"));
    const IntegrationResult r = Integrate(f, "0", "1");
#if ZEL_CORE_IS_AP
    EXPECT_EQ(f.calls, 21 + 2 * 21);
    EXPECT_LE(RelativeError(r.result, Float(1) / Float(3)), 1e-33);
#else
    EXPECT_EQ(f.calls, 21);
    EXPECT_NEAR(r.result, 1.0 / 3.0, 1e-15);
#endif
}

// 1/x on [0, 1] bisects towards 0 until the 999 subintervals are used up:
// 21 + 998 * 42 evaluations in the arbitrary-precision build.
TEST(AdaptiveIntegrator, DivergentIntegralExhaustsTheSubintervals) {
    CountingFunction f(NamedFunction("recip"));
    EXPECT_THROW(Integrate(f, "0", "1"), CannotBeEvaluatedError);
#if ZEL_CORE_IS_AP
    EXPECT_EQ(f.calls, 21 + 998 * 42);
#else
    EXPECT_LE(f.calls, 21 + 998 * 42);
#endif
}

// Each value of the transformed integrand over (-inf, inf) evaluates the
// integrand twice, at -x and then at x.
TEST(AdaptiveIntegrator, WholeLineEvaluatesBothSides) {
    std::vector<double> xs;
    CountingFunction f([&xs](const Float& x) {
        xs.push_back(numtest::ToDouble(x));
        return Float(1) / (Float(1) + x * x);
    });
    Integrate(f, "-inf", "inf");
    ASSERT_GE(xs.size(), 30u);
    EXPECT_EQ(xs.size() % 30, 0u);
    EXPECT_DOUBLE_EQ(xs[0], -xs[1]);
    EXPECT_LE(xs[0], 0.0);
}

TEST(AdaptiveIntegrator, RefusesUnusableSettings) {
    CountingFunction f(NamedFunction("x2"));
    IntegrationWorkspace ws(10);
    const Float zero = 0, one = 1;
    EXPECT_THROW(IntegrateAdaptive(f, zero, one, zero, kEpsRel, 11, ws, &GaussKronrod21), CannotBeEvaluatedError);
    EXPECT_THROW(IntegrateAdaptive(f, zero, one, zero, zero, 10, ws, &GaussKronrod21), CannotBeEvaluatedError);
    EXPECT_EQ(f.calls, 0);
    EXPECT_THROW(IntegrationWorkspace(0), CannotBeEvaluatedError);
#if ZEL_CORE_IS_AP
    // a limit of 1 allows no bisection, and the first rule alone never decides
    EXPECT_THROW(IntegrateAdaptive(f, zero, one, zero, kEpsRel, 1, ws, &GaussKronrod21), CannotBeEvaluatedError);
#endif
}

// The subintervals tile the range and their estimates add up to the result.
TEST(IntegrationWorkspace, KeepsSubintervalsTiled) {
    CountingFunction f(NamedFunction("lnrsqrt"));
    IntegrationWorkspace ws(kLimit);
    const Float zero = 0, one = 1;
    IntegrateAdaptive(f, zero, one, zero, kEpsRel, kLimit, ws, &GaussKronrod21);
    ASSERT_GT(ws.Size(), 2u);
    Float total = 0;
    for (unsigned i = 0; i < ws.Size(); ++i) total = total + (ws.Right(i) - ws.Left(i));
    EXPECT_EQ(numtest::ToDouble(total), 1.0);
    Float sum = 0;
    for (unsigned i = 0; i < ws.Size(); ++i) sum = sum + ws.ResultAt(i);
    EXPECT_EQ(numtest::ToText(sum), numtest::ToText(ws.SumResults()));
}

}  // namespace
