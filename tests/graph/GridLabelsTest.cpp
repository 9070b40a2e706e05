// The grid labels' texts, read against their step, and the labels that are
// left out where they would run into their neighbour.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GridLabels.h"
#include "PlotModel.h"

using namespace Plot;

namespace {

// The labels of the grid lines of [from, to) at that step.
std::vector<std::string> Labels(double from, double to, double step) {
    std::vector<double> values;
    GridValues(from, to, step, values);
    std::vector<std::string> labels;
    for (double v : values) labels.push_back(GridLabel(v, step));
    return labels;
}

TEST(GridLabels, TextsAtTheirStep) {
    struct Case { double value, step; const char* label; };
    const Case cases[] = {
        // a step of 1 far from zero: every digit down to the units
        {123456789, 1, "123456789"}, {123456790, 1, "123456790"}, {-123456789, 1, "-123456789"},
        // small values keep the plot's four significant digits
        {-10, 1, "-10"}, {5, 1, "5"}, {0.30000000000000004, 0.1, "0.3"}, {1.75, 0.25, "1.75"},
        // steps that are not a power of ten need their own last digit
        {1000002.5, 2.5, "1000002.5"}, {1.0000001, 1e-7, "1.0000001"}, {123457000, 1000, "1.23457e+08"},
        // huge and tiny magnitudes in exponent form
        {-5e300, 1e300, "-5e+300"}, {2e-300, 1e-300, "2e-300"},
        // zero at the step's scale, whatever rounding left
        {0, 1, "0"}, {1e-17, 0.1, "0"}, {-4e290, 1e300, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(GridLabel(c.value, c.step), c.label) << c.value << " at " << c.step;
}

// Neighbouring lines read differently wherever the range lies.
TEST(GridLabels, NeighboursDiffer) {
    struct Case { double from, to, step; };
    const Case cases[] = {
        {123456789, 123456799.5, 1}, {-5e300, 5.5e300, 1e300}, {1e15, 1e15 + 20, 2},
        {0.001, 0.0021, 0.0001}, {-1e-5, 1.1e-5, 2.5e-6}, {98765.4321, 98765.4331, 0.0001},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> labels = Labels(c.from, c.to, c.step);
        ASSERT_GT(labels.size(), 5u) << c.from;
        EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size())
            << c.from << " .. " << c.to << ": " << labels.front() << " .. " << labels.back();
    }
}

// Left to right (x labels) and bottom to top (y labels): a label that would
// come closer than the gap to the last one kept is left out; the next one
// that clears it is drawn.
TEST(GridLabels, SpacerLeavesOutOverlappingLabels) {
    LabelSpacer across(4);
    EXPECT_TRUE(across.Take(0, 40));
    EXPECT_FALSE(across.Take(30, 70));
    EXPECT_FALSE(across.Take(42, 80));   // within the gap
    EXPECT_TRUE(across.Take(44, 80));
    EXPECT_TRUE(across.Take(200, 240));

    LabelSpacer upward(0);
    EXPECT_TRUE(upward.Take(200, 213));
    EXPECT_FALSE(upward.Take(190, 203));
    EXPECT_TRUE(upward.Take(187, 200));
    EXPECT_TRUE(upward.Take(174, 187));
}

}  // namespace
