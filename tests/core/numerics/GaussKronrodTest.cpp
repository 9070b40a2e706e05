// The Gauss-Kronrod tables against mpmath's nodes and weights, the rules'
// exactness on polynomials, their call order and the error rescaling.
#include <gtest/gtest.h>

#include <algorithm>

#include "NumTestSupport.h"
#include "TestData.h"
#include "numerics/GaussKronrod.h"

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::NumMethods;
using zeltest::F;
using numtest::RelativeError;

namespace {

const GaussKronrodTable& Table(int rule) { return rule == 15 ? GaussKronrod15Table() : GaussKronrod21Table(); }

#if ZEL_CORE_IS_AP
constexpr double kTableTolerance = 1e-39;   // the tables hold 40 significant digits
constexpr double kExactTolerance = 1e-37;
#else
constexpr double kTableTolerance = 2.3e-16;
constexpr double kExactTolerance = 1e-14;
#endif

TEST(GaussKronrodTables, MatchIndependentlyComputedNodesAndWeights) {
    int rows = 0;
    for (const std::string& line : zeltest::DataLines("num_gk_nodes.txt")) {
        const auto f = numtest::Split(line);
        ASSERT_EQ(f.size(), 4u) << line;
        const GaussKronrodTable& t = Table(std::stoi(f[0]));
        const int i = std::stoi(f[2]);
        const Float* values = f[1] == "X" ? t.x : f[1] == "WG" ? t.wg : t.wk;
        const int size = f[1] == "WG" ? t.n / 2 : t.n;
        ASSERT_LT(i, size) << line;
        EXPECT_LE(RelativeError(values[i], F(f[3])), kTableTolerance) << line;
        ++rows;
    }
    EXPECT_EQ(rows, (8 + 4 + 8) + (11 + 5 + 11));
}

// QUADPACK's published outermost abscissae (33 decimals) agree with ours.
TEST(GaussKronrodTables, AgreeWithQuadpacksPublishedAbscissae) {
    EXPECT_LE(RelativeError(GaussKronrod15Table().x[0], F("0.991455371120812639206854697526329")),
              std::max(kTableTolerance, 1e-33));
    EXPECT_LE(RelativeError(GaussKronrod21Table().x[0], F("0.995657163025808080735527280689003")),
              std::max(kTableTolerance, 1e-33));
}

// A Kronrod rule of 2n+1 points is exact up to degree 3n+1, its Gauss rule up
// to 2n-1: x^k on [-1, 2] for every k up to that degree.
TEST(GaussKronrodRules, AreExactOnPolynomialsOfTheirDegree) {
    struct Case { GaussKronrodRuleFn rule; int kronrodDegree; int gaussPoints; };
    for (const Case& c : {Case{&GaussKronrod15, 22, 7}, Case{&GaussKronrod21, 31, 10}}) {
        for (int k = 0; k <= c.kronrodDegree; ++k) {
            numtest::CountingFunction f([k](const Float& x) {
                Float p = 1;
                for (int i = 0; i < k; ++i) p = p * x;
                return p;
            });
            RuleResult r;
            c.rule(f, Float(-1), Float(2), r);
            // (2^(k+1) - (-1)^(k+1)) / (k+1)
            Float two = 1, minus = 1;
            for (int i = 0; i <= k; ++i) {
                two = two * Float(2);
                minus = -minus;
            }
            const Float exact = (two - minus) / Float(k + 1);
            EXPECT_LE(RelativeError(r.result, exact), kExactTolerance) << "rule " << 2 * c.gaussPoints + 1 << " x^" << k;
            EXPECT_EQ(f.calls, 2 * c.gaussPoints + 1);
        }
    }
}

// The center first, then the Gauss abscissae, then the other Kronrod ones,
// outermost first and left before right.
TEST(GaussKronrodRules, CallTheIntegrandInTheDocumentedOrder) {
    std::vector<double> xs;
    numtest::CountingFunction f([&xs](const Float& x) {
        xs.push_back(numtest::ToDouble(x));
        return Float(1);
    });
    RuleResult r;
    GaussKronrod15(f, Float(-1), Float(1), r);
    const GaussKronrodTable& t = GaussKronrod15Table();
    std::vector<double> expected{0.0};
    for (int p : {1, 3, 5, 0, 2, 4, 6}) {
        expected.push_back(-numtest::ToDouble(t.x[p]));
        expected.push_back(numtest::ToDouble(t.x[p]));
    }
    ASSERT_EQ(xs.size(), expected.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(xs[i], expected[i]) << i;
    EXPECT_LE(RelativeError(r.result, Float(2)), kExactTolerance);
    EXPECT_LE(numtest::ToDouble(r.resasc), 1e-14);   // a constant has no spread (to the weights' digits)
}

TEST(RescaleError, FollowsTheScalingRule) {
    // err = 0 or resasc = 0: |err| unscaled
    EXPECT_EQ(numtest::ToDouble(RescaleError(Float(0), Float(0), Float(3))), 0.0);
    EXPECT_EQ(numtest::ToDouble(RescaleError(Float(-2), Float(1), Float(0))), 2.0);
    // 200 err >= resasc: resasc
    EXPECT_EQ(numtest::ToDouble(RescaleError(Float(0.5), Float(1), Float(3))), 3.0);
    // otherwise resasc (200 err / resasc)^1.5: 1 * (200 * 5e-5)^1.5 = 1e-3
    EXPECT_NEAR(numtest::ToDouble(RescaleError(Float(-5e-5), Float(1), Float(1))), 1e-3, 1e-15);
#if !ZEL_CORE_IS_AP
    // the double build never reports less than 50 EPS resabs
    EXPECT_DOUBLE_EQ(RescaleError(1e-30, 1.0, 1.0), 50 * 2.220446049250313e-16);
#endif
}

}  // namespace
