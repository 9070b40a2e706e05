/*
 * Tests CompleteFactorTable, which fills a square table of Rational factors from a few given
 * entries, using reciprocals and products. Completing a table twice changes nothing. The test also
 * checks that each shipped table from ConverterFactors equals SizeRatio exactly for every pair of
 * units, and that factors reached through chains of units stay exact rationals.
 */
#include <gtest/gtest.h>

#include "FactorTable.h"

using APCore::MAPM;
using namespace Converters;

namespace {

Rational R(const char* text) { return Rational::FromText(text); }

// 1 b = 12 a, 1 c = 3 b: the rest follows by reciprocals and products.
TEST(FactorTable, CompletionDerivesEveryMissingFactor) {
    // At(0, 1) = 12 and At(1, 2) = 3 give At(0, 2) = 12 * 3 = 36, and every reverse entry is the
    // reciprocal, such as 1/36.
    FactorTable t(3);
    t.At(0, 1) = R("12");
    t.At(1, 2) = R("3");
    CompleteFactorTable(t);
    const char* want[3][3] = {{"1", "12", "36"}, {"1/12", "1", "3"}, {"1/36", "1/3", "1"}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(t.At(i, j) == R(want[i][j])) << i << "," << j;
    // Completing a table that is already full must leave every entry as it was.
    FactorTable again = t;
    CompleteFactorTable(again);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(again.At(i, j) == t.At(i, j));
}

TEST(FactorTable, ShippedFactorsCompleteEveryTableExactly) {
    for (ConverterKind kind : kAllConverters) {
        // Converters with no stored pairs have no factor table and are skipped.
        if (Converter(kind).storedPairs.empty()) continue;
        const FactorTable& t = ConverterFactors(kind);
        for (std::size_t i = 0; i < t.Size(); ++i)
            for (std::size_t j = 0; j < t.Size(); ++j)
                EXPECT_TRUE(t.At(i, j) == SizeRatio(kind, int(i), int(j)))
                    << Converter(kind).caption << " " << i << "," << j;
    }
}

TEST(FactorTable, ExactSizesGiveExactFactors) {
    // A kilogram derived through pounds, a gallon through cups, a troy ounce
    // through grains: all exact.
    EXPECT_TRUE(ConverterFactors(ConverterKind::Weight).At(5, 6).Value() == MAPM(1000));
    EXPECT_TRUE(ConverterFactors(ConverterKind::Volume).At(7, 6).Value() == MAPM(231));
    EXPECT_TRUE(ConverterFactors(ConverterKind::Weight).At(8, 11).Value() == MAPM(480));
    // Scale multiplies by the fraction exactly: 3937 * 1200 / 3937 gives 1200 with no rounding.
    EXPECT_TRUE(R("1200/3937").Scale(MAPM(3937)) == MAPM(1200));
    // Value rounds a fraction that does not terminate to kResultPlaces digits, like a MAPM divide
    // at that precision.
    EXPECT_TRUE(R("1/3").Value() == MAPM(1).divide(MAPM(3), kResultPlaces));
}

}  // namespace
