// The program folder: reading it, the menu's order and languages, saving
// (never half, never outside the folder) and deleting.
#include "Errors.h"
#include "ModuleStrings.h"
#include "ProgramNames.h"
#include "ProgramStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#if !defined(_WIN32)
namespace {
// Compiled only when _WIN32 is undefined; the Save tests compare the start of thrown texts with
// entries 2602 and 212, so those opening words must stay as the checks below expect.
const ZelStringEntry kStrings[] = {
    {2602, "A program name cannot hold \\ / : * ? \" < > |, end in a dot or be a device name:"},
    {2603, "Cannot delete the file"},
    {212, "Cannot save file to the file"},
};
}
ZEL_MODULE_STRING_TABLE(kStrings);
#endif

namespace {

namespace fs = std::filesystem;

// Fixture giving each test its own folder under the system temp directory, named after the test so
// tests never share files.
class ProgramStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Example: test MissingFolderIsMadeAndEmpty works in the temp directory's
        // zel_programs_MissingFolderIsMadeAndEmpty, with the program folder Programs inside it.
        m_root = fs::temp_directory_path() / ("zel_programs_" + name);
        // Clearing first removes leftovers of an earlier run that stopped before TearDown, so each
        // test starts from an empty Programs folder.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Programs");
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path Folder() const { return m_root / "Programs"; }
    void Write(const char* name, const std::string& bytes) const {
        // Writes raw bytes past ProgramStore, standing for another program changing the folder;
        // binary mode keeps \r\n and zero bytes as given.
        std::ofstream(Folder() / name, std::ios::binary) << bytes;
    }
    std::string Read(const fs::path& path) const {
        std::ifstream file(path, std::ios::binary);
        // Reads the whole file in binary so the Save checks see exactly the bytes written, line
        // ends included.
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // The program folder's parent, so a file written outside the folder would land here and can be
    // checked.
    fs::path m_root;
};

}  // namespace

// Language comes from the extension without regard to case (Test.VBS is VBScript); the title is
// the name before the last dot, e.g. two.dots.js gives two.dots, and a name without a dot keeps
// its whole name.
TEST(ProgramNames, LanguagesTitlesAndFileNames) {
    struct Case {
        const char* file;
        ProgramNames::Language language;
        const char* title;
    } cases[] = {
        {"a.vbs", ProgramNames::kVBScript, "a"},   {"Test.VBS", ProgramNames::kVBScript, "Test"},
        {"b.js", ProgramNames::kJScript, "b"},     {"c.txt", ProgramNames::kOther, "c"},
        {"x.jsx", ProgramNames::kOther, "x"},      {"README", ProgramNames::kOther, "README"},
        {"two.dots.js", ProgramNames::kJScript, "two.dots"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramNames::LanguageOf(c.file), c.language) << c.file;
        EXPECT_EQ(ProgramNames::Title(c.file), c.title) << c.file;
    }
    EXPECT_STREQ(ProgramNames::EngineOf(ProgramNames::kVBScript), "VBScript");
    EXPECT_STREQ(ProgramNames::EngineOf(ProgramNames::kJScript), "JScript");
    // Trim drops spaces at both ends; a text of only spaces becomes empty.
    EXPECT_EQ(ProgramNames::Trim("  calc  "), "calc");
    EXPECT_EQ(ProgramNames::Trim("   "), "");
    EXPECT_EQ(ProgramNames::FileName("calc", ProgramNames::kJScript), "calc.js");
    EXPECT_EQ(ProgramNames::FileName("calc", ProgramNames::kVBScript), "calc.vbs");
}

// Names that only start with a device word (Console, COM10, lpt) pass; refused are empty names,
// path separators, drive and UNC forms, wildcard, quote and control characters, a trailing dot or
// space, device names in any case with or without an extension, and . or ..
TEST(ProgramNames, OnlyPlainFileNamesOfTheFolderAreAccepted) {
    for (const char* name : {"calc", "my program", "a.b", "Console", "COM10", "lpt", "x-1_2"})
        EXPECT_TRUE(ProgramNames::IsAcceptable(name)) << name;
    for (const char* name : {"", "..\\up", "../up", "a/b", "a\\b", "C:x", "\\\\server\\share\\x", "what?", "a*",
                             "say \"hi\"", "<x>", "a|b", "tab\there", "end.", "end ", "CON", "con.vbs", "Nul",
                             "aux.js", "PRN", "COM1", "lpt9.vbs", ".", ".."})
        EXPECT_FALSE(ProgramNames::IsAcceptable(name)) << name;
}

// Only regular files whose names do not start with a dot are listed, so sub.vbs (a directory) and
// .hidden.vbs are left out; byte order puts upper-case README before a.vbs.
TEST_F(ProgramStoreTest, ReadsEveryFileOfTheFolderInByteOrder) {
    Write("b.js", "WScript\r\n");
    // Sixteen bytes: x = 1\r\n (seven), a zero byte, ignored (seven) and the literal's closing
    // zero byte; the explicit length keeps the zero bytes in the string.
    Write("a.vbs", std::string("x = 1\r\n\0ignored", 16));
    Write("c.txt", "text");
    Write("README", "none");
    Write(".hidden.vbs", "no");
    fs::create_directories(Folder() / "sub.vbs");
    const ProgramStore store(Folder());
    std::string order;
    for (const auto& program : store.Programs()) order += program.first + ";";
    EXPECT_EQ(order, "README;a.vbs;b.js;c.txt;");
    std::string text;
    ASSERT_TRUE(store.Load("a.vbs", text));
    EXPECT_EQ(text, "x = 1\r\n") << "the text ends at a zero byte";
    EXPECT_FALSE(store.Load("A.vbs", text)) << "names match exactly";

    // ProgramAt indexes the byte-ordered list: 0 is README and 3 is c.txt, neither a script, so
    // they are not found; 1 and 2 are a.vbs and b.js with their engines; 4 lies past the four
    // entries.
    struct Case {
        std::size_t index;
        bool found;
        const char* engine;
    } cases[] = {{0, false, ""}, {1, true, "VBScript"}, {2, true, "JScript"}, {3, false, ""}, {4, false, ""}};
    for (const Case& c : cases) {
        std::string engine, program;
        EXPECT_EQ(store.ProgramAt(c.index, engine, program), c.found) << c.index;
        EXPECT_EQ(engine, c.engine) << c.index;
    }
}

// The constructor creates a missing folder and gives an empty list rather than an error.
TEST_F(ProgramStoreTest, MissingFolderIsMadeAndEmpty) {
    fs::remove_all(Folder());
    const ProgramStore store(Folder());
    EXPECT_TRUE(store.Programs().empty());
    EXPECT_TRUE(fs::is_directory(Folder()));
}

// Save writes the text with line ends untouched, replaces earlier content, and updates the copy
// that Load returns.
TEST_F(ProgramStoreTest, SavingWritesTheTextUnchangedThenKeepsIt) {
    ProgramStore store(Folder());
    store.Save("calc.js", "a\r\nb\r\n");
    EXPECT_EQ(Read(Folder() / "calc.js"), "a\r\nb\r\n");
    store.Save("calc.js", "\r\n");
    EXPECT_EQ(Read(Folder() / "calc.js"), "\r\n");
    std::string text;
    ASSERT_TRUE(store.Load("calc.js", text));
    EXPECT_EQ(text, "\r\n");
    // A fresh store reads the folder again; exactly one entry shows Save left no extra file beside
    // calc.js.
    EXPECT_EQ(ProgramStore(Folder()).Programs().size(), 1u) << "no temporary file left behind";
}

// Each refused name throws the naming message before anything is written.
TEST_F(ProgramStoreTest, RefusedNamesAndFailedWritesChangeNothing) {
    ProgramStore store(Folder());
    store.Save("kept.vbs", "old");
    for (const char* name : {"..\\outside.vbs", "../outside.vbs", "sub/x.vbs", "CON.vbs", "x?.vbs", "end."}) {
        try {
            store.Save(name, "text");
            ADD_FAILURE() << name;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e).rfind("A program name cannot hold", 0), 0u) << static_cast<const char*>(e);
        }
    }
    // m_root is the folder's parent, where ..\\outside.vbs or ../outside.vbs would land.
    EXPECT_FALSE(fs::exists(m_root / "outside.vbs"));
    // A write that fails (a folder stands where the file would go) is reported; the old text stays.
    fs::remove(Folder() / "kept.vbs");
    // A directory in place of kept.vbs makes writing the file fail, while the store still holds
    // the text of the earlier Save.
    fs::create_directories(Folder() / "kept.vbs" / "inside");
    try {
        store.Save("kept.vbs", "new");
        ADD_FAILURE() << "a failed write reported as success";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e).rfind("Cannot save file to the file", 0), 0u) << static_cast<const char*>(e);
    }
    std::string text;
    // Load answers from the store's copy, as the path is now a directory; the failed Save must not
    // have replaced that copy.
    ASSERT_TRUE(store.Load("kept.vbs", text));
    EXPECT_EQ(text, "old");
    EXPECT_EQ(store.Programs().size(), 1u);
}

// Delete removes both file and entry; unknown names and names differing only in case throw nothing
// and change nothing.
TEST_F(ProgramStoreTest, DeletingRemovesFileAndProgramOrNeither) {
    ProgramStore store(Folder());
    store.Save("a.vbs", "1");
    store.Save("b.vbs", "2");
    store.Delete("a.vbs");
    EXPECT_FALSE(fs::exists(Folder() / "a.vbs"));
    EXPECT_EQ(store.Programs().count("a.vbs"), 0u);
    store.Delete("nothing.vbs");
    store.Delete("B.vbs");
    EXPECT_EQ(store.Programs().size(), 1u) << "names match exactly";
    // A file that cannot be removed keeps its program.
    fs::remove(Folder() / "b.vbs");
    // The directory in b.vbs's place cannot be removed as a file, so Delete throws and the entry
    // must stay.
    fs::create_directories(Folder() / "b.vbs" / "inside");
    EXPECT_THROW(store.Delete("b.vbs"), Error);
    EXPECT_EQ(store.Programs().count("b.vbs"), 1u);
}

// The store reads the folder once when built; Reread replaces the whole list with the folder's
// current files and texts, so removed files go and changed texts show.
TEST_F(ProgramStoreTest, ReadingAgainShowsWhatOthersChangedInTheFolder) {
    Write("old.vbs", "1");
    Write("gone.js", "2");
    ProgramStore store(Folder());
    Write("new.vbs", "3");
    Write("old.vbs", "changed");
    fs::remove(Folder() / "gone.js");
    EXPECT_EQ(store.Programs().count("new.vbs"), 0u) << "read when made";
    store.Reread();
    std::string order;
    for (const auto& program : store.Programs()) order += program.first + "=" + program.second + ";";
    EXPECT_EQ(order, "new.vbs=3;old.vbs=changed;");
    // A folder that has gone keeps the last reading.
    fs::remove_all(Folder());
    store.Reread();
    EXPECT_EQ(store.Programs().size(), 2u);
}
