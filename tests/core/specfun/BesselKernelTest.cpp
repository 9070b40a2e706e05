// The Bessel kernels on arguments the entry points never pass but a
// computation in the double build can reach, and Steed's method for I and K,
// written once over real and complex numbers, checked against itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CoreTestSupport.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"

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

// Relative difference of a and b against |b|.
double Relative(const Complex& a, const Complex& b) {
    const double dr = zeltest::ToDouble(a.re - b.re), di = zeltest::ToDouble(a.im - b.im);
    return std::hypot(dr, di) / std::hypot(zeltest::ToDouble(b.re), zeltest::ToDouble(b.im));
}

// Both working digits spare this much to the kernel's own rounding.
const double kAgreement = zeltest::kAP ? 1e-36 : 1e-14;

class SteedKernel : public zeltest::CoreTest {};

// Orders and arguments over the method's paths: Temme's series (x below 2)
// and CF2, the order reached by the recurrence or not.
struct SteedCase {
    const char *nu, *x;
};
const SteedCase kSteedCases[] = {{"0", "0.3"}, {"0.5", "1.7"}, {"0.49", "3.2"}, {"2.25", "1.1"},
                                 {"7.5", "9.5"}, {"13.1", "25"}, {"1", "7.99"}, {"0.1", "15"}};

// The complex instantiation on the real axis gives the real one's values,
// and the conjugate argument the conjugate values.
TEST_F(SteedKernel, ComplexArithmeticMatchesTheRealKernel) {
    for (const SteedCase& c : kSteedCases) {
        SCOPED_TRACE(std::string(c.nu) + ", " + c.x);
        const Float nu = zeltest::F(c.nu), x = zeltest::F(c.x);
        Float i, k;
        bessel::SteedIK(nu, x, &i, &k, static_cast<Float*>(nullptr), static_cast<Float*>(nullptr));
        Complex ci, ck;
        bessel::SteedIK(nu, Complex(x), &ci, &ck, static_cast<Complex*>(nullptr), static_cast<Complex*>(nullptr));
        EXPECT_LT(Relative(ci, Complex(i)), kAgreement);
        EXPECT_LT(Relative(ck, Complex(k)), kAgreement);

        const Complex z(x, Div(x, Float(3))), zc(z.re, -z.im);
        Complex iz, kz, izc, kzc;
        bessel::SteedIK(nu, z, &iz, &kz, static_cast<Complex*>(nullptr), static_cast<Complex*>(nullptr));
        bessel::SteedIK(nu, zc, &izc, &kzc, static_cast<Complex*>(nullptr), static_cast<Complex*>(nullptr));
        EXPECT_LT(Relative(izc, Complex(iz.re, -iz.im)), kAgreement);
        EXPECT_LT(Relative(kzc, Complex(kz.re, -kz.im)), kAgreement);
    }
}

// The derivatives meet the Wronskian I K' - I' K = -1/x, and asking for K
// alone gives the K of the full call.
TEST_F(SteedKernel, DerivativesMeetTheWronskian) {
    for (const SteedCase& c : kSteedCases) {
        SCOPED_TRACE(std::string(c.nu) + ", " + c.x);
        const Float nu = zeltest::F(c.nu), x = zeltest::F(c.x);
        Float i, k, ip, kp, kAlone;
        BesselIK(x, nu, &i, &k, &ip, &kp);
        const double w = zeltest::ToDouble(i * kp - ip * k) * zeltest::ToDouble(x);
        EXPECT_NEAR(w, -1, zeltest::kAP ? 1e-15 : 1e-12);
        BesselIK(x, nu, nullptr, &kAlone, nullptr, nullptr);
        EXPECT_TRUE(kAlone == k);
    }
}

}  // namespace
