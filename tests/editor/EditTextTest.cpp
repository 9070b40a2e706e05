/*
 * Tests CEditText: splitting text into lines, applying, undoing and redoing each edit action,
 * merging typed edits into undo steps, indenting, reading ranges, and New/Open/Save. Each test
 * builds a fresh text, fills it with SetLines or Do, and compares GetLines against expected line
 * lists. FakeRepository stands in for the Repository interface, keeping programs in a map and
 * recording every name request. The document tests check when the modified flag and the program's
 * name survive cancelled or failed operations.
 */
#include "EditTestSupport.h"
#include "Repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace ProgEditor;

namespace {

// Each of \r\n, \n\r, \r and \n counts as one line break, so "a\r\r\nb" gives a, an empty line and
// b. A final break adds no empty line, and an empty text has no lines at all.
TEST(EditTextSplit, LineEndsOfEveryKind) {
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},   {"a\n\rb", {"a", "b"}},      {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},     {"a\n\nb", {"a", "", "b"}},  {"a\r\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}}, {"a\r\n", {"a"}},       {"", {}},
        {"\r\n", {""}},           {"\r\n\r\n", {"", ""}},      {"x", {"x"}},
    };
    // Each case uses a new text, so no line or history left by an earlier case can affect it.
    for (const auto& c : cases) {
        CEditText text;
        text.SetText(c.text);
        EXPECT_EQ(GetLines(text), c.lines) << testing::PrintToString(std::string(c.text));
    }
}

// GetText ends every line with CRLF, including the last. Calling it also clears the modified flag,
// and feeding its result back through SetText gives the same lines.
TEST(EditTextSplit, GetTextEndsEveryLineAndClearsModified) {
    CEditText text;
    EXPECT_EQ(text.GetText(), "\r\n");   // a new text is one empty line
    SetLines(text, {"a", "b"});
    text.Do(new CAddText(0, 1, "x"));
    EXPECT_TRUE(text.IsModified());
    EXPECT_EQ(text.GetText(), "ax\r\nb\r\n");
    EXPECT_FALSE(text.IsModified());
    text.SetText(text.GetText());
    EXPECT_EQ(GetLines(text), (Lines{"ax", "b"}));
}

// Each action kind: applied, undone (back to the start), redone.
struct ActionCase {
    const char* name;
    Lines before;
    // A factory rather than one object, because each case hands Do a newly created action.
    std::function<CEditAction*()> make;
    Lines after;
    // The caret Undo reports. For "delete chars" it is column 2, not the column the deletion
    // started at.
    TextPos undoCaret;
    TextPos redoCaret;
    // The change in line count that GetLastChange reports: +2 for the three-line paste, -2 for
    // deleting across three lines.
    int lineChange;
};

TEST(EditTextActions, ApplyUndoRedoOfEveryKind) {
    const ActionCase cases[] = {
        {"typed text", {"abc"}, [] { return new CAddText(0, 1, "xy"); }, {"axybc"}, {0, 1}, {0, 3}, 0},
        {"break mid-line", {"abc"}, [] { return new CAddText(0, 1, "\n"); }, {"a", "bc"}, {0, 1}, {1, 0}, 1},
        {"break at start", {"abc"}, [] { return new CAddText(0, 0, "\n"); }, {"", "abc"}, {0, 0}, {1, 0}, 1},
        {"break at end", {"abc"}, [] { return new CAddText(0, 3, "\n"); }, {"abc", ""}, {0, 3}, {1, 0}, 1},
        {"paste one line", {"abc"}, [] { return new CPasteText(0, 1, "xy"); }, {"axybc"}, {0, 1}, {0, 3}, 0},
        {"paste CR LF", {"abc"}, [] { return new CPasteText(0, 1, "x\r\ny"); }, {"ax", "ybc"}, {0, 1}, {1, 1}, 1},
        {"paste lone CR", {"abc"}, [] { return new CPasteText(0, 1, "x\ry"); }, {"ax", "ybc"}, {0, 1}, {1, 1}, 1},
        {"paste three lines", {"ab", "z"}, [] { return new CPasteText(0, 1, "1\n2\n3"); }, {"a1", "2", "3b", "z"}, {0, 1}, {2, 1}, 2},
        {"delete chars", {"abcd"}, [] { return new CDelText(0, 1, 2); }, {"ad"}, {0, 2}, {0, 1}, 0},
        {"delete line break", {"ab", "cd"}, [] { return new CDelText(0, 2, 2); }, {"abcd"}, {0, 2}, {0, 2}, -1},
        {"delete range in a line", {"abcd"}, [] { return new CDelSelection(0, 1, 0, 2); }, {"ad"}, {0, 3}, {0, 1}, 0},
        {"delete over lines", {"abc", "def", "ghi"}, [] { return new CDelSelection(0, 1, 2, 0); }, {"ahi"}, {2, 1}, {0, 1}, -2},
        {"delete to line start", {"abc", "def"}, [] { return new CDelSelection(0, 1, 1, -1); }, {"adef"}, {1, 0}, {0, 1}, -1},
        {"overwrite", {"abc"}, [] { return new CReplaceSymbol('x', 0, 1); }, {"axc"}, {0, 1}, {0, 2}, 0},
        {"overwrite past end", {"abc"}, [] { return new CReplaceSymbol('x', 0, 3); }, {"abcx"}, {0, 3}, {0, 4}, 0},
    };
    // Each case is applied, undone back to its start lines, then redone; finally nothing may
    // remain to redo.
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEditText text;
        SetLines(text, c.before);
        text.Do(c.make());
        EXPECT_EQ(GetLines(text), c.after);
        int line = -1, change = 99;
        // The outputs start at -1 and 99, so a value GetLastChange never wrote shows up as a
        // mismatch.
        text.GetLastChange(line, change);
        EXPECT_EQ(change, c.lineChange);
        int caretLine = -1, caretColumn = -1;
        ASSERT_TRUE(text.Undo(caretLine, caretColumn));
        EXPECT_EQ(GetLines(text), c.before);
        EXPECT_EQ(caretLine, c.undoCaret.line);
        EXPECT_EQ(caretColumn, c.undoCaret.column);
        ASSERT_TRUE(text.Redo(caretLine, caretColumn));
        EXPECT_EQ(GetLines(text), c.after);
        EXPECT_EQ(caretLine, c.redoCaret.line);
        EXPECT_EQ(caretColumn, c.redoCaret.column);
        EXPECT_FALSE(text.CanRedo());
    }
}

// Types the text character by character as the window does.
void Type(CEditText& text, int line, int column, const std::string& typed) {
    // column++ moves each character one column right, one Do per character, so the tests can see
    // which typed steps merge.
    for (char c : typed) text.Do(new CAddText(line, column++, std::string(1, c)));
}

// Typing "ab cd" gives two undo steps: "cd" alone, then "ab " with its trailing blank.
TEST(EditTextMerge, AWordUndoesWithTheBlanksAfterIt) {
    CEditText text;
    Type(text, 0, 0, "ab cd");
    int line, column;
    text.Undo(line, column);
    EXPECT_EQ(text.GetLine(0), "ab ");
    text.Undo(line, column);
    EXPECT_EQ(text.GetLine(0), "");
    EXPECT_FALSE(text.CanUndo());
}

// Four separate steps: "ab"; "x" at column 0, which is not where the last insert ended; the break;
// and "y" on the new line.
TEST(EditTextMerge, LineBreaksAndGapsStartNewSteps) {
    CEditText text;
    text.Do(new CAddText(0, 0, "ab"));
    text.Do(new CAddText(0, 0, "x"));   // not where the text ends
    text.Do(new CAddText(0, 3, "\n"));
    text.Do(new CAddText(1, 0, "y"));
    int undoSteps = 0, line, column;
    while (text.Undo(line, column)) ++undoSteps;
    EXPECT_EQ(undoSteps, 4);
    EXPECT_EQ(GetLines(text), Lines{""});
}

// Three Backspaces merge into one step. Two Deletes at one column do not, so one Undo restores
// only one character.
TEST(EditTextMerge, BackspacesMergeDeletesAtOnePlaceDoNot) {
    CEditText text;
    SetLines(text, {"abcdef"});
    for (int column = 5; column >= 3; --column) text.Do(new CDelText(0, column, column));   // Backspace x3 from 6
    EXPECT_EQ(text.GetLine(0), "abc");
    int line, column;
    text.Undo(line, column);
    EXPECT_EQ(text.GetLine(0), "abcdef");
    EXPECT_EQ(column, 5);   // one before where the Backspaces began
    EXPECT_FALSE(text.CanUndo());

    text.Do(new CDelText(0, 1, 1));   // Delete twice at one place
    text.Do(new CDelText(0, 1, 1));
    EXPECT_EQ(text.GetLine(0), "adef");
    text.Undo(line, column);
    EXPECT_EQ(text.GetLine(0), "acdef");
}

// Two adjacent pastes and two deletions starting at a line break still undo as four steps.
TEST(EditTextMerge, PastesAndLineBreakDeletionsNeverMerge) {
    CEditText text;
    SetLines(text, {"ab", "cd"});
    text.Do(new CPasteText(0, 0, "x"));
    text.Do(new CPasteText(0, 1, "y"));
    text.Do(new CDelText(0, 4, 4));   // the line break
    text.Do(new CDelText(0, 3, 3));
    int steps = 0, line, column;
    while (text.Undo(line, column)) ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(GetLines(text), (Lines{"ab", "cd"}));
}

// The indent AutoIndent inserts is linked to the preceding break. One Undo removes both, with the
// caret at (0,3); one Redo restores both, with the caret after the indent at (1,1).
TEST(EditTextHistory, LinkedActionsUndoAndRedoTogether) {
    CEditText text;
    SetLines(text, {"\tab"});
    text.Do(new CAddText(0, 3, "\n"));
    EXPECT_EQ(text.AutoIndent(2, 1), 1);
    EXPECT_EQ(GetLines(text), (Lines{"\tab", "\t"}));
    int line, column;
    text.Undo(line, column);
    EXPECT_EQ(GetLines(text), Lines{"\tab"});
    EXPECT_EQ(line, 0);
    EXPECT_EQ(column, 3);
    text.Redo(line, column);
    EXPECT_EQ(GetLines(text), (Lines{"\tab", "\t"}));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 1);
}

// Undoing back to the text GetText last returned makes it unmodified again. A new edit then
// empties the redo list and marks the text modified.
TEST(EditTextHistory, ANewEditEmptiesRedoUndoKeepsModified) {
    CEditText text;
    text.Do(new CAddText(0, 0, "a"));
    // Marks this state as the saved one.
    text.GetText();
    int line, column;
    text.Undo(line, column);
    EXPECT_FALSE(text.IsModified());
    EXPECT_TRUE(text.CanRedo());
    text.Do(new CAddText(0, 0, "b"));
    EXPECT_FALSE(text.CanRedo());
    EXPECT_FALSE(text.Redo(line, column));
    EXPECT_TRUE(text.IsModified());
}

// Leading blanks are rebuilt as tabs and spaces: four spaces become two tabs, three become a tab
// and a space, and a space before a tab becomes one tab. A line with no blanks gives nothing.
TEST(EditTextIndent, AutoIndentCopiesTheLineAboveInTabsAndSpaces) {
    const struct {
        const char* above;
        const char* inserted;
    } cases[] = {{"\t x", "\t "}, {"    x", "\t\t"}, {"x", ""}, {"   ", "\t "}, {" \tx", "\t"}};
    for (const auto& c : cases) {
        CEditText text;
        SetLines(text, {c.above, ""});
        // The return value is the number of characters inserted.
        EXPECT_EQ(text.AutoIndent(2, 1), static_cast<int>(std::string(c.inserted).size())) << c.above;
        EXPECT_EQ(text.GetLine(1), c.inserted) << c.above;
    }
    CEditText first;
    EXPECT_EQ(first.AutoIndent(2, 0), 0);   // no line above the first
    EXPECT_FALSE(first.CanUndo());
}

// Every listed line loses up to one indent step, and all five changes undo as a single step. "
// \tx" loses both blanks, "  \tx" only its spaces.
TEST(EditTextIndent, UnindentRemovesOneStepOfBlanksAsOneUndoStep) {
    CEditText text;
    SetLines(text, {"   x", "\tx", " \tx", "x", "  \tx"});
    text.UnindentLines(0, 4, 2);
    EXPECT_EQ(GetLines(text), (Lines{" x", "x", "x", "x", "\tx"}));
    int line, column;
    text.Undo(line, column);
    EXPECT_EQ(GetLines(text), (Lines{"   x", "\tx", " \tx", "x", "  \tx"}));
    EXPECT_FALSE(text.CanUndo());

    text.IndentLines(1, 2);
    EXPECT_EQ(GetLines(text), (Lines{"   x", "\t\tx", "\t \tx", "x", "  \tx"}));
    text.Undo(line, column);
    EXPECT_EQ(text.GetLine(1), "\tx");
    EXPECT_FALSE(text.CanUndo());
}

// Lines inside a range are joined by CRLF; a range ending at column 0 of a line includes the break
// before it.
TEST(EditTextRange, TextOfRangesJoinedByCrLf) {
    CEditText text;
    SetLines(text, {"abc", "def", "ghi"});
    EXPECT_EQ(text.GetRangeText(0, 1, 0, 3), "bc");
    EXPECT_EQ(text.GetRangeText(0, 1, 2, 1), "bc\r\ndef\r\ng");
    EXPECT_EQ(text.GetRangeText(1, 0, 2, 0), "def\r\n");
}

// An empty answer acts as a cancelled name dialog. Loading fails for names not in files, and
// saving fails while writable is false.
class FakeRepository : public Repository {
public:
    bool ChooseProgram(bool existing, std::string& name) override {
        asked.push_back(existing);
        if (answer.empty()) return false;
        name = answer;
        return true;
    }
    bool LoadProgram(const std::string& name, std::string& text) override {
        const auto found = files.find(name);
        if (found == files.end()) return false;
        text = found->second;
        return true;
    }
    bool SaveProgram(const std::string& name, const std::string& text) override {
        if (!writable) return false;
        files[name] = text;
        return true;
    }
    std::string answer;
    bool writable = true;
    std::map<std::string, std::string> files;
    std::vector<bool> asked;
};

// asked counts name requests: the cancelled New and the first Save make two. Saving an unmodified,
// named text asks nothing.
TEST(EditTextDocument, NewOpenSaveThroughTheRepository) {
    FakeRepository repository;
    CEditText text;
    text.SetRepository(&repository);
    EXPECT_FALSE(text.New());   // cancelled
    EXPECT_TRUE(text.GetPath().empty());

    text.Do(new CAddText(0, 0, "x = 1"));
    repository.answer = "calc.vbs";
    EXPECT_TRUE(text.Save());   // an unnamed text asks for a name first
    EXPECT_EQ(repository.files["calc.vbs"], "x = 1\r\n");
    EXPECT_EQ(text.GetPath(), "calc.vbs");
    EXPECT_FALSE(text.IsModified());
    EXPECT_TRUE(text.Save());   // nothing to save
    EXPECT_EQ(repository.asked.size(), 2u);

    repository.files["empty.js"] = "";
    repository.answer = "empty.js";
    EXPECT_TRUE(text.Open());
    EXPECT_EQ(text.GetLineCount(), 0);   // an empty program has no lines
    repository.answer = "missing.js";
    EXPECT_TRUE(text.Open());
    EXPECT_EQ(text.GetLineCount(), 0);
    EXPECT_FALSE(text.CanUndo());

    repository.answer = "new.js";
    EXPECT_TRUE(text.New());
    EXPECT_EQ(GetLines(text), Lines{""});
}

// Changes not saved stay marked until a new text replaces them: a cancelled
// New or Open keeps them; a New, Open or Clear that happens leaves an
// unchanged text.
TEST(EditTextDocument, ReplacingTheTextClearsModifiedCancellingDoesNot) {
    FakeRepository repository;
    repository.files["a.js"] = "a";
    CEditText text;
    text.SetRepository(&repository);
    // replace reports whether the text was replaced; answer is the name the fake repository
    // returns when asked.
    struct Case { const char* name; std::function<bool()> replace; const char* answer; bool replaced; };
    const Case cases[] = {
        {"New cancelled", [&] { return text.New(); }, "", false},
        {"Open cancelled", [&] { return text.Open(); }, "", false},
        {"New", [&] { return text.New(); }, "b.vbs", true},
        {"Open", [&] { return text.Open(); }, "a.js", true},
        {"Clear", [&] { text.Clear(); return true; }, "", true},
    };
    for (const Case& c : cases) {
        // Every case starts from a modified text, so the check after each replacement depends only
        // on that case.
        text.SetText("x");
        text.Do(new CAddText(0, 0, "y"));
        repository.answer = c.answer;
        EXPECT_EQ(c.replace(), c.replaced) << c.name;
        EXPECT_EQ(text.IsModified(), !c.replaced) << c.name;
    }
}

// After a failed save of an unnamed text its path stays empty, so the next Save asks for a name
// again.
TEST(EditTextDocument, AFailedSaveKeepsTheChangesUnsaved) {
    FakeRepository repository;
    repository.answer = "a.vbs";
    repository.writable = false;
    CEditText text;
    text.SetRepository(&repository);
    text.Do(new CAddText(0, 0, "x"));
    EXPECT_FALSE(text.Save());
    EXPECT_TRUE(text.IsModified());
    EXPECT_TRUE(text.GetPath().empty()) << "the name that failed is asked again";
    repository.writable = true;
    repository.answer = "b.vbs";
    EXPECT_TRUE(text.Save());
    EXPECT_EQ(repository.asked.size(), 2u);
    EXPECT_EQ(repository.files["b.vbs"], "x\r\n");

    // A named program keeps its name when writing it fails.
    repository.writable = false;
    // A named text that fails to save keeps its path and is not asked for a name, so asked stays
    // at 2.
    text.Do(new CAddText(0, 1, "y"));
    EXPECT_FALSE(text.Save());
    EXPECT_EQ(text.GetPath(), "b.vbs");
    EXPECT_TRUE(text.IsModified());
    EXPECT_EQ(repository.asked.size(), 2u);
}

}  // namespace
