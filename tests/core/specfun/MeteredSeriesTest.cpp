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

TEST_F(MeteredSeriesTest, ReportCountsCancellationAsTheMeterDoesElsewhere) {
    if constexpr (!kAP) GTEST_SKIP() << "the double build's meter hears nothing";
    // e^-30 by its series: the sum's report and RecordLoss of its largest
    // term against the sum must read the same cancellation, since the rerun
    // driver reads both alike.
    const MeteredSum<Complex> s = ExpSeries(Complex(Float(-30)));
    int fromSum = 0, fromPieces = 0;
    {
        LossScope meter;
        s.Report();
        fromSum = LostDigits();
    }
    {
        LossScope meter;
        // The largest term, 30^30 / 30!.
        RecordLoss(F("7.76e11"), s.value.re);
        fromPieces = LostDigits();
    }
    EXPECT_NEAR(fromSum, fromPieces, 1);
    // Through a factor the count is the same.
    {
        LossScope meter;
        s.ReportIn(Mul(s.value, Float(3)), Float(3));
        EXPECT_NEAR(LostDigits(), fromPieces, 1);
    }
}

TEST_F(MeteredSeriesTest, ReciprocalOfAFractionCountsItsSmallPartsRoundingInFull) {
    if constexpr (!kAP) GTEST_SKIP() << "the double build's meter hears nothing";
    // A fraction's value 1 + 1e-15 i, rounded at its largest step (about 1):
    // 1/v's imaginary part, -1e-15, holds only the digits above that
    // rounding, some 15 fewer than the working digits. Counted against the
    // settled digits alone it would read 11 fewer: a rerun would not come.
    MeteredSum<Complex> v;
    v.value = Complex(Float(1), F("1e-15"));
    const int rounding = 1 - WorkDigits();
    v.errors = PartErrors{rounding, rounding};
    v.rounding = v.errors;
    const Complex reciprocal = Complex(Float(1)) / v.value;
    const Complex factor(Float(2), Float(0));
    LossScope meter;
    ReportReciprocalIn(reciprocal * factor, v, reciprocal, factor);
    EXPECT_GE(LostDigits(), 15);
    EXPECT_LE(LostDigits(), 18);
}

TEST_F(MeteredSeriesTest, PassReportedThroughTheDriverIsRunAgainWhereItCancelled) {
    if constexpr (!kAP) GTEST_SKIP() << "the double build runs one pass";
    // e^-25 by its series cancels some 20 digits: a pass that reports that
    // through the driver must be run again until it keeps what the rerun
    // driver promises (the working digits less kLossBeforeRerun).
    const Float result = WithEnoughDigits([] {
        const MeteredSum<Complex> s = ExpSeries(Complex(Float(-25)));
        s.Report();
        return s.value.re;
    });
    const Float want = Exp(Float(-25), 80);
    EXPECT_LE(Relative(result, want), std::pow(10.0, 1 + kLossBeforeRerun - WorkDigits()));
}

// 1F1(1; b; z) = sum z^n / (b)_n, watched: its terms projected in doubles
// from the last one (|t(m+1) / t(m)| = |z| / |b + m|, b + m carried exactly)
// over the next `ahead` terms, and a divergence guard that sees the sum.
struct RegrowthWatch {
    Float b;
    double absZ;
    int settled;
    int ahead = 40;
    int sumsSeen = 0;
    template <class N>
    void Term(int n, const N& term, const N& sumBefore) {
        ++sumsSeen;
        // Past its first terms, a term some ten times the sum before it: diverging.
        if (n > 30 && Magnitude(term) >= Magnitude(sumBefore) + 1) throw CannotBeEvaluatedError();
    }
    template <class N>
    bool RisesAgain(int n, const N& term, const N& sum) {
        double t = Magnitude(term);
        const double floor = Magnitude(sum) - settled;
        for (int m = n; m < n + ahead; ++m) {
            t += std::log10(absZ) - std::log10(std::fabs(zeltest::ToDouble(b + Float(m))));
            if (t > floor) return true;
        }
        return false;
    }
};

TEST_F(MeteredSeriesTest, WatchedSumGoesPastAProjectedRegrowthAndMetersItsPeak) {
    // b beside -20, -12 or -7: the terms fall below the settled digits long
    // before b + n nears zero, where they rise again (to 4e-16 at b = -20 +
    // 1e-45, z = 0.01).
    for (const std::string& line : zeltest::DataLines("metered_regrowth.txt")) {
        std::istringstream in(line);
        std::string kind, b, re, im, equals, wantRe, wantIm;
        in >> kind >> b >> re >> im >> equals >> wantRe >> wantIm;
        SCOPED_TRACE(line);
        const Complex z(F(re), F(im));
        const Float parameter = F(b);
        // (a double holds b beside an integer as that integer: a pole)
        if (fmath::IsIntegral(parameter)) continue;
        const auto next = [&](int n, const Complex& t) { return Div(Mul(t, z), parameter + Float(n - 1)); };
        RegrowthWatch watch{parameter, zeltest::ToDouble(Abs(z)), SeriesSettledDigits()};
        const MeteredSum<Complex> s = SumConvergentWatched(Complex(Float(1)), next, watch);
        EXPECT_EQ(watch.sumsSeen, s.terms - 1);
        EXPECT_TRUE(WithinClaim(s.value.re, F(wantRe), s.errors.re));
        EXPECT_TRUE(WithinClaim(s.value.im, F(wantIm), s.errors.im));
        EXPECT_GE(s.Kept(), kAP ? ResultDigits() : kDoubleResultDigits - 2);
        if constexpr (kAP) {
            // Unwatched, the sum stops before the peak where there is one.
            const MeteredSum<Complex> plain = SumConvergent(Complex(Float(1)), next);
            if (s.terms > plain.terms + 4) {
                EXPECT_FALSE(WithinClaim(plain.value.re, F(wantRe), plain.errors.re));
            }
        }
    }
}

TEST_F(MeteredSeriesTest, WatchedSumLetsTheGuardEndADivergentSeries) {
    // 2F0(1, 1;; 1/2): n! / 2^n falls to n = 1, then grows past any sum.
    RegrowthWatch watch{Float(1), 0.5, SeriesSettledDigits()};
    EXPECT_THROW(SumConvergentWatched(Float(1), [](int n, const Float& t) { return Mul(t, Float(n) / Float(-2)); },
                                      watch),
                 CannotBeEvaluatedError);
    // The guard ended it, not the term limit.
    EXPECT_LT(watch.sumsSeen, 40);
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
