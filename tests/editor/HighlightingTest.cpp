#include "Highlighting.h"
#include "LinePainter.h"

#include <gtest/gtest.h>

#include <fstream>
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
    int TextWidth(const char*, int length) override { return 10 * length; }
    void DrawRun(int x, int, const char* text, int length, const ColorPair& colors) override {
        if (withX) runs += std::to_string(x) + ":";
        runs += ClassOf(colors) + "{" + std::string(text, static_cast<std::size_t>(length)) + "}";
    }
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
    state.language = FindLanguage(program);
    state.settings = &g_editSettings;
    state.tabWidth = 20;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) sink.runs += " / ";
        PaintLine(lines[i], state);
    }
    return sink.runs;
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
    for (const auto& c : cases) EXPECT_EQ(Paint(c.program, c.lines), c.runs) << c.lines[0];
}

TEST_F(Highlighting, TabsAdvanceToTheNextStopAndStartAPiece) {
    // After the tab the word stands at a piece's start: looked up as free-standing.
    EXPECT_EQ(Paint("a.vbs", {"x.\tDim"}, true), "0:plain{x.}40:kw{Dim}");
    EXPECT_EQ(Paint("a.vbs", {"\tIf\tx"}, true), "20:kw{If}60:plain{x}");
}

TEST_F(Highlighting, TypeLibraryWordsByKind) {
    const CEditSettings& s = g_editSettings;
    GlobalWords().Add("Calculator", kObject, &s.objects);
    GlobalWords().Add("Clear", kProperty, &s.members);
    GlobalWords().Add("gamma", kRuntimeMember + kProperty, &s.members);
    GlobalWords().Add("rFix2", kConstant, &s.typeLibConsts);
    EXPECT_EQ(Paint("a.vbs", {"Calculator.Clear"}), "obj{Calculator}plain{.}mem{Clear}");
    EXPECT_EQ(Paint("a.js", {"x = gamma(rFix2) + y.gamma"}), "plain{x = }mem{gamma}plain{(}tlconst{rFix2}plain{) + y.gamma}");
    GlobalWords().Clear();
}

TEST_F(Highlighting, LookupRules) {
    ASSERT_NE(FindLanguage("a.vbs"), nullptr);
    const CHighlighting& vbs = *FindLanguage("a.vbs");
    EXPECT_NE(FindWord(vbs, "DIM", 3, kFreeStanding), nullptr);
    EXPECT_EQ(FindWord(vbs, "Dim", 3, kAfterMember), nullptr);
    EXPECT_EQ(FindWord(vbs, "vbCr", 4, kOnlyConstants)->kind, kConstant);
    EXPECT_EQ(FindWord(vbs, "1Dim", 4, kAnyKind), nullptr);
    const std::string longWord(1500, 'a');
    EXPECT_EQ(FindWord(vbs, longWord.c_str(), static_cast<int>(longWord.size()), kAnyKind), nullptr);
}

// Each editor thread reads the description anew with its own COM.
TEST(HighlightingLoad, ReadAgainInLaterThreads) {
    for (int round = 0; round < 2; ++round) {
        std::size_t count = 0;
        std::thread reader([&count] {
#ifdef _WIN32
            OleInitialize(nullptr);   // as the editor thread does (drag and drop)
#endif
            LoadLanguageDescriptions({ReadDescription()}, g_editSettings);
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
    LoadLanguageDescriptions({"<ScriptLanguageDefinition><Language>"}, g_editSettings);
    EXPECT_TRUE(Languages().empty());
    EXPECT_EQ(FindLanguage("a.vbs"), nullptr);
}

}  // namespace
