// The rising-start sum: terms that rise before they fall are summed through
// their rise, then stopped as an asymptotic expansion, each part judged
// against its own terms.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "specfun/framework/RisingSeries.h"

namespace {

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::SpecFunctions;
using zeltest::F;
using zeltest::kAP;

class RisingSeriesTest : public zeltest::CoreTest {};

// Digits of `want` that `got` keeps, as the driver counts them.
int DigitsRight(const Float& got, const Float& want) {
    const Float off = got - want;
    return fmath::IsZero(off) ? kAllSettled : Magnitude(want) - Magnitude(off);
}

// Hankel's sum S = sum a_k(nu) / z^k, a_k = a_(k-1) (4nu^2 - (2k-1)^2) / (8k).
MeteredSum<Complex> HankelS(double nu, const Complex& z) {
    const Float mu4(4 * nu * nu);
    const Complex inverse = Complex(Float(1)) / z;
    return SumRising(Complex(Float(1)), [&](int k, const Complex& t) {
        const Float odd(2 * k - 1);
        return t * inverse * Div(mu4 - odd * odd, Float(8 * k));
    });
}

TEST_F(RisingSeriesTest, TermsThatRiseFirstAreSummedThroughTheirRise) {
    // e^20 by its series: the first term is its smallest until n = 20, so an
    // asymptotic stop would end the sum at once.
    const MeteredSum<Float> s = SumRising(Float(1), [](int n, const Float& t) { return Div(t * Float(20), Float(n)); });
    EXPECT_FALSE(s.truncated);
    EXPECT_GE(DigitsRight(s.value, Exp(Float(20), 60)), kAP ? 30 : 14);
    // Its error, the rounding of its largest term (20^20/20! = 4.3e7) and
    // the last term it took, leaves the digits a result promises.
    EXPECT_GE(s.errors.re, 7 - WorkDigits() + kSumRoundingDigits);
    EXPECT_GE(s.Kept(), ResultDigits());
}

TEST_F(RisingSeriesTest, AnExpansionThatDivergesStopsAtItsSmallestTermAfterTheRise) {
    // K's sum of order 30.25 at z = 10 + 5i: the terms rise to about
    // 2.5e12, fall to about 480 (k = 44), then grow again; the sum stops at
    // its smallest term and says so.
    const MeteredSum<Complex> s = HankelS(30.25, Complex(Float(10), Float(5)));
    EXPECT_TRUE(s.truncated);
    EXPECT_FALSE(s.Reaches(ResultDigits()));
    EXPECT_EQ(s.terms, 45);
}

TEST_F(RisingSeriesTest, AFiniteExpansionEndsAtItsLastTerm) {
    // Order 2.5: a_k vanishes from k = 3 on; S = 1 + 3/z + 3/z^2 at z = 0.5 + 2i.
    const Complex z(F("0.5"), Float(2));
    const MeteredSum<Complex> s = HankelS(2.5, z);
    EXPECT_FALSE(s.truncated);
    EXPECT_EQ(s.terms, 3);
    // Its error is its rounding alone: no term is left out.
    EXPECT_GE(s.Kept(), ResultDigits());
    const Complex inverse = Complex(Float(1)) / z;
    const Complex want = Complex(Float(1)) + inverse * Float(3) + inverse * inverse * Float(3);
    EXPECT_GE(DigitsRight(s.value.re, want.re), kAP ? 40 : 15);
    EXPECT_GE(DigitsRight(s.value.im, want.im), kAP ? 40 : 15);
}

TEST_F(RisingSeriesTest, APartFarBelowTheOtherKeepsItsDigitsAgainstItsOwnTerms) {
    // S of order 0 at z = 60 + 1e-40 i: the imaginary part lies some 42
    // orders below the real one and is settled against its own terms.
    const MeteredSum<Complex> s = HankelS(0, Complex(Float(60), F("1e-40")));
    EXPECT_GE(s.Kept(), ResultDigits());
    // Im S to its smallest term (mpmath at 120 digits).
    EXPECT_GE(DigitsRight(s.value.im, F("3.408758103054484197300787860272645936145e-45")), kAP ? 32 : 14);
}

}  // namespace
