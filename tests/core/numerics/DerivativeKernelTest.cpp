// The Chebyshev derivative on C++ functions: mpmath's derivatives, the
// exact polynomials, the order bound and the cancel polls.
#include <gtest/gtest.h>

#include "NumTestSupport.h"
#include "TestData.h"
#include "numerics/ChebyshevDerivative.h"

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::NumMethods;
using numtest::CountingFunction;
using zeltest::F;
using numtest::NamedFunction;
using numtest::RelativeError;

namespace {

struct Environment : testing::Environment {
    void SetUp() override { InitMathConstants(); }
};
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new Environment);

// Accuracy by order: the arbitrary-precision build keeps the console's
// digits at every order; a double's rounding leaves fewer at each order.
double Tolerance(int order) {
#if ZEL_CORE_IS_AP
    const double perOrder[] = {1e-35, 1e-30, 1e-30, 1e-30, 1e-30};
#else
    const double perOrder[] = {1e-15, 1e-8, 1e-6, 1e-4, 1e-3};
#endif
    return perOrder[order < 4 ? order : 4];
}

class ReferenceDerivatives : public testing::TestWithParam<std::string> {};

TEST_P(ReferenceDerivatives, MatchMpmath) {
    const auto f = numtest::Split(GetParam());
    ASSERT_EQ(f.size(), 5u);
    auto fn = NamedFunction(f[0]);
    ASSERT_TRUE(fn) << f[0];
    CountingFunction g(fn);
    const int order = std::stoi(f[3]);
    const Float d = ChebyshevDerivative(g, F(f[2]), order);
    EXPECT_LE(RelativeError(d, F(f[4])), Tolerance(order)) << GetParam() << "\n got " << numtest::ToText(d);
    if (order == 0) {
        EXPECT_EQ(g.calls, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceDerivatives, testing::ValuesIn(zeltest::DataLines("num_derivatives.txt")));

// The interpolant reproduces a polynomial of degree below the sample count.
TEST(ChebyshevDerivative, IsExactForPolynomials) {
    CountingFunction cube(NamedFunction("x3"));
    EXPECT_LE(RelativeError(ChebyshevDerivative(cube, Float(2), 2), Float(12)), Tolerance(1));
    EXPECT_LE(RelativeError(ChebyshevDerivative(cube, Float(2), 3), Float(6)), Tolerance(2));
    EXPECT_LE(numtest::ToDouble(numtest::AbsF(ChebyshevDerivative(cube, Float(2), 4))), Tolerance(4));
}

TEST(ChebyshevDerivative, RefusesOrdersOutsideTheBoundWithAnError) {
    CountingFunction f(NamedFunction("sin"));
    for (long long order : {-1LL, -100LL, kMaxDerivativeOrder + 1LL, 4000000000LL}) {
        try {
            ChebyshevDerivative(f, Float(1), order);
            ADD_FAILURE() << order;
        } catch (const Error& e) {
            EXPECT_STREQ(static_cast<const char*>(e), "Der: the order must be from 0 to 50") << order;
        }
    }
    EXPECT_EQ(f.calls, 0);
}

// Polls after every sample and in the coefficient phases, so a cancel
// request stops even the highest order.
TEST(ChebyshevDerivative, StopsWhenTheHostCancels) {
    for (long cancelAt : {1L, 5L, 7L * kMaxDerivativeOrder, 7L * kMaxDerivativeOrder + 3}) {
        numtest::CancellingHost host(cancelAt);
        numtest::ScopedHost scoped(&host);
        CountingFunction f(NamedFunction("sin"));
        EXPECT_THROW(ChebyshevDerivative(f, Float(1), kMaxDerivativeOrder), EvaluatingCancelled) << cancelAt;
        EXPECT_EQ(host.polls, cancelAt);
    }
}

}  // namespace
