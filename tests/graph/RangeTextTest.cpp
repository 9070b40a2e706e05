// The range fields' texts of a moved view: few digits, read back to the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "RangeText.h"

using Plot::RangeText;

namespace {

TEST(RangeText, FewestDigitsThatKeepTheView) {
    struct Case { double bound, span; const char* text; };
    const Case cases[] = {
        {-50.0 / 7, 100.0 / 7, "-7.143"},          // zoomed in from [-10, 10]
        {14, 28, "14"},                                 // zoomed out: whole numbers stay whole
        {-10.000000000000002, 20, "-10"}, {3000, 6000, "3000"}, {-0.00025, 0.0005, "-0.00025"},
        {123456789.25, 10, "123456789.25"},               // far from zero: every digit the span needs
        {-5e300, 1e301, "-5e300"},                      // no "+" nor leading zeros in the exponent
        {2.5e-7, 1e-6, "2.5e-7"}, {1.0 / 3, 1, "0.33333"},
        {1e-20, 14, "0"}, {1e-5, 14, "0"},                               // zero at the span's scale
        {0, 1, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(RangeText(c.bound, c.span), c.text) << c.bound;
}

// The two fields of a range read alike: the same places after the point.
TEST(RangeText, BothBoundsWithTheSamePlaces) {
    struct Case { double lo, hi; const char* loText; const char* hiText; };
    const Case cases[] = {
        {6 * (50.0 / 7) - 50, 50.0 / 7, "-7.1429", "7.1429"},   // zoomed in: not quite symmetric
        {-0.5, 12.25, "-0.50", "12.25"},
        {0, 0.125, "0", "0.125"},
        {-5e300, 5e300, "-5e300", "5e300"},
    };
    for (const Case& c : cases) {
        const Plot::RangeTextPair texts = Plot::RangeTexts(c.lo, c.hi);
        EXPECT_EQ(texts.lo, c.loText) << c.lo;
        EXPECT_EQ(texts.hi, c.hiText) << c.hi;
    }
}

TEST(RangeText, ReadsBackWithinTheTolerance) {
    for (double bound : {-7.3, 3.14159265358979, 0.1 + 0.2, 1.0 / 3, -123456.789012345, 9.87654321e-5}) {
        for (double span : {1e-9, 1e-3, 1.0, 1e6}) {
            const double back = std::strtod(RangeText(bound, span).c_str(), nullptr);
            EXPECT_LE(std::fabs(back - bound), span * Plot::kRangeTextTolerance) << bound << " " << span;
        }
    }
}

}  // namespace
