// The wide driver against mpmath (wide_metered_series.txt, made by
// gen_wide_metered_series.py): each part's true error lies within the error
// the driver claims, and the digits claimed are those the wide number can
// hold; a cap is refused, never cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "Errors.h"
#include "TestData.h"
#include "specfun/framework/WideMeteredSeries.h"

namespace {

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::SpecFunctions;
using namespace ZEL_CORE_NS::SpecFunctions::wide;

struct Row {
    Wide input;
    Wide re, im;
};

Wide ReadWide(std::istringstream& in) {
    std::string high, low, sign;
    int e = 0;
    in >> high >> low >> e >> sign;
    const U128 m = (static_cast<U128>(std::stoull(high, nullptr, 16)) << 64) | std::stoull(low, nullptr, 16);
    return Wide{m, e, sign == "-"};
}

std::vector<Row> Rows(const std::string& kind) {
    std::vector<Row> rows;
    for (const std::string& line : zeltest::DataLines("wide_metered_series.txt")) {
        std::istringstream in(line);
        std::string name, equals;
        in >> name;
        if (name != kind) continue;
        Row row;
        row.input = ReadWide(in);
        in >> equals;
        row.re = ReadWide(in);
        if (kind == "expi") row.im = ReadWide(in);
        rows.push_back(row);
    }
    return rows;
}

// The true error of a part is below 10^(claimed + 1) (the claim is a
// decimal exponent, floor of log10).
void ExpectWithin(const Wide& got, const Wide& want, int claimed, const std::string& what) {
    const Wide error = Sub(got, want);
    if (IsZero(error)) return;
    ASSERT_NE(claimed, kZeroMagnitude) << what << ": claimed exact, off by " << ToDouble(error);
    EXPECT_LT(MagnitudeBelow(error), claimed + 1) << what << ": off by " << ToDouble(error);
}

// e^(iy) beside multiples of pi/2: one part tiny, its terms zero every other
// step; the tiny part keeps what its cancellation leaves (the terms reach
// y^2/2 ... 10^3, the part 10^-15 ... 10^-28), and says so.
TEST(WideMeteredSeries, SumSettlesEachPartAgainstItsOwnSize) {
    const std::vector<Row> rows = Rows("expi");
    ASSERT_EQ(rows.size(), 7u);
    for (const Row& row : rows) {
        const WideCx iy{Wide{}, row.input};
        const MeteredSum<WideCx> sum = SumTerms(WideCx{FromInt(1), Wide{}}, [&](int n, const WideCx& t) {
            return Mul(Mul(t, iy), Recip(FromInt(n)));
        });
        const std::string what = "y = " + std::to_string(ToDouble(row.input));
        ExpectWithin(sum.value.re, row.re, sum.errors.re, what + " re");
        ExpectWithin(sum.value.im, row.im, sum.errors.im, what + " im");
        // The tiny part holds no more than 38 digits less its cancellation.
        const int tiny = std::min(MagnitudeBelow(row.re), MagnitudeBelow(row.im));
        EXPECT_LE(sum.Kept(), kWideDigits + tiny) << what;
        EXPECT_GE(sum.Kept(), kWideDigits + tiny - 8) << what;
    }
}

TEST(WideMeteredSeries, SumOfRealTermsSettlesTheSettledDigits) {
    const std::vector<Row> rows = Rows("exp");
    ASSERT_EQ(rows.size(), 7u);
    for (const Row& row : rows) {
        const MeteredSum<Wide> sum = SumTerms(FromInt(1), [&](int n, const Wide& t) {
            return Mul(Mul(t, row.input), Recip(FromInt(n)));
        });
        const std::string what = "x = " + std::to_string(ToDouble(row.input));
        ExpectWithin(sum.value, row.re, sum.errors.re, what);
        // e^-10 cancels about 8 digits of terms up to 10^3.
        const int cancelled = ToDouble(row.input) < 0 ? static_cast<int>(-ToDouble(row.input) * 0.87) : 0;
        EXPECT_GE(sum.Kept(), SeriesSettledDigits() - cancelled - 1) << what;
    }
}

// The fraction of e^x E1(x): slowest beside x = 2 (some 220 steps), where
// its changes fall slowly and the tail exceeds the last change.
TEST(WideMeteredSeries, FractionClaimsItsTail) {
    const std::vector<Row> rows = Rows("e1fraction");
    ASSERT_EQ(rows.size(), 6u);
    for (const Row& row : rows) {
        const double x = ToDouble(row.input);
        const MeteredSum<Wide> f = SumFraction([&](int n) {
            if (n == 0) return FractionParts{Wide{}, Wide{}, 0, 0};
            const std::int64_t numerator = n == 1 ? 1 : -static_cast<std::int64_t>(n - 1) * (n - 1);
            return FractionParts{FromInt(numerator), Add(row.input, FromInt(2 * n - 1)),
                                 static_cast<double>(numerator), x + (2 * n - 1)};
        });
        const std::string what = "x = " + std::to_string(ToDouble(row.input));
        ExpectWithin(f.value, row.re, f.errors.re, what);
        EXPECT_GE(f.Kept(), SeriesSettledDigits()) << what;
    }
}

// The mean of 1 and x, each step bounding its distance from the limit by
// (a - b)^2 / (8 b); all the wide number's digits, and a mean of equal
// numbers is exact at once.
TEST(WideMeteredSeries, IterationSettlesOnItsProvenBound) {
    const std::vector<Row> rows = Rows("agm");
    ASSERT_EQ(rows.size(), 6u);
    for (const Row& row : rows) {
        Wide a = FromInt(1), b = row.input;
        const MeteredSum<Wide> mean = Iterate([&](int) {
            const Wide next = Half(Add(a, b));
            const Wide gap = Sub(a, b);
            const int bound = IsZero(gap) ? kZeroExponent : 2 * (Exponent(gap) + 1) - Exponent(b) - 3;
            b = Sqrt(Mul(a, b));
            a = next;
            return IterationStep{next, bound};
        });
        const std::string what = "x = " + std::to_string(ToDouble(row.input));
        ExpectWithin(mean.value, row.re, mean.errors.re, what);
        EXPECT_GE(mean.Kept(), kWideDigits - 3) << what;
    }
    Wide a = FromInt(1);
    const MeteredSum<Wide> same = Iterate([&](int) { return IterationStep{a, kZeroExponent}; });
    EXPECT_EQ(same.terms, 1);
    EXPECT_EQ(ToDouble(same.value), 1.0);
}

// A sum, fraction or iteration still unsettled at its cap is refused.
TEST(WideMeteredSeries, CapIsRefused) {
    // sum 1/n^2 settles nowhere near 50 terms.
    EXPECT_THROW(SumTerms(FromInt(1), [](int n, const Wide&) { return Recip(FromInt(std::int64_t{n + 1} * (n + 1))); },
                          WideLimits(50)),
                 CannotBeEvaluatedError);
    EXPECT_THROW(SumFraction([](int n) {
                     const std::int64_t numerator = n == 1 ? 1 : -std::int64_t{n - 1} * (n - 1);
                     return FractionParts{FromInt(numerator), FromInt(2 * n + 1), static_cast<double>(numerator),
                                          2.0 * n + 1};
                 }, WideLimits(20)),
                 CannotBeEvaluatedError);
    EXPECT_THROW(Iterate([](int) { return IterationStep{FromInt(1), 0}; }, IterationLimits(10)),
                 CannotBeEvaluatedError);
}

}  // namespace
