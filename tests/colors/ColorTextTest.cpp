// Colour texts: codes, names, the initial text's normal form, OK's completion
// and the channel read-outs.
#include <gtest/gtest.h>

#include "ColorTables.h"
#include "ColorText.h"

using namespace Colors;

namespace {

// System colours of a fake desktop: index i has the colour 0x010101 * i.
COLORREF FakeSystem(int index) { return 0x010101u * static_cast<COLORREF>(index); }

// Codes print as # with upper-case hex; parsing accepts a missing # and surrounding blanks, reads
// short codes as the low digits (1f is blue 0x1f) and gives black for empty text.
TEST(ColorText, CodesAreUpperCaseRgb) {
    EXPECT_EQ(ColorCode(Rgb(0x12, 0xAB, 0xFF)), "#12ABFF");
    EXPECT_EQ(ParseColorCode("#00FFFF"), Rgb(0, 255, 255));
    EXPECT_EQ(ParseColorCode("1f"), Rgb(0, 0, 0x1f));
    EXPECT_EQ(ParseColorCode(" #ff8000\t"), Rgb(255, 128, 0));
    EXPECT_EQ(ParseColorCode(""), Rgb(0, 0, 0));
}

// Empty text and a lone # count as valid partial codes; more than six digits, non-hex characters
// or a # past the start do not.
TEST(ColorText, CodeValidity) {
    struct Case { const char* text; bool valid; };
    const Case cases[] = {{"", true}, {"#", true}, {"#12ab3F", true}, {"12ab3F", true}, {"1f", true},
                          {"1234567", false}, {"#12345678", false}, {"#12g456", false}, {"1#2", false}};
    for (const Case& c : cases) EXPECT_EQ(IsValidColorCode(c.text), c.valid) << c.text;
}

TEST(ColorText, NamesAndTheirFirstRow) {
    COLORREF c = 0;
    int row = 0;
    // A named web colour gives row -1; a system colour name gives its row, e.g. Window is row 25
    // holding system index 5.
    ASSERT_TRUE(ColorOfName("cyan", FakeSystem, c, &row));
    EXPECT_EQ(c, Rgb(0, 255, 255));
    EXPECT_EQ(row, -1);
    // Where two names share a colour, the earlier table entry is returned.
    EXPECT_EQ(NameOfColor(Rgb(0, 255, 255)), "AQUA");      // before CYAN
    EXPECT_EQ(NameOfColor(Rgb(255, 0, 255)), "FUCHSIA");   // before MAGENTA
    EXPECT_EQ(NameOfColor(Rgb(1, 2, 3)), "");
    ASSERT_TRUE(ColorOfName("Window", FakeSystem, c, &row));   // a system colour
    EXPECT_EQ(row, 25);
    EXPECT_EQ(c, FakeSystem(5));
    // The row pointer may be left out; BLANCHEDALMOND is not recognised.
    EXPECT_FALSE(ColorOfName("BLANCHEDALMOND", FakeSystem, c));
    // FakeSystem(15) is held by two system rows; the first, BUTTONFACE at row 4, is returned.
    EXPECT_EQ(SystemRowOfColor(FakeSystem(15), FakeSystem), 4);   // BUTTONFACE before THREEDFACE
    EXPECT_STREQ(NamedColorTable[kNamedColorCount - 1].name, "YELLOWGREEN");
}

// #abc expands each digit with a trailing 0; rgb() percentages and 0-1 fractions scale to 255 and
// round down (50% gives 7F), values above 255 clamp; system names stay as names, and malformed or
// unknown text gives an empty result.
TEST(ColorText, InitialTextInNormalForm) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"#abc", "#a0b0c0"}, {"  rgb(100%, 50%, 0)  ", "#FF7F00"}, {"rgb(0.5,0.5,0.5)", "#7F7F7F"},
        {"#abcd", ""}, {"window", "window"}, {"#123456", "#123456"}, {"RGB ((1 2 3) trailing", "#010203"},
        {"rgb(300, 0, 0)", "#FF0000"}, {"rgb(1, 2)", ""}, {"rgb(1,2,3 x", ""}, {"", ""}, {"   ", ""},
        {"nosuchcolour", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeColorText(c.in, FakeSystem), c.out) << c.in;
}

// OK pads the digits with leading zeros to six and adds #, even when the text is invalid, as zz
// shows; the return value reports validity.
TEST(ColorText, OkCompletesACode) {
    struct Case { const char* in; const char* out; bool valid; };
    const Case cases[] = {{"1f", "#00001f", true}, {"#1f", "#00001f", true}, {"", "#000000", true},
                          {"#12345678", "#12345678", false}, {"zz", "#0000zz", false}};
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(CompleteColorCode(text), c.valid) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(ColorText, ChannelReadOuts) {
    // 128 is 50.2% of 255 and is shown as 50%.
    EXPECT_EQ(ChannelText(255), "hex: ff     dec: 255     100%");
    EXPECT_EQ(ChannelText(128), "hex: 80     dec: 128     50%");
    EXPECT_EQ(ChannelText(0), "hex: 00     dec: 0     0%");
}

// PresetColors starts with black and has white at index 39.
TEST(ColorTables, PresetsAndWebPalette) {
    EXPECT_EQ(PresetColors[0], Rgb(0, 0, 0));
    EXPECT_EQ(PresetColors[39], Rgb(255, 255, 255));
    EXPECT_EQ(PresetColors[40], 0u);
    EXPECT_EQ(WebPaletteColor(0, 0), Rgb(255, 0, 255));
    EXPECT_EQ(WebPaletteColor(5, 5), Rgb(0, 255, 255));    // the web grid's cyan
    EXPECT_EQ(WebPaletteColor(17, 11), Rgb(0, 0, 0));
    EXPECT_EQ(WebPaletteColor(12, 6), Rgb(255, 255, 0));
}

}  // namespace
