/*
 * Tests the syntax highlighting. It loads the language description once per suite and paints lines
 * through sinks that record each drawn run as text, or as a set of rows. The results are compared
 * with expected strings. The tests cover language lookup by file name, how words are classed in
 * both languages, tab stops, type library words and lookup rules. They also cover which view rows
 * an edit repaints and reloading the description in later threads. GlobalWords is cleared around
 * the suite, so words one test adds don't reach another.
 */
#include "Highlighting.h"
#include "LinePainter.h"
#include "ViewRows.h"
#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#ifdef _WIN32
#include <ole2.h>
#endif

using namespace ProgEditor;

namespace {

std::string ReadDescription() {
#ifdef _WIN32
    std::ifstream in(std::string("Z:") + ZEL_EDITOR_LANGUAGES_DIR + "/Languages.xml", std::ios::binary);
#else
    std::ifstream in(std::string(ZEL_EDITOR_LANGUAGES_DIR) + "/Languages.xml", std::ios::binary);
#endif
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Highlighting : public testing::Test {
protected:
    // Runs once before the fixture's tests. On Windows, COM must be set up on this thread before
    // the description is parsed.
    static void SetUpTestSuite() {
#ifdef _WIN32
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);   // the DOM is MSXML's
#endif
        LoadLanguageDescriptions({ReadDescription()}, g_editSettings);
        GlobalWords().Clear();
    }
    static void TearDownTestSuite() { GlobalWords().Clear(); }
};

// Records each run as class{text}, with its x when asked.
class RecordingSink : public TextSink {
public:
    // Ten units per character makes x positions easy to check. With a tab width of 20, "x." ends
    // at 20 and its tab moves to 40, and "\tIf\tx" places If at 20 and x at 60.
    int TextWidth(const char*, int length) override { return 10 * length; }
    void DrawRun(int x, int, const char* text, int length, const ColorPair& colors) override {
        if (withX) runs += std::to_string(x) + ":";
        runs += ClassOf(colors) + "{" + std::string(text, static_cast<std::size_t>(length)) + "}";
    }
    // Roles are told apart by the address of the ColorPair in g_editSettings, not by its colour
    // values. Two roles that share a colour still print different classes.
    static std::string ClassOf(const ColorPair& colors) {
        const CEditSettings& s = g_editSettings;
        if (&colors == &s.keywords) return "kw";
        if (&colors == &s.objects) return "obj";
        if (&colors == &s.members) return "mem";
        if (&colors == &s.functions) return "fn";
        if (&colors == &s.consts) return "const";
        if (&colors == &s.typeLibConsts) return "tlconst";
        if (&colors == &s.comments) return "com";
        if (&colors == &s.plain) return "plain";
        return "?";
    }
    std::string runs;
    bool withX = false;
};

// Paints lines as one pass, runs of the lines separated by " / ".
std::string Paint(const char* program, const std::vector<std::string>& lines, bool withX = false) {
    RecordingSink sink;
    sink.withX = withX;
    PaintState state;
    state.sink = &sink;
    // FindLanguage gives null for an unknown extension such as a.txt, and the whole line is then
    // painted plain.
    state.language = FindLanguage(program);
    state.settings = &g_editSettings;
    state.tabWidth = 20;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) sink.runs += " / ";
        PaintLine(lines[i], state);
    }
    return sink.runs;
}

// Rows of a view cleared and painted again, as "row,row,...".
class RowSink : public TextSink {
public:
    int TextWidth(const char*, int length) override { return 10 * length; }
    void DrawRun(int, int y, const char*, int, const ColorPair& colors) override {
        // Only runs in the comment colour are recorded; y divided by the row height gives the row
        // index.
        if (&colors == &g_editSettings.comments) commentRows.insert(y / kRow);
    }
    // Cleared rows are collected in order as a comma-separated list, which the cases compare as a
    // string.
    void ClearRow(int y, int) override { cleared += (cleared.empty() ? "" : ",") + std::to_string(y / kRow); }
    static constexpr int kRow = 16;
    std::string cleared;
    std::set<int> commentRows;
};

// An edit inside one line repaints its row, and the rows below only while
// a comment that it opens or closes runs on into them.
TEST_F(Highlighting, AChangedLineRepaintsOnlyTheRowsItReaches) {
    CEditText text;
    SetLines(text, {"a = 1", "b = 2", "c = 3", "d = 4", "e = 5"});
    RowSink sink;
    PaintState state;
    state.sink = &sink;
    state.language = FindLanguage("x.js");
    state.settings = &g_editSettings;
    CViewRows rows;
    const RowRange all = rows.PaintAll(text, 1, 3, RowSink::kRow, state);   // lines 1 to 3 in view
    EXPECT_EQ(all.end, 3);
    const struct Case {
        int line;
        const char* becomes;
        const char* cleared;
        std::set<int> commentRows;
    } cases[] = {
        {2, "c = 33", "1", {}},
        {1, "b /* 2", "0,1,2", {0, 1, 2}},   // the comment runs to the view's end
        {2, "c */ 3", "1,2", {1}},           // closed again on the next line
        {1, "b /* 22", "0", {0}},            // the rows below start as before
        {4, "e /* 5", "", {}},               // below the view
        {0, "a /* 1", "", {}},               // above it: the view's first row starts afresh
    };
    for (const Case& c : cases) {
        text.LineRef(c.line) = c.becomes;
        sink.cleared.clear();
        sink.commentRows.clear();
        RowRange painted;
        // The top line passed is still 1, matching the earlier PaintAll, so each call is expected
        // to succeed.
        ASSERT_TRUE(rows.PaintChangedLine(text, 1, c.line, RowSink::kRow, state, painted)) << c.becomes;
        EXPECT_EQ(sink.cleared, c.cleared) << c.becomes;
        EXPECT_EQ(sink.commentRows, c.commentRows) << c.becomes;
    }
    RowRange painted;
    // A top line of 0 differs from the one painted, and PaintChangedLine reports false instead of
    // painting.
    EXPECT_FALSE(rows.PaintChangedLine(text, 0, 1, RowSink::kRow, state, painted)) << "the view scrolled";
}

TEST_F(Highlighting, LanguagesOfTheDescription) {
    ASSERT_EQ(Languages().size(), 2u);
    EXPECT_EQ(Languages()[0]->m_name, "JavaScript");   // the last read comes first
    EXPECT_EQ(Languages()[1]->m_engineProgID, "VBScript");
    const struct {
        const char* file;
        const char* language;
    } cases[] = {{"a.vbs", "VBScript"}, {"A.VBS", "VBScript"}, {"x.jsx", "JavaScript"}, {"a.js?1", "JavaScript"},
                 {"a.txt", nullptr},    {".js", nullptr},       {"a.", nullptr},          {"js", nullptr}};
    for (const auto& c : cases) {
        const CHighlighting* language = FindLanguage(c.file);
        // A null language is compared as "none", so a failing case prints a readable name.
        EXPECT_EQ(language != nullptr ? language->m_name : "none", c.language != nullptr ? c.language : "none") << c.file;
    }
}

TEST_F(Highlighting, LinesOfBothLanguages) {
    const struct {
        const char* program;
        std::vector<std::string> lines;
        const char* runs;
    } cases[] = {
        {"a.vbs", {"Dim x"}, "kw{Dim}plain{ x}"},
        {"a.vbs", {"x.Replace y"}, "plain{x.}mem{Replace}plain{ y}"},
        {"a.vbs", {"Replace y"}, "plain{Replace y}"},   // listed as a method first
        {"a.vbs", {"Err.Clear"}, "obj{Err}plain{.Clear}"},   // Clear is a keyword
        {"a.vbs", {"REM note"}, "kw{REM}com{ note}"},
        {"a.vbs", {"x rem note", "y"}, "plain{x }kw{rem}com{ note} / plain{y}"},
        {"a.vbs", {"Remark = 1"}, "plain{Remark = 1}"},
        {"a.vbs", {"x = 1 ' If"}, "plain{x = 1 }com{' If}"},
        {"a.vbs", {"s = \"Dim\" & vbCr"}, "plain{s = \"Dim\" & }const{vbCr}"},
        {"a.vbs", {"y = 1e5 + CInt(2)"}, "plain{y = 1e5 + }fn{CInt}plain{(2)}"},
        {"a.js", {"var s = 'a\\'b' + x;"}, "kw{var}plain{ s = 'a\\'b' + x;}"},
        {"a.js", {"d.getUTCMinutes(); d.getUTCSeconds()"}, "plain{d.getUTCMinutes(); d.}mem{getUTCSeconds}plain{()}"},
        {"a.js", {"a /* if */ b"}, "plain{a }com{/* if */}plain{ b}"},
        {"a.js", {"x /* a", "b */ if", "c"}, "plain{x }com{/* a} / com{b */}plain{ }kw{if} / plain{c}"},
        {"a.js", {"b */ if"}, "plain{b */ }kw{if}"},   // the comment's start lies above the painted lines
        {"a.js", {"// if", "if"}, "com{// if} / kw{if}"},
        {"a.js", {"Math.PI \"/*\""}, "obj{Math}plain{.}mem{PI}plain{ \"/*\"}"},
        {"a.txt", {"Dim \"a\" if"}, "plain{Dim \"a\" if}"},
    };
    // The first line of each case is printed to identify a failure.
    for (const auto& c : cases) EXPECT_EQ(Paint(c.program, c.lines), c.runs) << c.lines[0];
}

TEST_F(Highlighting, TabsAdvanceToTheNextStopAndStartAPiece) {
    // After the tab the word stands at a piece's start: looked up as free-standing.
    EXPECT_EQ(Paint("a.vbs", {"x.\tDim"}, true), "0:plain{x.}40:kw{Dim}");
    EXPECT_EQ(Paint("a.vbs", {"\tIf\tx"}, true), "20:kw{If}60:plain{x}");
}

TEST_F(Highlighting, TypeLibraryWordsByKind) {
    const CEditSettings& s = g_editSettings;
    // Words added here are shared by every language through GlobalWords until cleared at the end
    // of the test.
    GlobalWords().Add("Calculator", kObject, &s.objects);
    GlobalWords().Add("Clear", kProperty, &s.members);
    // Kinds combine by addition. The JavaScript case shows gamma classed as a member when
    // free-standing but left plain after "y.".
    GlobalWords().Add("gamma", kRuntimeMember + kProperty, &s.members);
    GlobalWords().Add("rFix2", kConstant, &s.typeLibConsts);
    EXPECT_EQ(Paint("a.vbs", {"Calculator.Clear"}), "obj{Calculator}plain{.}mem{Clear}");
    EXPECT_EQ(Paint("a.js", {"x = gamma(rFix2) + y.gamma"}), "plain{x = }mem{gamma}plain{(}tlconst{rFix2}plain{) + y.gamma}");
    GlobalWords().Clear();
}

TEST_F(Highlighting, LookupRules) {
    ASSERT_NE(FindLanguage("a.vbs"), nullptr);
    const CHighlighting& vbs = *FindLanguage("a.vbs");
    // The VBScript lookup ignores case, and a keyword such as Dim is not found where a member is
    // expected.
    EXPECT_NE(FindWord(vbs, "DIM", 3, kFreeStanding), nullptr);
    EXPECT_EQ(FindWord(vbs, "Dim", 3, kAfterMember), nullptr);
    EXPECT_EQ(FindWord(vbs, "vbCr", 4, kOnlyConstants)->kind, kConstant);
    EXPECT_EQ(FindWord(vbs, "1Dim", 4, kAnyKind), nullptr);
    const std::string longWord(1500, 'a');
    // A 1500-character word finds nothing rather than failing.
    EXPECT_EQ(FindWord(vbs, longWord.c_str(), static_cast<int>(longWord.size()), kAnyKind), nullptr);
}

// Each editor thread reads the description anew with its own COM.
TEST(HighlightingLoad, ReadAgainInLaterThreads) {
    // Two rounds, each in a new thread that sets up and tears down its own COM, show the
    // description still loads after an earlier thread's teardown.
    for (int round = 0; round < 2; ++round) {
        std::size_t count = 0;
        std::thread reader([&count] {
#ifdef _WIN32
            OleInitialize(nullptr);   // as the editor thread does (drag and drop)
#endif
            LoadLanguageDescriptions({ReadDescription()}, g_editSettings);
            // The count is taken inside the thread before COM is released, and it is read only
            // after join.
            count = Languages().size();
#ifdef _WIN32
            OleUninitialize();
#endif
        });
        reader.join();
        EXPECT_EQ(count, 2u) << round;
    }
}

TEST(HighlightingLoad, ABrokenDescriptionGivesNoLanguages) {
    // A description that ends inside an open element loads no language. It replaces the languages
    // loaded before, so lookup by extension then fails as well.
    LoadLanguageDescriptions({"<ScriptLanguageDefinition><Language>"}, g_editSettings);
    EXPECT_TRUE(Languages().empty());
    EXPECT_EQ(FindLanguage("a.vbs"), nullptr);
}

}  // namespace
