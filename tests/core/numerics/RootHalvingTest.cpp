// Root refinement by halving: exact roots, precision, and termination where a
// width relative to the bracket's end cannot shrink.
#include <gtest/gtest.h>

#include "NumTestSupport.h"
#include "numerics/RootHalving.h"

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::NumMethods;
using numtest::CountingFunction;
using numtest::ToDouble;

namespace {

TEST(RootHalving, FirstMidpointIsTheRoot) {
    CountingFunction f([](const Float& x) { return x - Float(2); });
    EXPECT_EQ(ToDouble(HalveToRoot(f, 1, 3)), 2.0);
    EXPECT_EQ(f.calls, 3);
}

TEST(RootHalving, ReachesTheWorkingPrecision) {
    CountingFunction f([](const Float& x) { return x * x - Float(2); });
    const Float root = HalveToRoot(f, 1, 2);
#if ZEL_CORE_IS_AP
    const Float sqrt2("1.4142135623730950488016887242096980785696718753769");
    EXPECT_LE(numtest::RelativeError(root, sqrt2), 1e-29);
#else
    EXPECT_NEAR(root, 1.4142135623730951, 2e-15);
#endif
}

TEST(RootHalving, ZeroAtAnEndEndsAtOnce) {
    CountingFunction both([](const Float& x) { return x * (x - Float(1)); });
    EXPECT_EQ(ToDouble(HalveToRoot(both, 0, 1)), 0.0);   // f(lo) = 0: lo, even with f(hi) = 0
    EXPECT_EQ(both.calls, 1);
    CountingFunction atHi([](const Float& x) { return x - Float(3); });
    EXPECT_EQ(ToDouble(HalveToRoot(atHi, 1, 3)), 3.0);
    EXPECT_EQ(atHi.calls, 2);
    CountingFunction same([](const Float& x) { return x + Float(1); });
    EXPECT_EQ(ToDouble(HalveToRoot(same, 2, 2)), 2.0);
    EXPECT_EQ(same.calls, 2);
}

// x^3 on brackets around 0 or starting at 0: no width relative to an end can
// become small, and the search must still end, close to 0.
TEST(RootHalving, EndsWhenTheBracketClosesOnZero) {
    struct Case { double lo, hi; };
    for (const Case& c : {Case{-1, 2}, Case{-3, 1}, Case{-1e-300, 1e-300}}) {
        CountingFunction f([](const Float& x) { return x * x * x; });
        const Float root = HalveToRoot(f, c.lo, c.hi);
        // (in doubles x^3 underflows to an exact 0 below 1e-108)
        EXPECT_LE(std::fabs(ToDouble(root)), 1e-100) << c.lo << " " << c.hi;
        EXPECT_LE(f.calls, kMaxRootHalvings + 3);
    }
    // lo = 0 with f(0) != 0: the relative width is measured once lo moves
    CountingFunction g([](const Float& x) { return x - Float(1e-40); });
    const Float root = HalveToRoot(g, 0, 1);
    EXPECT_NEAR(ToDouble(root) / 1e-40, 1.0, 1e-14);
}

// In doubles one ulp above 64 exceeds 1e-14: the search ends when the
// midpoint equals an end, whatever the relative width.
TEST(RootHalving, EndsWhenTheMidpointEqualsAnEnd) {
    CountingFunction f([](const Float& x) { return x - Float(64.28) ; });
    const Float root = HalveToRoot(f, 64, 65);
    EXPECT_NEAR(ToDouble(root), 64.28, 1e-12);
    EXPECT_LT(f.calls, 200);
}

// Without a sign change the halving moves lo and ends near hi.
TEST(RootHalving, NoSignChangeEndsNearHi) {
    CountingFunction f([](const Float& x) { return x * x + Float(1); });
    EXPECT_NEAR(ToDouble(HalveToRoot(f, 1, 2)), 2.0, 1e-14);
}

}  // namespace
