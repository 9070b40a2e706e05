// The gamma family's kernels that the entry points do not show: ln |Gamma|
// in doubles, which estimates use on any thread.
#include <gtest/gtest.h>

#include <cmath>

#include "specfun/gamma/GammaFunctions.h"

namespace {

using namespace ZEL_CORE_NS::SpecFunctions;

TEST(GammaKernels, LnGammaInDoublesMatchesItsReferences) {
    // ln |Gamma(x)|, mpmath at 30 digits.
    const struct {
        double x, expected;
    } cases[] = {{0.5, 0.57236494292470008707},   {1e-5, 11.512919692895825707},
                 {7.25, 7.0521854507385394449},   {-2.5, -0.056243716497674050673},
                 {1000000.5, 12815511.476902765642}, {25.5, 56.389167643719946744},
                 {-0.999, 6.908179385717437216},  {1, 0},
                 {2, 0}};
    for (const auto& c : cases) {
        const double got = LnGammaOfDouble(c.x);
        EXPECT_NEAR(got, c.expected, 4e-15 * std::fmax(1.0, std::fabs(c.expected))) << "x = " << c.x;
    }
}

}  // namespace
