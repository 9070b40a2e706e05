// Saving trees: the bytes written, when a save writes at all, and round trips.
#include "LoaderMessages.h"
#include "ObjectTreeFile.h"
#include "TreeFixture.h"
#include "UserObjectNodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#include <tlhelp32.h>
#else
#include <unistd.h>
#endif

namespace {

using CoreStashery::AutoPtr;
using CoreStashery::Folder;

UserObject* NewObject(const char* name, const char* description, const char* value, bool hidden = false) {
    UserObject* object = new UserObject;
    object->Set(name, description, value);
    object->SetHidden(hidden);
    return object;
}

UserObjectFolder* NewFolder(const char* description, bool hidden = false) {
    UserObjectFolder* folder = new UserObjectFolder;
    folder->SetDescription(description);
    folder->SetHidden(hidden);
    return folder;
}

// Root, a hidden subfolder with a nested folder and a function, then objects
// added before the subfolders were: subfolders are written first.
AutoPtr<Folder> SampleTree(const std::string& description) {
    AutoPtr<Folder> root(NewFolder("Root"));
    root->AddUserObject(NewObject("k", description.c_str(), "5"));
    UserObjectFolder* sub = NewFolder("Geometry", true);
    root->AddSubfolder(sub);
    sub->AddSubfolder(NewFolder("Empty"));
    sub->AddUserObject(NewObject("hyp(u,v)", "", "sqrt(u^2+v^2)", true));
    return root;
}

#if defined(_WIN32)
// Wine's MSXML indents the elements it writes; Windows' does not. Compare
// without the line breaks and tabs that stand between two tags.
std::u16string WithoutIndentation(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i > 0 && text[i - 1] == u'>') {
            size_t j = i + 2;
            while (j < text.size() && text[j] == u'\t') ++j;
            if (j < text.size() && text[j] == u'<') {
                i = j - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
#endif

std::u16string FromUtf16Bytes(const std::string& bytes) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

TEST_F(TempFolderTest, WritesUtf16WithoutByteOrderMarkOrDeclaration) {
    AutoPtr<Folder> root = SampleTree("five <&> \"quoted\"\ttab");
    ASSERT_TRUE(SaveObjectTreeToFile(root, File("Constants.xml")));
    std::string bytes = ReadBytes(File("Constants.xml"));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(std::string("<\0", 2), bytes.substr(0, 2));
    std::u16string expected =
        u"<Folder Hidden=\"0\" Descr=\"Root\">"
        u"<Folder Hidden=\"1\" Descr=\"Geometry\"><Folder Hidden=\"0\" Descr=\"Empty\"/>"
        u"<UserObject Hidden=\"1\" Descr=\"\" Name=\"hyp(u,v)\" Value=\"sqrt(u^2+v^2)\"/></Folder>"
        u"<UserObject Hidden=\"0\" Descr=\"five &lt;&amp;&gt; &quot;quoted&quot;&#9;tab\" Name=\"k\" Value=\"5\"/>"
        u"</Folder>\r\n";
    std::u16string written = FromUtf16Bytes(bytes);
#if defined(_WIN32)
    written = WithoutIndentation(written);
#endif
    EXPECT_EQ(expected, written);
}

TEST_F(TempFolderTest, RoundTripKeepsOrderFlagsAndTexts) {
    std::string description = "line\r\nbreak, tab\t, " + WideToAnsi(u"Gr\u00FC\u00DFe") + " <&>\"'";
    AutoPtr<Folder> root = SampleTree(description);
    root->AddUserObject(NewObject("g(x)", "", "x*2\r\n+1"));
    std::string before = TreeText(root.Get());
    ASSERT_TRUE(SaveObjectTreeToFile(root, File("Functions.xml")));
    EXPECT_NE(std::u16string::npos, FromUtf16Bytes(ReadBytes(File("Functions.xml"))).find(u"Gr\u00FC\u00DFe"));

    AutoPtr<Folder> loaded;
    LoadObjectTreeFromFile(loaded, File("Functions.xml"));
    EXPECT_EQ(before, TreeText(loaded.Get()));
    EXPECT_EQ("{Root: {!Geometry: {Empty:} !hyp(u,v)=sqrt(u^2+v^2)} k=5#" + description + " g(x)=x*2\r\n+1}",
              TreeText(loaded.Get()));
}

TEST_F(TempFolderTest, UnchangedLoadedTreeIsNotWritten) {
    std::string original = ToUtf16Bytes(u"<Folder Hidden=\"0\" Descr=\"Mine\">\r\n\t<Folder/></Folder>");
    WriteBytes(File("Constants.xml"), original);
    AutoPtr<Folder> root;
    LoadObjectTreeFromFile(root, File("Constants.xml"));
    EXPECT_FALSE(SaveObjectTreeToFile(root, File("Constants.xml")));
    EXPECT_EQ(original, ReadBytes(File("Constants.xml")));

    AutoPtr<Folder> none;
    EXPECT_FALSE(SaveObjectTreeToFile(none, File("Constants.xml")));
}

TEST_F(TempFolderTest, MissingFileIsWrittenAsRootAtTheNextSave) {
    AutoPtr<Folder> root;
    LoadObjectTreeFromFile(root, File("Constants.xml"));
    ASSERT_TRUE(SaveObjectTreeToFile(root, File("Constants.xml")));
    EXPECT_EQ(ToUtf16Bytes(u"<Folder Hidden=\"0\" Descr=\"Root\"/>\r\n"), ReadBytes(File("Constants.xml")));
    EXPECT_FALSE(SaveObjectTreeToFile(root, File("Constants.xml")));
}

TEST_F(TempFolderTest, ChangedObjectsAreWrittenAgainAtEverySave) {
    AutoPtr<Folder> root = SampleTree("");
    ASSERT_TRUE(SaveObjectTreeToFile(root, File("Constants.xml")));
    EXPECT_TRUE(SaveObjectTreeToFile(root, File("Constants.xml")));
}

TEST_F(TempFolderTest, FailedWriteThrows134AndKeepsTheChanges) {
    AutoPtr<Folder> root(NewFolder("Root"));
    std::filesystem::path path = File("missing-folder") / "Constants.xml";
    try {
        SaveObjectTreeToFile(root, path);
        FAIL() << "no error";
    } catch (const Error& failure) {
        EXPECT_EQ("Cannot open the file.\r\n" + PathToAnsi(path), static_cast<const char*>(failure));
    }
    EXPECT_TRUE(UserObjectFolder::From(root.Get())->IsModified());
    std::filesystem::create_directory(File("missing-folder"));
    EXPECT_TRUE(SaveObjectTreeToFile(root, path));
}

// A save never writes into the file: a kill at any moment leaves the old
// file or the new one, whole. A second name of the old file (a hard link)
// still shows the old bytes afterwards, which a write in place would change.
// The file replaced, when it read as a tree, is the backup.
TEST_F(TempFolderTest, ASaveReplacesTheFileWholeAndKeepsTheGoodOneAsBackup) {
    const std::string original =
        ToUtf16Bytes(u"<Folder Hidden=\"0\" Descr=\"Root\"><UserObject Hidden=\"0\" Descr=\"\" Name=\"ka\" Value=\"1\"/></Folder>");
    WriteBytes(File("Constants.xml"), original);
    std::filesystem::create_hard_link(File("Constants.xml"), File("old-name.xml"));
    AutoPtr<Folder> root;
    LoadObjectTreeFromFile(root, File("Constants.xml"));
    root->AddUserObject(NewObject("kb", "", "2"));
    ASSERT_TRUE(SaveObjectTreeToFile(root, File("Constants.xml")));

    EXPECT_EQ(ReadBytes(File("old-name.xml")), original) << "written in place";
    EXPECT_EQ(ReadBytes(File("Constants.xml.bak")), original);
    AutoPtr<Folder> loaded;
    LoadObjectTreeFromFile(loaded, File("Constants.xml"));
    EXPECT_EQ(TreeText(loaded.Get()), "{Root: ka=1 kb=2}");
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// Another process still running: its temporary file is in use.
unsigned long RunningProcessOtherThanThis() {
#if defined(_WIN32)
    unsigned long other = 0;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && other == 0; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID != GetCurrentProcessId() && entry.th32ProcessID != 0) other = entry.th32ProcessID;
    CloseHandle(snapshot);
    return other;
#else
    return static_cast<unsigned long>(getppid());
#endif
}

// A process killed between its write and its move leaves its temporary
// file, as large as the file: the next save removes it, and only it.
TEST_F(TempFolderTest, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
    const std::string running = "Constants.xml." + std::to_string(RunningProcessOtherThanThis()) + ".tmp";
    const char* const kept[] = {"Constants.xml.notes.tmp", "Functions.xml.999999990.tmp", "Constants.xml.999999990"};
    WriteBytes(File("Constants.xml.999999990.tmp"), "left by a killed save");
    WriteBytes(File(running.c_str()), "a save under way");
    for (const char* name : kept) WriteBytes(File(name), "not a left temporary file of this one");
    AutoPtr<Folder> root(NewFolder("Root"));
    ASSERT_TRUE(SaveObjectTreeToFile(root, File("Constants.xml")));
    EXPECT_FALSE(std::filesystem::exists(File("Constants.xml.999999990.tmp")));
    EXPECT_TRUE(std::filesystem::exists(File(running.c_str()))) << running;
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
}

// A file cut short (as a killed writer of old left it) is no backup: the
// good one stays, and the save writes a whole file over the damaged one,
// kept aside first (whether it was read damaged or damaged since).
TEST_F(TempFolderTest, ADamagedFileNeverBecomesTheBackup) {
    const std::string good = ToUtf16Bytes(u"<Folder Hidden=\"0\" Descr=\"Root\"/>");
    const std::string cut = ToUtf16Bytes(u"<Folder Hidden=\"0\" Descr=\"Root\"><UserObject Hidden=\"0\" Na");
    WriteBytes(File("Constants.xml.bak"), good);
    for (bool loadedCut : {true, false}) {
        SCOPED_TRACE(loadedCut ? "read cut at the start" : "cut by another writer since");
        WriteBytes(File("Constants.xml"), loadedCut ? cut : good);
        AutoPtr<Folder> root;
        if (loadedCut) EXPECT_THROW(LoadObjectTreeFromFile(root, File("Constants.xml")), Error);
        else LoadObjectTreeFromFile(root, File("Constants.xml"));
        WriteBytes(File("Constants.xml"), cut);
        root->AddUserObject(NewObject("kb", "", "2"));
        ASSERT_TRUE(SaveObjectTreeToFile(root, File("Constants.xml")));
        EXPECT_EQ(ReadBytes(File("Constants.xml.bak")), good);
        EXPECT_EQ(ReadBytes(File("Constants.xml.damaged")), cut);
        EXPECT_FALSE(std::filesystem::exists(File("Constants.xml.2.damaged"))) << "one damaged file kept once";
        AutoPtr<Folder> loaded;
        LoadObjectTreeFromFile(loaded, File("Constants.xml"));
        EXPECT_NE(TreeText(loaded.Get()).find(" kb=2}"), std::string::npos) << TreeText(loaded.Get());
    }
}

}  // namespace
