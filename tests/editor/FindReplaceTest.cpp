/*
 * Tests the search functions on a CEditorModel: Find, Replace, ReplaceAll, UnescapeFindText and
 * SubstituteMatch. FindOptions carries the pattern and its flags; FindResult reports found, error
 * and the error text. A successful Find selects the match with the caret at its end, and a failed
 * one leaves caret and selection as they were. Replace first selects a match and replaces only on
 * a later call. ReplaceAll works from the caret, counts replacements and undoes as one step, and
 * the tests also check that long lines and backtracking patterns are handled with bounded work.
 */
#include "EditTestSupport.h"
#include "FindReplace.h"

#include <gtest/gtest.h>

using namespace ProgEditor;

namespace {

// Every flag after the text defaults to off, so a case names only the flags it turns on.
FindOptions Options(const char* text, bool matchCase = false, bool wholeWord = false, bool up = false,
                    bool regex = false) {
    FindOptions options;
    options.text = text;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    options.up = up;
    options.regularExpression = regex;
    return options;
}

struct FindCase {
    const char* name;
    Lines lines;
    TextPos caret;
    FindOptions options;
    bool found;
    TextPos start;
    int length;
};

// With case off, bytes 0xC1 and 0xE1 match each other. In "x_for" the underscore joins "for" into
// a longer word, so whole word finds nothing. Going up from column 8 skips the match at 6, which
// ends at the caret, and picks 3. Regex up from 4 takes 0 rather than 3.
TEST(FindTest, PlainAndRegularExpressionSearches) {
    const FindCase cases[] = {
        {"case off", {"xAx a"}, {0, 0}, Options("a"), true, {0, 1}, 1},
        {"case on", {"xAx a"}, {0, 0}, Options("a", true), true, {0, 4}, 1},
        {"C1 finds E1", {"x\xE1"}, {0, 0}, Options("\xC1"), true, {0, 1}, 1},
        {"E1 finds C1", {"x\xC1"}, {0, 0}, Options("\xE1"), true, {0, 1}, 1},
        {"whole word skips a longer word", {"format for"}, {0, 0}, Options("for", false, true), true, {0, 7}, 3},
        {"whole word at line end", {"x_for"}, {0, 0}, Options("for", false, true), false, {}, 0},
        {"down goes on to later lines", {"ab", "cab"}, {0, 1}, Options("ab"), true, {1, 1}, 2},
        {"up skips the match before the caret", {"ab ab ab"}, {0, 8}, Options("ab", false, false, true), true, {0, 3}, 2},
        {"up goes to earlier lines", {"ab x", "x"}, {1, 0}, Options("ab", false, false, true), true, {0, 0}, 2},
        {"nothing found", {"abc"}, {0, 0}, Options("z"), false, {}, 0},
        {"regex range", {"a1 b22"}, {0, 2}, Options("[0-9]+", false, false, false, true), true, {0, 4}, 2},
        {"regex ^ is a line's start", {"xab", "ab"}, {0, 1}, Options("^a", false, false, false, true), true, {1, 0}, 1},
        {"regex case off", {"xAB"}, {0, 0}, Options("ab", false, false, false, true), true, {0, 1}, 2},
        {"regex up takes the line's first match", {"ab ab ab"}, {0, 4}, Options("ab", false, false, true, true), true, {0, 0}, 2},
        {"regex alternatives and end", {"cat dog", "x"}, {0, 0}, Options("(dog|cow)$", false, false, false, true), true, {0, 4}, 3},
        {"regex tab", {"a\tb"}, {0, 0}, Options("\\t", false, false, false, true), true, {0, 1}, 1},
    };
    for (const FindCase& c : cases) {
        CEditorModel model;
        SetLines(model.Text(), c.lines);
        model.SetCaret(c.caret.line, c.caret.column);
        // A plain or regular-expression search from the caret, applied to the model's selection
        // and caret.
        const FindResult result = Find(model, c.options);
        EXPECT_FALSE(result.error) << c.name;
        EXPECT_EQ(result.found, c.found) << c.name;
        if (c.found) {
            TextPos start, end;
            model.GetOrderedSelection(start, end);
            EXPECT_EQ(start.line, c.start.line) << c.name;
            EXPECT_EQ(start.column, c.start.column) << c.name;
            EXPECT_EQ(end.column - start.column, c.length) << c.name;
            EXPECT_EQ(model.Caret().column, end.column) << c.name;   // caret at the match's end
        } else {
            EXPECT_FALSE(model.HasSelection()) << c.name;
            EXPECT_EQ(model.Caret().column, c.caret.column) << c.name;
        }
    }
}

// A pattern the engine rejects sets error, gives a non-empty errorText and selects nothing.
TEST(FindTest, ABadPatternReportsTheEnginesText) {
    CEditorModel model;
    SetLines(model.Text(), {"a(b"});
    const FindResult result = Find(model, Options("(b", false, false, false, true));
    EXPECT_TRUE(result.error);
    EXPECT_FALSE(result.errorText.empty());
    EXPECT_FALSE(model.HasSelection());
}

// A long line neither exhausts the stack (a recursive matcher needs a frame per
// character) nor runs without end: ".*c" is found, a pattern that would
// backtrack for ages is reported as an error and changes nothing.
TEST(FindTest, LongLinesAreSearchedWithBoundedWork) {
    // A 200001-character line, so ".*c" must match across the whole line.
    const std::string line = std::string(200000, 'a') + "c";
    CEditorModel model;
    SetLines(model.Text(), {"x", line});
    FindResult result = Find(model, Options(".*c", false, false, false, true));
    ASSERT_TRUE(result.found);
    TextPos start, end;
    model.GetOrderedSelection(start, end);
    EXPECT_EQ(start.line, 1);
    EXPECT_EQ(end.column, static_cast<int>(line.size()));

    model.RemoveSelection();
    model.SetCaret(0, 0);
    // This pattern on the long line is expected to fail with a "too complex" text, not to run on.
    // ReplaceAll with it must also fail and leave the text unmodified.
    result = Find(model, Options("(a*)*b", false, false, false, true));
    EXPECT_TRUE(result.error);
    EXPECT_FALSE(result.found);
    EXPECT_NE(result.errorText.find("too complex"), std::string::npos) << result.errorText;
    EXPECT_FALSE(model.HasSelection());
    result = ReplaceAll(model, Options("(a*)*b", false, false, false, true), "x");
    EXPECT_TRUE(result.error);
    EXPECT_FALSE(model.Text().IsModified());
}

// "\\t" becomes a tab and "\\\\" one backslash; "\\n" is left as typed.
TEST(FindTest, EscapesOfTheFindDialog) {
    EXPECT_EQ(UnescapeFindText("a\\tb"), "a\tb");
    EXPECT_EQ(UnescapeFindText("a\\\\b\\n"), "a\\b\\n");
}

// '&' inserts the whole match and \1 and \2 the groups; \3 is beyond the two groups and inserts
// nothing. "\\\\" and "\\&" give a literal backslash and ampersand, and "\\n" stays as typed.
TEST(ReplaceTest, SubstitutionOfMatchAndGroups) {
    const std::string groups[] = {"1st", "2nd"};
    const struct {
        const char* replacement;
        const char* result;
    } cases[] = {{"[&]", "[ab]"},  {"\\2-\\1", "2nd-1st"}, {"\\3", ""},
                 {"\\\\ \\&", "\\ &"}, {"\\n&", "\\nab"}};
    for (const auto& c : cases) EXPECT_EQ(SubstituteMatch(c.replacement, "ab", groups, 2), c.result) << c.replacement;
}

// With no selected match Replace only selects the next match. With one selected, it replaces it
// and selects the next; Undo restores the text.
TEST(ReplaceTest, ReplaceSelectsFirstThenReplaces) {
    CEditorModel model;
    SetLines(model.Text(), {"x cat cat"});
    Replace(model, Options("cat"), "dog");   // no match selected: only finds
    EXPECT_EQ(model.Text().GetLine(0), "x cat cat");
    EXPECT_EQ(model.GetSelectedText(), "cat");
    Replace(model, Options("cat"), "dog");
    EXPECT_EQ(model.Text().GetLine(0), "x dog cat");
    EXPECT_EQ(model.GetSelectedText(), "cat");   // the next match
    model.Undo();
    EXPECT_EQ(model.Text().GetLine(0), "x cat cat");

    // Here \1 gives "a" and & the whole "cat", so the selected match becomes "<acat>".
    Replace(model, Options("c(a)t", false, false, false, true), "<\\1&>");
    model.SelectRange(0, 2, 0, 5);
    Replace(model, Options("c(a)t", false, false, false, true), "<\\1&>");
    EXPECT_EQ(model.Text().GetLine(0), "x <acat> cat");
}

struct ReplaceAllCase {
    const char* name;
    Lines lines;
    TextPos caret;
    FindOptions options;
    const char* replacement;
    Lines after;
    int count;
};

// Matches before the caret are left alone. An empty match is replaced at every position including
// each line's end, "x*" giving 5. "q*" with an empty replacement counts 3 but changes nothing. "^"
// matches once per line.
TEST(ReplaceTest, ReplaceAllFromTheCaretAsOneUndoStep) {
    const ReplaceAllCase cases[] = {
        {"letter doubled", {"aaa"}, {0, 0}, Options("a"), "aa", {"aaaaaa"}, 3},
        {"only after the caret", {"a a", "a"}, {0, 1}, Options("a"), "b", {"a b", "b"}, 2},
        {"nothing found", {"abc"}, {0, 0}, Options("z"), "y", {"abc"}, 0},
        {"regex groups", {"x=1, y=2"}, {0, 0}, Options("([a-z])=([0-9])", false, false, false, true), "\\2:\\1",
         {"1:x, 2:y"}, 2},
        {"empty matches advance", {"ab", "c"}, {0, 0}, Options("x*", false, false, false, true), "-",
         {"-a-b-", "-c-"}, 5},
        {"empty pattern match with empty replacement", {"ab"}, {0, 0}, Options("q*", false, false, false, true), "",
         {"ab"}, 3},
        {"line starts", {"a", "b"}, {0, 0}, Options("^", false, false, false, true), "> ", {"> a", "> b"}, 2},
        {"whole word", {"for format for"}, {0, 0}, Options("for", false, true), "X", {"X format X"}, 2},
    };
    for (const ReplaceAllCase& c : cases) {
        CEditorModel model;
        SetLines(model.Text(), c.lines);
        model.SetCaret(c.caret.line, c.caret.column);
        // Starts at -1 so a count ReplaceAll never wrote shows up.
        int count = -1;
        const FindResult result = ReplaceAll(model, c.options, c.replacement, &count);
        EXPECT_FALSE(result.error) << c.name;
        EXPECT_EQ(GetLines(model.Text()), c.after) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        // One Undo must restore the original lines and leave nothing else to undo.
        model.Undo();
        EXPECT_EQ(GetLines(model.Text()), c.lines) << c.name;
        EXPECT_FALSE(model.Text().CanUndo()) << c.name;
    }
}

}  // namespace
