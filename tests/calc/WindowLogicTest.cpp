// The windows' logic without windows: representation codes, formula-box
// edits, the tape's lines and the menu states.
#include "FormulaEditing.h"
#include "MenuLabel.h"
#include "MenuStates.h"
#include "NumberReprModes.h"
#include "Representation.h"
#include "SettingsFixture.h"
#include "TapeModel.h"

#include <gtest/gtest.h>

namespace {

// Parses the text as a list expression, calculates it and returns a copy of its result. Tests use
// it to get real values to format, and to check that a text put back into the input box reads as
// the same value.
APCore::Value Evaluate(const char* text) {
    APCore::ExpressionItem item(APCore::etList);
    APCore::Parse(item, text);
    item.Calculate();
    return APCore::Value(static_cast<const APCore::Value&>(item));
}

// Ten pixels a character.
int Measure(const std::string& text) { return static_cast<int>(text.size()) * 10; }

using WindowLogicTest = SettingsTest;

}  // namespace

// Each case formats a computed value with a representation code, with or without digit grouping.
// For example, 4101 is hex 1005, and grouping splits it into pairs as "10 05". With the polar bit,
// 3+4i shows its magnitude 5 and angle atan2(4,3) ≈ 0.927295218. The unknown code 32785 falls back
// to decimal.
TEST_F(WindowLogicTest, ValuesInRepresentationCodes) {
    struct Case {
        int code;
        const char* expression;
        bool grouping;
        const char* text;
    } cases[] = {
        {ID_REPR_DECIMAL, "1/3", true, "0.3333333333"},
        {ID_REPR_DECIMAL, "2/3", true, "0.6666666667"},
        {ID_REPR_DECIMAL, "1000*1000", true, "1 000 000"},
        {ID_REPR_DECIMAL, "1000*1000", false, "1000000"},
        {ID_REPR_HEX, "4101", true, "10 05"},
        {ID_REPR_HEX, "4101", false, "1005"},
        {ID_REPR_HEX, "255", true, "ff"},
        {ID_REPR_OCTAL, "8", true, "10"},
        {ID_REPR_BINARY, "5", true, "101"},
        {Representation::kPolarBit | ID_REPR_DECIMAL, "3+4i", true, "5 : 0.927295218"},
        {ID_REPR_DECIMAL, "3+4i", true, "3 + 4i"},
        {ID_REPR_FIX_2, "1/3", true, "0.33"},
        {ID_REPR_FIX_0, "2.5*3", true, "8"},
        {32785, "1/4", true, "0.25"},   // no such code: decimal
    };
    for (const Case& c : cases) {
        // FormatValue returns a CStringA, so the comparison uses its C string.
        const CStringA text = Representation::FormatValue(c.code, Evaluate(c.expression), c.grouping);
        EXPECT_STREQ(text.GetString(), c.text) << c.code << " " << c.expression;
    }
}

TEST_F(WindowLogicTest, RepresentationCaptionsAndMenuChoices) {
    int count = 0;
    Representation::Table(&count);
    EXPECT_EQ(count, 30);
    EXPECT_STREQ(Representation::Caption(Representation::kPolarBit | ID_REPR_DECIMAL), "Dec");
    EXPECT_STREQ(Representation::Caption(ID_REPR_FIX_30), "Fix30");
    EXPECT_STREQ(Representation::Caption(32785), "???");

    // ApplyCommand returns true only when the code changes. A second polar command and a
    // rectangular command on a rectangular code both return false and leave the code as it is.
    int code = Representation::kDecimal;
    EXPECT_TRUE(Representation::ApplyCommand(code, Representation::kPolarCommand));
    EXPECT_EQ(code, Representation::kPolarBit | ID_REPR_DECIMAL);
    EXPECT_FALSE(Representation::ApplyCommand(code, Representation::kPolarCommand));
    EXPECT_EQ(code, Representation::kPolarBit | ID_REPR_DECIMAL);
    EXPECT_TRUE(Representation::ApplyCommand(code, ID_REPR_FIX_2));   // a representation: rectangular again
    EXPECT_EQ(code, ID_REPR_FIX_2);
    EXPECT_FALSE(Representation::ApplyCommand(code, Representation::kRectangularCommand));
}

// For a view, a value the chosen base cannot show, such as 0.5 in hex, falls back to decimal.
// FormatValue itself throws Error for that value.
TEST_F(WindowLogicTest, ViewsAndInputBoxNeverMisreadAValue) {
    // A register in hexadecimal holding 0.5 shows decimal rather than failing.
    EXPECT_STREQ(Representation::FormatForView(ID_REPR_HEX, Evaluate("0.5"), true).GetString(), "0.5");
    EXPECT_THROW(Representation::FormatValue(ID_REPR_HEX, Evaluate("0.5"), true), Error);
    // "Put result to input box": the shown text without blanks, but an
    // integer shown in another base goes back in decimal.
    struct Case {
        int code;
        const char* expression;
        const char* input;
    } cases[] = {
        {ID_REPR_DECIMAL, "1000*1000", "1000000"},
        {ID_REPR_HEX, "4101", "4101"},
        {ID_REPR_BINARY, "5", "5"},
        {ID_REPR_OCTAL, "-8", "-8"},
        {ID_REPR_DECIMAL, "{1,2}", "{1,2}"},
    };
    // ResultAsInput strips the grouping blanks. An integer shown in hex, octal or binary goes back
    // in decimal, so "10 05" in hex becomes "4101". Evaluating each input again must give back the
    // original value.
    for (const Case& c : cases) {
        const APCore::Value value = Evaluate(c.expression);
        const CStringA shown = Representation::FormatValue(c.code, value, true);
        const CStringA input = Representation::ResultAsInput(c.code, value, shown);
        EXPECT_STREQ(input.GetString(), c.input) << c.expression;
        EXPECT_TRUE(Evaluate(input.GetString()) == value) << c.expression;
    }
}

// A FormulaEdit holds the text and the selection from start to end. InsertChar replaces the
// selected "3" with "7" and puts the caret after it, at 3.
TEST_F(WindowLogicTest, FormulaEdits) {
    FormulaEdit edit{"12345", 2, 3};
    edit.InsertChar('7');
    EXPECT_EQ(edit.text, "12745");
    EXPECT_EQ(edit.start, 3);

    FormulaEdit atStart{"abc", 0, 0};
    // A backspace at position 0 has nothing to delete, so the text stays the same.
    atStart.Backspace();
    EXPECT_EQ(atStart.text, "abc");
    FormulaEdit back{"abc", 2, 2};
    back.Backspace();
    EXPECT_EQ(back.text, "ac");
    EXPECT_EQ(back.start, 1);

    FormulaEdit wrapSelection{"x+1", 0, 3};
    // The selection becomes the argument, and the caret lands after the closing parenthesis: 8 is
    // the length of "sin(x+1)".
    wrapSelection.InsertFunction("sin");
    EXPECT_EQ(wrapSelection.text, "sin(x+1)");
    EXPECT_EQ(wrapSelection.start, 8);
    FormulaEdit userFunction{"2*", 2, 2};
    // With no selection, a user function's prototype gives only its name and "(". With a
    // selection, the selection replaces its parameter list, so "a" becomes "f(a)".
    userFunction.InsertFunction("f(x,y)");
    EXPECT_EQ(userFunction.text, "2*f(");
    FormulaEdit userAroundSelection{"a", 0, 1};
    userAroundSelection.InsertFunction("f(x)");
    EXPECT_EQ(userAroundSelection.text, "f(a)");

    FormulaEdit empty{"", 0, 0};
    // With an empty selection the caret ends after "()". In the next case, [2,5) selects "2*3",
    // and after wrapping the selection still starts at 2 and now ends at 7, after the ")".
    empty.WrapInParentheses();
    EXPECT_EQ(empty.text, "()");
    EXPECT_EQ(empty.start, 2);
    FormulaEdit part{"1+2*3", 2, 5};
    part.WrapInParentheses();
    EXPECT_EQ(part.text, "1+(2*3)");
    EXPECT_EQ(part.start, 2);
    EXPECT_EQ(part.end, 7);
}

TEST_F(WindowLogicTest, BracketsAreClosedOrTheFirstStrayOneFound) {
    // Missing closing brackets are added and completed is set. A stray ")" is reported by its
    // index (3 in "2*3)+(4") and leaves the text as it is. A balanced text reports -1.
    BracketBalance open = BalanceBrackets("2*(3+4");
    EXPECT_EQ(open.text, "2*(3+4)");
    EXPECT_TRUE(open.completed);
    BracketBalance stray = BalanceBrackets("2*3)+(4");
    EXPECT_EQ(stray.unmatched, 3);
    EXPECT_EQ(stray.text, "2*3)+(4");
    EXPECT_EQ(BalanceBrackets("(1)").unmatched, -1);
}

// Measure gives 10 pixels a character, so a line must measure under the width. Joining the lines
// must give back the text, which shows that no character, not even a blank at a break, is dropped.
TEST_F(WindowLogicTest, WrapKeepsTheTextAndAlwaysProgresses) {
    // Lines narrower than 60 pixels: at most five characters.
    const std::vector<std::string> lines = WrapText("12 + 345 = 357", 60, Measure);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LT(Measure(line), 60) << line;
        joined += line;
    }
    EXPECT_EQ(joined, "12 + 345 = 357");
    EXPECT_EQ(lines[1][0], ' ') << "continuations keep their blank";

    // With width 40, a line holds at most three characters.
    EXPECT_EQ(WrapText("abcdefghijk", 40, Measure), (std::vector<std::string>{"abc", "def", "ghi", "jk"}));
    // Narrower than one character: one character a line, never a hang.
    EXPECT_EQ(WrapText("abc", 5, Measure), (std::vector<std::string>{"a", "b", "c"}));
    // A negative width returns the whole text as one line, and an empty text returns no lines.
    EXPECT_EQ(WrapText("abc", -3, Measure), (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(WrapText("", 100, Measure).empty());
}

// The separator is added but not counted, so four additions give an entry counter of 3. m_lines
// keeps the newest line at the front, which is why back() holds the first entry. Width 73 is too
// narrow for the 190 pixels of the last entry, so it wraps.
TEST_F(WindowLogicTest, TapeEntriesSelectionAndTexts) {
    TapeModel tape;
    tape.AddEntry("1+2 = 3", 1000, Measure);
    tape.AddEntry(TapeModel::kSeparator, 1000, Measure);
    tape.AddEntry("a = 5 = 5", 1000, Measure);
    tape.AddEntry("12345678 = 12345678", 13 + 60, Measure);   // wraps
    EXPECT_EQ(tape.m_entryCounter, 3);
    EXPECT_EQ(tape.m_lines.back().text, "1+2 = 3");
    EXPECT_EQ(tape.Entries(), (std::vector<std::string>{"1+2 = 3", TapeModel::kSeparator, "a = 5 = 5",
                                                        "12345678 = 12345678"}));
    // Every entry, the separator included, is followed by CRLF, oldest first.
    EXPECT_EQ(tape.ClipboardText(),
              std::string("1+2 = 3\r\n") + TapeModel::kSeparator + "\r\na = 5 = 5\r\n12345678 = 12345678\r\n");

    std::string expression;
    // The first step back selects the newest entry. Its expression is the text before the last " =
    // ", so "a = 5 = 5" gives "a = 5".
    ASSERT_TRUE(tape.SelectPreviousEntry());
    ASSERT_TRUE(ExpressionOfEntry(tape.TakeSelectedEntry(), expression));
    EXPECT_EQ(expression, "12345678");
    ASSERT_TRUE(tape.SelectPreviousEntry());
    ASSERT_TRUE(tape.SelectPreviousEntry());
    EXPECT_EQ(tape.m_selectedEntry, 1);
    ASSERT_TRUE(ExpressionOfEntry(tape.TakeSelectedEntry(), expression));
    EXPECT_EQ(expression, "a = 5");
    // A text with nothing before the "=", or with no " = " at all, gives no expression.
    EXPECT_FALSE(ExpressionOfEntry("=5", expression));
    EXPECT_FALSE(ExpressionOfEntry("no equals", expression));

    // The mouse: every line of a wrapped entry, never a separator.
    int bottom = 100;
    for (TapeLine& line : tape.m_lines) {
        line.bottom = bottom;
        bottom -= 10;
    }
    ASSERT_TRUE(tape.SelectAt(95));   // the newest line
    EXPECT_EQ(tape.TakeMouseSelection(), "12345678 = 12345678");
    // The oldest entry is last in m_lines, so the separator is the line just before it.
    const int separatorBottom = tape.m_lines[tape.m_lines.size() - 2].bottom;
    EXPECT_FALSE(tape.SelectAt(separatorBottom - 5));
    EXPECT_EQ(tape.TakeMouseSelection(), "");

    // After Clear, the clipboard text is a single CRLF and the file text is empty.
    tape.Clear();
    EXPECT_EQ(tape.ClipboardText(), "\r\n");
    EXPECT_EQ(tape.FileText(), "");
}

// m_scroll counts lines up from the newest. With 10 one-line entries and 4 visible, the largest
// value is 10 - 4 = 6, and ScrollBy cannot go past it.
TEST_F(WindowLogicTest, TapeScrolling) {
    TapeModel tape;
    for (int i = 0; i < 10; ++i) tape.AddEntry("x = " + std::to_string(i), 1000, Measure);
    tape.m_visible = 4;
    EXPECT_TRUE(tape.OnScrollRequest(6, 0));   // top: the oldest lines
    EXPECT_EQ(tape.m_scroll, 6);
    EXPECT_FALSE(tape.ScrollBy(1));
    EXPECT_TRUE(tape.OnScrollRequest(7, 0));   // bottom
    EXPECT_EQ(tape.m_scroll, 0);
    // Entry 0 is the oldest, so showing it scrolls back to the top, 6.
    tape.EnsureEntryVisible(0);
    EXPECT_EQ(tape.m_scroll, 6);
    // A page of 4 lines down from 6 leaves 2.
    EXPECT_TRUE(tape.OnScrollRequest(3, 0));   // a page down
    EXPECT_EQ(tape.m_scroll, 2);
}

TEST_F(WindowLogicTest, MenuStatesFollowTheSettings) {
    // The result code pointed to by m_pCurrentCode drives the checks. Both FIX_2 and the polar row
    // are checked because the code carries both.
    m_settings.m_reprCodes[kReprResult] = Representation::kPolarBit | ID_REPR_FIX_2;
    m_settings.m_pCurrentCode = &m_settings.m_reprCodes[kReprResult];
    std::vector<MenuStateRow> rows = MainMenuStateRows(m_settings, false);
    MenuStateRow row{};
    ASSERT_TRUE(FindMenuState(rows, ID_REPR_FIX_2, row));
    EXPECT_TRUE(row.checked);
    ASSERT_TRUE(FindMenuState(rows, ID_REPR_POLAR, row));
    EXPECT_TRUE(row.checked);
    // The current view is checked and disabled, and the other view is enabled. With false as the
    // second argument, no font-result row is produced.
    ASSERT_TRUE(FindMenuState(rows, ID_VIEW_FULL, row));
    EXPECT_TRUE(row.checked);
    EXPECT_FALSE(row.enabled);
    ASSERT_TRUE(FindMenuState(rows, ID_VIEW_MINIMAL, row));
    EXPECT_TRUE(row.enabled);
    EXPECT_FALSE(FindMenuState(rows, ID_FONT_RESULT, row)) << "the full window serves its fonts";

    // Blocking non-decimal output disables hex. With true as the second argument, the font-result
    // row appears, disabled here.
    m_settings.m_nonDecimalBlocked = true;
    m_settings.m_reprCodes[kReprResult] = ID_REPR_DMS;
    rows = MainMenuStateRows(m_settings, true);
    ASSERT_TRUE(FindMenuState(rows, ID_REPR_HEX, row));
    EXPECT_FALSE(row.enabled);
    ASSERT_TRUE(FindMenuState(rows, ID_REPR_DMS, row));
    EXPECT_FALSE(row.checked);
    EXPECT_TRUE(row.enabled);
    ASSERT_TRUE(FindMenuState(rows, ID_FONT_RESULT, row));
    EXPECT_FALSE(row.enabled);
    EXPECT_FALSE(FindMenuState(rows, ID_CONVERT_LENGTH, row)) << "the converters are offered: no row grays them";
    m_settings.m_pCurrentCode = nullptr;
}

TEST_F(WindowLogicTest, NumberReprModesMapToTheirRepresentationCodes) {
    // The enumeration's names in its order: each mode's code carries the caption of its name.
    const char* const names[] = {"Scn1",  "Scn2",  "Scn3",  "Scn4",  "Scn5",  "Scn6",  "Scn7", "Scn8",
                                 "Scn12", "Scn16", "Scn20", "Scn30", "Fix0",  "Fix1",  "Fix2", "Fix3",
                                 "Fix4",  "Fix5",  "Fix6",  "Fix7",  "Fix8",  "Fix12", "Fix16", "Fix20",
                                 "Fix30", "Hex",   "Oct",   "Bin",   "Dec",   "DMS"};
    // The check fails at compile time if the names and the modes differ in count.
    static_assert(sizeof names / sizeof names[0] == NumberReprModes::kCount, "one name a mode");
    // ToCode and FromCode must be inverses over every mode.
    for (int mode = 0; mode < NumberReprModes::kCount; ++mode) {
        const int code = NumberReprModes::ToCode(mode);
        EXPECT_STREQ(Representation::Caption(code), names[mode]) << mode;
        EXPECT_EQ(NumberReprModes::FromCode(code), mode);
    }
    struct Row {
        int mode, code;
    };
    for (const Row& row : {Row{0, ID_REPR_SCI_1}, Row{1, ID_REPR_SCI_2}, Row{10, ID_REPR_SCI_20},
                           Row{12, ID_REPR_FIX_0}, Row{14, ID_REPR_FIX_2}, Row{23, ID_REPR_FIX_20}, Row{25, ID_REPR_HEX},
                           Row{28, ID_REPR_DECIMAL}, Row{29, ID_REPR_DMS}})
        EXPECT_EQ(NumberReprModes::ToCode(row.mode), row.code) << row.mode;
    // Outside the table: no code, and codes without a mode read as rUnknown.
    for (int mode : {-1, 30, 31, 1000}) EXPECT_EQ(NumberReprModes::ToCode(mode), 0) << mode;
    // A code with the polar bit added has no mode, and neither does 0 or an unknown code.
    for (int code : {ID_REPR_DECIMAL | Representation::kPolarBit, 0, 12345})
        EXPECT_EQ(NumberReprModes::FromCode(code), NumberReprModes::kUnknown) << code;
}

// Menus take "&" as a mnemonic marker, so MenuLabel doubles each one. The user's "R&D" then shows
// as typed.
TEST(MenuLabelTest, AUsersAmpersandIsShownAsTyped) {
    const struct { const char* text; const char* label; } cases[] = {
        {"", ""}, {"plain", "plain"}, {"R&D", "R&&D"}, {"&&", "&&&&"}, {"Physics <&> \"q\"", "Physics <&&> \"q\""},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuLabel(c.text), c.label) << c.text;
}
