/*
 * Tests CEditorModel, which puts a caret, selection, overwrite mode and bookmarks over a CEditText
 * reached through Text(). Covered are key moves, Delete and Backspace, typing, Enter with
 * auto-indent, margin selection, indenting selections, paste, bookmark navigation, drag-and-drop,
 * and a text without lines. Each test fills the text through SetLines, places the caret or a
 * selection, runs model operations and checks lines, caret, selected text and undo history.
 * Several checks confirm that one user action, such as typing over a selection or a moving drop,
 * undoes as one step.
 */
#include "EditTestSupport.h"
#include "EditorModel.h"

#include <gtest/gtest.h>

using namespace ProgEditor;

namespace {

// A model holding lines (the model is neither copied nor moved).
#define MODEL(name, ...)   \
    CEditorModel name;     \
    SetLines(name.Text(), Lines __VA_ARGS__)

TEST(EditorModelMoves, KeysAtTheEdgesOfTheText) {
    const struct {
        const char* name;
        TextPos from;
        void (*move)(CEditorModel&);
        TextPos to;
    } cases[] = {
        {"Left at start", {0, 0}, [](CEditorModel& m) { m.MoveLeft(false); }, {0, 0}},
        {"Left at line start", {1, 0}, [](CEditorModel& m) { m.MoveLeft(false); }, {0, 11}},
        {"Ctrl+Left at line start", {1, 0}, [](CEditorModel& m) { m.MoveLeft(true); }, {0, 8}},
        {"Ctrl+Left over blanks", {0, 8}, [](CEditorModel& m) { m.MoveLeft(true); }, {0, 5}},
        {"Ctrl+Left over signs", {0, 4}, [](CEditorModel& m) { m.MoveLeft(true); }, {0, 2}},
        {"Right at end of last", {1, 3}, [](CEditorModel& m) { m.MoveRight(false); }, {1, 3}},
        {"Right at line end", {0, 11}, [](CEditorModel& m) { m.MoveRight(false); }, {1, 0}},
        {"Ctrl+Right", {0, 0}, [](CEditorModel& m) { m.MoveRight(true); }, {0, 2}},
        {"Ctrl+Right over signs", {0, 2}, [](CEditorModel& m) { m.MoveRight(true); }, {0, 5}},
        {"Down clamps the column", {0, 9}, [](CEditorModel& m) { m.MoveDown(); }, {1, 3}},
        {"Up at line 0", {0, 5}, [](CEditorModel& m) { m.MoveUp(); }, {0, 5}},
        {"Ctrl+End", {0, 0}, [](CEditorModel& m) { m.MoveEnd(true); }, {1, 3}},
        {"Ctrl+Home", {1, 2}, [](CEditorModel& m) { m.MoveHome(true); }, {0, 0}},
    };
    for (const auto& c : cases) {
        // Each case uses a new model, so one move cannot affect the next.
        MODEL(model, {"ab+= cd ef\xE9", "xyz"});
        model.SetCaret(c.from.line, c.from.column);
        c.move(model);
        EXPECT_EQ(model.Caret().line, c.to.line) << c.name;
        EXPECT_EQ(model.Caret().column, c.to.column) << c.name;
    }
}

// Backspace at (0,0) and Delete at the end of the last line change nothing and add no undo step.
// Backspace at a line start joins the lines and leaves the caret at the old line's length, 2.
TEST(EditorModelEdit, DeleteAndBackspaceAtTheEdgesDoNothing) {
    MODEL(model, {"ab", "c"});
    model.KeyBackspace();
    model.SetCaret(1, 1);
    model.KeyDelete();
    EXPECT_EQ(GetLines(model.Text()), (Lines{"ab", "c"}));
    EXPECT_FALSE(model.Text().CanUndo());
    model.SetCaret(1, 0);
    model.KeyBackspace();   // joins with the line above
    EXPECT_EQ(GetLines(model.Text()), Lines{"abc"});
    EXPECT_EQ(model.Caret().column, 2);
}

// Typing over a selection deletes it and inserts the character, and one Undo reverses both.
TEST(EditorModelEdit, TypingOverASelectionUndoesInOneStep) {
    MODEL(model, {"hello world"});
    model.SelectRange(0, 0, 0, 5);
    model.TypeChar('X', 1, false);
    EXPECT_EQ(model.Text().GetLine(0), "X world");
    model.Undo();
    EXPECT_EQ(model.Text().GetLine(0), "hello world");
    EXPECT_FALSE(model.Text().CanUndo());
}

// The new line's two leading spaces are rebuilt as one tab, the caret goes after it, and break and
// indent undo together.
TEST(EditorModelEdit, EnterIndentsLikeTheLineAboveAndUndoesTogether) {
    MODEL(model, {"  if x"});
    model.SetCaret(0, 6);
    model.TypeChar(kReturnChar, 1, false);
    EXPECT_EQ(GetLines(model.Text()), (Lines{"  if x", "\t"}));
    EXPECT_EQ(model.Caret().column, 1);
    model.Undo();
    EXPECT_EQ(GetLines(model.Text()), Lines{"  if x"});
}

// In overwrite mode Enter leaves the text unchanged; here the caret ends at (0,0). The later 'x'
// replaces the space at column 0, and 'y' at column 4 is appended. Undo takes back only 'y'.
TEST(EditorModelEdit, EnterInOverwriteModeOnlyMovesTheCaret) {
    MODEL(model, {"  ab"});   // one line: no line above to indent from
    model.SetOverwrite(true);
    model.SetCaret(0, 3);
    model.TypeChar(kReturnChar, 1, false);
    EXPECT_EQ(GetLines(model.Text()), Lines{"  ab"});
    EXPECT_EQ(model.Caret().line, 0);
    EXPECT_EQ(model.Caret().column, 0);
    model.TypeChar('x', 1, false);
    model.SetCaret(0, 4);
    model.TypeChar('y', 1, false);   // past the end: appended
    EXPECT_EQ(model.Text().GetLine(0), "x aby");
    model.Undo();
    EXPECT_EQ(model.Text().GetLine(0), "x ab");
}

// A margin selection of the last line ends at that line's end, (1,2), not past the text, so Delete
// leaves an empty line.
TEST(EditorModelSelection, MarginSelectionOfTheLastLineStaysInTheText) {
    MODEL(model, {"ab", "cd"});
    model.SetCaret(1, 0);
    model.BeginSelection(true, true);
    TextPos start, end;
    model.GetOrderedSelection(start, end);
    EXPECT_EQ(end.line, 1);
    EXPECT_EQ(end.column, 2);
    EXPECT_EQ(model.GetSelectedText(), "cd");
    model.KeyDelete();
    EXPECT_EQ(GetLines(model.Text()), (Lines{"ab", ""}));
}

// A selection within one line indents nothing. A selection ending at column 0 leaves that last
// line out. Without a selection, only the caret's line is indented.
TEST(EditorModelSelection, IndentSelection) {
    const struct {
        const char* name;
        TextPos selStart, selEnd;   // selEnd.line -1: no selection, caret at selStart
        bool increase;
        Lines after;
    } cases[] = {
        {"caret line without selection", {1, 1}, {-1, 0}, true, {"a", "\tb", "c"}},
        {"last line without selection", {2, 0}, {-1, 0}, true, {"a", "b", "\tc"}},
        {"within one line", {0, 0}, {0, 1}, true, {"a", "b", "c"}},
        {"ending at column 0", {0, 0}, {2, 0}, true, {"\ta", "\tb", "c"}},
        {"over all lines", {0, 1}, {2, 1}, true, {"\ta", "\tb", "\tc"}},
    };
    for (const auto& c : cases) {
        MODEL(model, {"a", "b", "c"});
        if (c.selEnd.line < 0)
            model.SetCaret(c.selStart.line, c.selStart.column);
        else
            model.SelectRange(c.selStart.line, c.selStart.column, c.selEnd.line, c.selEnd.column);
        model.IndentSelection(c.increase);
        EXPECT_EQ(GetLines(model.Text()), c.after) << c.name;
    }
    // A selection starting at column 0 in "\ta" still unindents both lines.
    MODEL(model, {"\ta", "\tb"});
    model.SelectRange(0, 0, 1, 1);
    model.TypeChar(kTabChar, 1, true);   // Shift+Tab over a selection unindents
    EXPECT_EQ(GetLines(model.Text()), (Lines{"a", "b"}));
}

// The pasted text replaces the selection and the caret ends after it at (1,1). SelectAll joins
// lines with CRLF, and one Undo restores "one two".
TEST(EditorModelClipboard, PasteReplacesTheSelectionAndSelectAll) {
    MODEL(model, {"one two"});
    model.SelectRange(0, 4, 0, 7);
    model.Paste("2\r\n3");
    EXPECT_EQ(GetLines(model.Text()), (Lines{"one 2", "3"}));
    EXPECT_EQ(model.Caret().line, 1);
    EXPECT_EQ(model.Caret().column, 1);
    model.SelectAll();
    EXPECT_EQ(model.GetSelectedText(), "one 2\r\n3");
    model.Undo();
    EXPECT_EQ(GetLines(model.Text()), Lines{"one two"});
}

TEST(EditorModelBookmarks, ToggleNextPreviousWrap) {
    MODEL(model, {"0", "1", "2", "3", "4", "5", "6", "7"});
    for (int line : {7, 2, 5}) {
        model.SetCaret(line, 0);
        model.ToggleBookmark();
    }
    EXPECT_EQ(model.Bookmarks().Lines(), (std::vector<int>{2, 5, 7}));
    model.SetCaret(5, 0);
    model.ToggleBookmark();
    EXPECT_EQ(model.Bookmarks().Lines(), (std::vector<int>{2, 7}));
    model.SetCaret(7, 1);
    model.GoToBookmark(true, false);
    EXPECT_EQ(model.Caret().line, 2);
    model.GoToBookmark(false, false);
    EXPECT_EQ(model.Caret().line, 7);
    EXPECT_EQ(model.Caret().column, 0);
    model.GoToBookmark(false, true);   // Shift+F2 selects to the bookmark
    EXPECT_EQ(model.GetSelectedText(), "2\r\n3\r\n4\r\n5\r\n6\r\n");
}

TEST(EditorModelBookmarks, MoveWithInsertedAndDeletedLines) {
    MODEL(model, {"a", "b", "c", "d"});
    model.SetCaret(3, 0);
    model.ToggleBookmark();
    model.SetCaret(3, 1);
    model.TypeChar(kReturnChar, 1, false);   // a break at the end of the bookmarked line
    EXPECT_EQ(model.Bookmarks().Lines(), std::vector<int>{4});
    model.SetCaret(0, 1);
    model.TypeChar(kReturnChar, 1, false);
    EXPECT_EQ(model.Bookmarks().Lines(), std::vector<int>{5});
    model.Undo();
    EXPECT_EQ(model.Bookmarks().Lines(), std::vector<int>{4});

    MODEL(top, {"a", "b"});
    top.ToggleBookmark();   // line 0
    top.SetCaret(1, 0);
    top.KeyBackspace();     // joins lines 0 and 1
    EXPECT_EQ(top.Bookmarks().Lines(), std::vector<int>{0});
}

TEST(EditorModelDrop, MoveAndCopyWithinTheText) {
    MODEL(model, {"abc def", "ghi"});
    model.SelectRange(0, 0, 0, 4);   // "abc "
    model.SetCaret(1, 3);
    ASSERT_TRUE(model.DropText("abc ", true));
    EXPECT_EQ(GetLines(model.Text()), (Lines{"def", "ghiabc "}));
    EXPECT_EQ(model.GetSelectedText(), "abc ");
    model.Undo();   // both places in one step
    EXPECT_EQ(GetLines(model.Text()), (Lines{"abc def", "ghi"}));

    model.SelectRange(0, 0, 0, 3);
    model.SetCaret(0, 7);
    ASSERT_TRUE(model.DropText("abc", false));
    EXPECT_EQ(model.Text().GetLine(0), "abc defabc");

    model.SelectRange(0, 0, 0, 3);
    model.SetCaret(0, 1);   // inside the selection
    EXPECT_FALSE(model.DropText("abc", true));
    EXPECT_EQ(model.Text().GetLine(0), "abc defabc");
}

// Removing "b\r\ncd" first leaves "aXY", so the drop place (1,3) becomes (0,2), between X and Y.
TEST(EditorModelDrop, MovingOnTheSelectionsLastLineKeepsTheDropPlace) {
    MODEL(model, {"ab", "cdXY"});
    model.SelectRange(0, 1, 1, 2);   // "b\r\ncd"
    model.SetCaret(1, 3);            // between X and Y
    ASSERT_TRUE(model.DropText("b\r\ncd", true));
    EXPECT_EQ(GetLines(model.Text()), (Lines{"aXb", "cdY"}));
}

// With no lines, TypeChar returns false, and Paste and SelectAll leave the text and undo history
// untouched.
TEST(EditorModelEmpty, ATextWithoutLinesRefusesEdits) {
    CEditorModel model;
    model.Text().SetText("");
    EXPECT_FALSE(model.TypeChar('a', 1, false));
    model.Paste("x");
    model.SelectAll();
    EXPECT_EQ(model.Text().GetLineCount(), 0);
    EXPECT_FALSE(model.Text().CanUndo());
}

}  // namespace
