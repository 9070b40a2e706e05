// The complex Bessel kernels on arguments the entry points never pass but a
// computation in the double build can reach.
#include <gtest/gtest.h>

#include <limits>

#include "CoreTestSupport.h"
#include "specfun/Bessel.h"
#include "specfun/Complex.h"

namespace {

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::SpecFunctions;

// A NaN real part is neither zero nor on either side of it: the kernels
// refuse it instead of reflecting it onto itself until the stack runs out.
TEST(BesselKernels, ANaNArgumentIsRefused) {
    if constexpr (!zeltest::kAP) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (const Complex& z : {Complex(nan, 1.0), Complex(nan, 0.0), Complex(nan, -2.0)}) {
            Complex i, k;
            EXPECT_THROW(BesselIKOfOrder(Float(0.5), z, &i, &k), CannotBeEvaluatedError);
        }
    } else {
        GTEST_SKIP() << "the arbitrary-precision number has no NaN";
    }
}

}  // namespace
