// The input dialog's fields without the window: list entries, the edit
// boxes' texts both ways, and where the rows go.
#include "InputFields.h"

#include "Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace InputFields;

// Bars at the ends or doubled leave no entry, but spaces stay as they stand, so " | x" gives " "
// and " x".
TEST(InputFields, AlternativesAreCutAtBarsWithoutEmptyPieces) {
    struct Case {
        const char* alts;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"a|b|c", {"a", "b", "c"}}, {"||a||b|", {"a", "b"}}, {"", {}}, {"|", {}}, {"one", {"one"}}, {" | x", {" ", " x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitAlternatives(c.alts), c.entries) << c.alts;
}

TEST(InputFields, EditBoxesStartWithGeneralFormatOrTheInteger) {
    struct Case {
        DblCore::Value value;
        const char* text;
    };
    DblCore::Value vector;
    vector.SetType(DblCore::Value::kVector);
    const Case cases[] = {
        {DblCore::Value(2.5), "2.5"},          {DblCore::Value(0.0001), "0.0001"},
        {DblCore::Value(0.00001), "1e-05"},    {DblCore::Value(1234567.0), "1.23457e+06"},
        {DblCore::Value(100000.0), "100000"},  {DblCore::Value(-0.5), "-0.5"},
        {DblCore::Value(9999999999LL), "9999999999"}, {DblCore::Value(-7), "-7"},
        {DblCore::Value(1.0, 2.0, false), ""}, {vector, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EditText(c.value), c.text);
}

TEST(InputFields, TypedNumbersAreReadOrRefused) {
    struct Good {
        const char* text;
        bool real;
        double number;
    };
    // Either comma or point is the decimal separator, and a separator makes the value real;
    // without one it is an integer, leading zeros allowed, so "007" reads as 7.
    const Good good[] = {
        {"3,5", true, 3.5}, {"3.5", true, 3.5}, {"-2", false, -2}, {"9999999999", false, 9999999999.0},
        {"007", false, 7}, {".5", true, 0.5}, {"-0,25", true, -0.25},
    };
    for (const Good& g : good) {
        const DblCore::Value value = ReadEditText(g.text);
        EXPECT_EQ(value.GetType(), g.real ? DblCore::Value::kReal : DblCore::Value::kInteger) << g.text;
        EXPECT_EQ(g.real ? value.GetDouble() : static_cast<double>(value.GetInt()), g.number) << g.text;
    }
    // Exponents, expressions, empty text, a lone sign, a space at either end and a second
    // separator are each refused with the same "Invalid number".
    for (const char* bad : {"1e3", "2+2", "", "-", " 5", "1.2.3", "1,2.3", "abc", "5 "}) {
        try {
            ReadEditText(bad);
            ADD_FAILURE() << "accepted: [" << bad << "]";
        } catch (const Error& error) {
            EXPECT_STREQ(static_cast<const char*>(error), "Invalid number") << bad;
        }
    }
}

// The widest prompt is 60, so labels run from 11 to 71; controls start 11 further at 82 and are
// 150 wide to 232; buttons start 20 further at 252; the width adds the button width 75, the margin
// 11 and 3.
TEST(InputFields, RowsAndButtonsFollowTheWidestPrompt) {
    // The template's OK top 11, Cancel bottom 61 and width 75; 40 pixels below Cancel.
    const Layout three = ComputeLayout(3, 11, 61, 40, 75, 60);
    EXPECT_EQ(three.labelLeft, 11);
    EXPECT_EQ(three.labelRight, 71);
    EXPECT_EQ(three.controlLeft, 82);
    EXPECT_EQ(three.controlRight, 232);
    EXPECT_EQ(three.buttonsLeft, 252);
    EXPECT_EQ(three.width, 252 + 75 + 11 + 3);
    // Rows are 26 apart and 22 tall, the last row's gap of 4 is dropped: 11 + 78 - 4 + 40 = 125,
    // more than Cancel's 61 + 40.
    EXPECT_EQ(three.height, 11 + 3 * 26 - 4 + 40) << "three rows reach below Cancel";
    const Box label = three.Row(2, false, false), list = three.Row(2, true, true);
    EXPECT_EQ(label.top, 11 + 52);
    EXPECT_EQ(label.bottom, 11 + 52 + 22);
    EXPECT_EQ(list.bottom, 11 + 52 + 300) << "a drop-down list's box holds its list";
    const Layout none = ComputeLayout(0, 11, 61, 40, 75, 0);
    EXPECT_EQ(none.height, 61 + 40) << "without rows the buttons decide";
    // With a prompt width of 0 the buttons start at 11 + 11 + 150 + 20 = 192.
    EXPECT_EQ(none.buttonsLeft, 11 + 11 + 150 + 20);
}
