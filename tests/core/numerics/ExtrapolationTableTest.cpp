// Wynn's epsilon table: its first answers, its acceleration of a slowly
// converging sequence, and its bound on the number of entries.
#include <gtest/gtest.h>

#include "NumTestSupport.h"
#include "numerics/ExtrapolationTable.h"

using namespace ZEL_CORE_NS;
using namespace ZEL_CORE_NS::NumMethods;
using numtest::ToDouble;

namespace {

TEST(ExtrapolationTable, FewEntriesGiveTheNewestWithTheLargestError) {
    ExtrapolationTable table;
    Float result, abserr;
    table.Append(Float(1));
    table.Extrapolate(result, abserr);
    EXPECT_EQ(ToDouble(result), 1.0);
    EXPECT_GE(ToDouble(abserr), 1.7e308);
    table.Append(Float(0.5));
    table.Extrapolate(result, abserr);
    EXPECT_EQ(ToDouble(result), 0.5);
    EXPECT_GE(ToDouble(abserr), 1.7e308);
    EXPECT_EQ(table.Results(), 0u);   // nothing extrapolated yet
}

// Partial sums of 1 - 1/2 + 1/3 - ... converge to ln 2 with error ~1/n; the
// epsilon algorithm gets many digits from a dozen of them.
TEST(ExtrapolationTable, AcceleratesAnAlternatingSeries) {
    ExtrapolationTable table;
    Float sum = 0, result, abserr;
    int fullPasses = 0;
    for (int k = 1; k <= 14; ++k) {
        sum = sum + Float(k % 2 == 1 ? 1 : -1) / Float(k);
        table.Append(sum);
        const unsigned before = table.Results();
        table.Extrapolate(result, abserr);
        if (table.Results() > before && ++fullPasses <= 3) {
            EXPECT_GE(ToDouble(abserr), 1.7e308) << k;
        }
        ASSERT_LE(table.Count(), kExtrapolationMaxEntries);
    }
    EXPECT_NEAR(ToDouble(result), 0.69314718055994530942, 1e-9);
    EXPECT_LT(ToDouble(abserr), 1e-8);
    EXPECT_GT(ToDouble(abserr), 0.0);
}

// Without extrapolations that shorten it, the table drops its oldest entries
// instead of writing past its end.
TEST(ExtrapolationTable, KeepsItsNewestEntriesWhenFull) {
    ExtrapolationTable table;
    for (int i = 0; i < 120; ++i) {
        table.Append(Float(i));
        ASSERT_LE(table.Count(), kExtrapolationMaxEntries);
    }
    const unsigned n = table.Count();
    EXPECT_EQ(ToDouble(table.Entry(n - 1)), 119.0);
    EXPECT_EQ(ToDouble(table.Entry(n - 2)), 118.0);
    EXPECT_EQ(ToDouble(table.Entry(0)), 119.0 - (n - 1));
    Float result, abserr;
    table.Extrapolate(result, abserr);   // stays inside the table
    EXPECT_LE(table.Count(), kExtrapolationMaxEntries);
}

}  // namespace
