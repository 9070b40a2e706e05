// The Bessel kernels on arguments the entry points never pass but a
// computation in the double build can reach, Steed's method for I and K,
// written once over real and complex numbers, checked against itself, and
// Temme's gamma coefficients at the raised working digits of a rerun
// (bessel_kernels.txt), and the digits Hankel's complex sums claim for a
// part far below their terms (bessel_hankel_claims.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "CoreTestSupport.h"
#include "TestData.h"
#include "specfun/bessel/Bessel.h"
#include "specfun/bessel/BesselSupport.h"
#include "specfun/framework/Complex.h"
#include "specfun/framework/Precision.h"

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

// Each row's four coefficients to the working digits less two (the
// double build, which cannot raise its digits: to its own).
TEST_F(SteedKernel, GammaCoefficientsKeepTheRaisedWorkingDigits) {
    for (const std::string& line : zeltest::DataLines("bessel_kernels.txt")) {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string name, mu, equals, expected[4];
        int digits = 0;
        in >> name >> digits >> mu >> equals >> expected[0] >> expected[1] >> expected[2] >> expected[3];
        ASSERT_EQ(name, "TemmeGammas");
        const WorkPrecision at(digits);
        Float got[4];
        TemmeGammas(zeltest::F(mu.substr(2)), &got[2], &got[3], &got[0], &got[1]);
        const Float tolerance = zeltest::F(zeltest::kAP ? "1e-" + std::to_string(digits - 2) : "5e-16");
        for (int i = 0; i < 4; ++i) {
            const Float want = zeltest::F(expected[i].substr(2));
            const Float error = zeltest::AbsF(Sub(got[i], want, 2 * digits));
            EXPECT_LE(error, Mul(zeltest::AbsF(want), tolerance, 10)) << "coefficient " << i;
        }
    }
}

// Hankel's complex sums at a z beside a line where one part of K or I
// vanishes: that part lies far below the terms, and the first term the
// sums leave out weighs on it. Each part keeps the digits the kernel
// claims (the working digits less what the meter heard), or the kernel
// declines.
class HankelKernel : public zeltest::CoreTest {};

TEST_F(HankelKernel, ComplexSumsClaimNoDigitAPartLacks) {
    for (const std::string& line : zeltest::DataLines("bessel_hankel_claims.txt")) {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string name, nu, x, y, equals, re, im;
        in >> name >> nu >> x >> y >> equals >> re >> im;
        const Complex z(zeltest::F(x.substr(2)), zeltest::F(y.substr(2)));
        const Complex want(zeltest::F(re.substr(2)), zeltest::F(im.substr(2)));
        Complex got;
        const LossScope meter;
        const bool modified = name == "HankelK";
        if (!HankelIK(zeltest::F(nu.substr(2)), z, modified ? nullptr : &got, modified ? &got : nullptr)) continue;
        const int claimed = zeltest::kAP ? SeriesSettledDigits() - std::max(0, LostDigits()) : ResultDigits();
        const Float tolerance = zeltest::F("1e-" + std::to_string(claimed - 1));
        EXPECT_LE(zeltest::AbsF(Sub(got.re, want.re, 60)), Mul(zeltest::AbsF(want.re), tolerance, 10)) << "re";
        EXPECT_LE(zeltest::AbsF(Sub(got.im, want.im, 60)), Mul(zeltest::AbsF(want.im), tolerance, 10)) << "im";
    }
}

}  // namespace
