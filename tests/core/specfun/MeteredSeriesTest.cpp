// The metered series driver: each part of a complex sum settled and judged
// against its own size, the cancellation and the truncation it reports,
// the reach of an expansion looked at before it is summed, and the
// first-order rule for a part below the working digits.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "CoreTestSupport.h"
#include "TestData.h"
#include "specfun/framework/MeteredSeries.h"
#include "specfun/framework/TinyPart.h"

namespace {

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::SpecFunctions;
using zeltest::F;
using zeltest::kAP;

class MeteredSeriesTest : public zeltest::CoreTest {};

// |got - want| / |want| as a double (want not zero).
double Relative(const Float& got, const Float& want) {
    return zeltest::ToDouble(Div(zeltest::AbsF(got - want), zeltest::AbsF(want), 20));
}

// e^z by its series, t(n) = t(n-1) z / n.
MeteredSum<Complex> ExpSeries(const Complex& z, const SumLimits& limits = SumLimits()) {
    return SumConvergent(Complex(Float(1)), [&](int n, const Complex& t) {
        return Div(Mul(t, z, limits.digits), Float(n), limits.digits);
    }, limits);
}

TEST_F(MeteredSeriesTest, EachPartSettlesAgainstItsOwnSize) {
    // e^(1 + 1e-30 i) = e (cos 1e-30 + i sin 1e-30): the imaginary part lies
    // 30 orders below the real one and keeps its own digits.
    const MeteredSum<Complex> s = ExpSeries(Complex(Float(1), F("1e-30")));
    const Float e = Exp(Float(1), 60);
    const double tolerance = kAP ? 1e-32 : 1e-15;
    EXPECT_LE(Relative(s.value.re, e), tolerance);
    EXPECT_LE(Relative(s.value.im, Mul(e, F("1e-30"), 60)), tolerance);
    EXPECT_GE(s.Kept(), ResultDigits());
}

// Whether `got` lies within the error a sum claims for it (the decimal
// exponent of its absolute error) of `want`.
bool WithinClaim(const Float& got, const Float& want, int error) {
    const Float miss = zeltest::AbsF(got - want);
    if (fmath::IsZero(miss)) return true;
    return error != kZeroMagnitude && Magnitude(miss) <= error;
}

TEST_F(MeteredSeriesTest, PartWhoseTermsAlternateWithZerosIsSettledOnlyByItsOwnTerms) {
    // e^(iy) beside a multiple of pi/2: one part is tiny, and every other
    // term of the series is zero in it. A zero term neither settles that
    // part nor makes its error exact: the error each part claims holds,
    // and the tiny part keeps the digits its largest term leaves it.
    for (const std::string& line : zeltest::DataLines("metered_series.txt")) {
        std::istringstream in(line);
        std::string kind, re, im, equals, wantRe, wantIm;
        in >> kind >> re >> im >> equals >> wantRe >> wantIm;
        SCOPED_TRACE(line);
        const MeteredSum<Complex> s = ExpSeries(Complex(F(re), F(im)));
        EXPECT_TRUE(WithinClaim(s.value.re, F(wantRe), s.errors.re));
        EXPECT_TRUE(WithinClaim(s.value.im, F(wantIm), s.errors.im));
        if constexpr (kAP) {
            // The largest term is below 10^4: 45 digits leave a part of
            // 1e-28 at least ten.
            EXPECT_GE(s.Kept(), 10);
        }
    }
}

TEST_F(MeteredSeriesTest, TermZeroInEveryPartEndsTheSumAtItsRounding) {
    // (1 + z)^3 by its binomial series: t(4) = 0 ends it, and the sum is
    // exact but for its rounding.
    const Complex z(F("0.5"), F("0.25"));
    const MeteredSum<Complex> s = SumConvergent(Complex(Float(1)), [&](int n, const Complex& t) {
        return t * z * Float(4 - n) / Float(n);
    });
    EXPECT_EQ(s.terms, 5);
    const Complex want = (Complex(Float(1)) + z) * (Complex(Float(1)) + z) * (Complex(Float(1)) + z);
    EXPECT_TRUE(WithinClaim(s.value.re, want.re, s.errors.re));
    EXPECT_TRUE(WithinClaim(s.value.im, want.im, s.errors.im));
    EXPECT_GE(s.Kept(), ResultDigits());
}

TEST_F(MeteredSeriesTest, CancellationIsReportedAndCarriedDigitsMendIt) {
    // e^-30 by its series: terms up to 8e11 give a sum of 9e-14.
    const Float want = Exp(Float(-30), 60);
    const MeteredSum<Complex> plain = ExpSeries(Complex(Float(-30)));
    const int kept = plain.Kept();
    const double error = Relative(plain.value.re, want);
    // The error stays within what the sum says it keeps.
    if constexpr (kAP) {
        EXPECT_LE(error, std::pow(10.0, 1 - kept));
        EXPECT_LT(kept, SeriesSettledDigits() - 10);
        LossScope meter;
        plain.Report();
        EXPECT_GE(LostDigits(), 10);
        SumLimits carried;
        carried.digits = WorkDigits() + 30;
        const MeteredSum<Complex> more = ExpSeries(Complex(Float(-30)), carried);
        EXPECT_GE(more.Kept(), SeriesSettledDigits());
        EXPECT_LE(Relative(more.value.re, want), 1e-32);
    }
}

TEST_F(MeteredSeriesTest, AsymptoticSumStopsAtItsSmallestTermAndSaysSo) {
    // sum (2n-1)!! (-w)^n with w = 1/(2 x^2), x = 3: the smallest term is
    // about e^-9, well above the digits carried.
    const Float w = Div(Float(1), Float(18));
    const MeteredSum<Float> s = SumAsymptotic(Float(1), [&](int n, const Float& t) {
        return Mul(t, -(w * Float(2 * n - 1)), WorkDigits());
    });
    EXPECT_TRUE(s.truncated);
    const double smallest = SmallestTermLog10(1.0 / 18, 2, -1);
    EXPECT_NEAR(s.errors.re, std::floor(smallest), 1);
    EXPECT_FALSE(s.Reaches(SeriesSettledDigits()));
    EXPECT_FALSE(ExpansionReaches(smallest, 0, SeriesSettledDigits()));
    // Far out the expansion reaches every digit and is not truncated.
    const Float step = Div(Float(1), Float(2 * 400 * 400));
    const MeteredSum<Float> t = SumAsymptotic(Float(1), [&](int n, const Float& u) {
        return Mul(u, -(step * Float(2 * n - 1)), WorkDigits());
    });
    EXPECT_FALSE(t.truncated);
    EXPECT_TRUE(t.Reaches(ResultDigits()));
    EXPECT_TRUE(ExpansionReaches(SmallestTermLog10(1.0 / (2 * 400 * 400), 2, -1), 0, SeriesSettledDigits()));
}

TEST_F(MeteredSeriesTest, ResultJudgesItsSmallerPartAgainstTheSumsError) {
    // A sum good to 1e-30 absolute feeding a result whose imaginary part is
    // 1e-40: that part keeps nothing.
    MeteredSum<Complex> s;
    s.value = Complex(Float(1));
    s.errors = PartErrors{-31, kZeroMagnitude};
    const Complex result(Float(1), F("1e-40"));
    EXPECT_FALSE(s.ReachesIn(result, Complex(Float(1), F("1e-10")), 5));
    EXPECT_TRUE(s.ReachesIn(Complex(Float(1), F("1e-10")), Complex(Float(1), F("1e-10")), 5));
    // A factor with a tiny imaginary part carries little of the real
    // part's error into the imaginary part of the result.
    s.errors = PartErrors{-31, -71};
    EXPECT_TRUE(s.ReachesIn(Complex(Float(1), F("1e-40")), Complex(Float(1), F("1e-50")), 21));
    EXPECT_FALSE(s.ReachesIn(Complex(Float(1), F("1e-40")), Complex(Float(1), F("1e-20")), 21));
    EXPECT_EQ(DigitsKept(Magnitude(F("1e-10")), kZeroMagnitude), kAllSettled);
}

TEST_F(MeteredSeriesTest, TinyPartTakesTheFirstOrderTerms) {
    // z^2 - 1 at 1 + i eps: the real part -eps^2 comes from the curvature alone.
    const Float eps = F("1e-60");
    Complex got;
    ASSERT_TRUE(ByTinyImaginaryPart(Complex(Float(1), eps), [](const Float& x) {
        return Jet<Float>{Mul(x, x) - Float(1), x + x, Float(2), true};
    }, got));
    EXPECT_EQ(got.re, -F("1e-120"));
    EXPECT_EQ(got.im, F("2e-60"));
    // i eps alone is no point beside the axis (it may be a singular point).
    EXPECT_FALSE(ByTinyImaginaryPart(Complex(Float(0), eps), [](const Float&) { return Jet<Float>{}; }, got));
    // e^(1 + i eps) = e + i e eps.
    ASSERT_TRUE(ByTinyImaginaryPart(Complex(Float(1), eps), [](const Float& x) {
        const Float e = Exp(x);
        return Jet<Float>{e, e, e, true};
    }, got));
    const Float e = Exp(Float(1), 60);
    EXPECT_LE(Relative(got.im, Mul(e, eps, 60)), kAP ? 1e-43 : 1e-15);
    // Not below the working digits: the rule leaves the value to the kernel.
    const bool applies = ByTinyImaginaryPart(Complex(Float(1), F("1e-30")), [](const Float&) {
        return Jet<Float>{};
    }, got);
    EXPECT_EQ(applies, !kAP);
    EXPECT_FALSE(BelowWorkingDigits(Float(0), Float(1)));
    EXPECT_EQ(BelowWorkingDigits(F("1e-40"), F("1e-10")), !kAP);
}

}  // namespace
