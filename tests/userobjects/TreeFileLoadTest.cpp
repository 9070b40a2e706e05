// Loading a tree from "Constants.xml"-style files: what is read, what is
// skipped, and how missing, unreadable and damaged files end.
#include "LoaderMessages.h"
#include "ObjectTreeFile.h"
#include "TreeFixture.h"
#include "UserObjectNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CoreStashery::AutoPtr;
using CoreStashery::Folder;

// label names the generated test. file is the text written as UTF-16, and tree is the TreeText
// expected after loading.
struct LoadCase {
    const char* label;
    std::u16string file;
    std::string tree;
};

class LoadTree : public TempFolderTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTree, ReadsFoldersAndObjectsInDocumentOrder) {
    // Each case is encoded as UTF-16 bytes before writing; the eight-bit case below shows other
    // bytes are refused.
    WriteBytes(File("Constants.xml"), ToUtf16Bytes(GetParam().file));
    AutoPtr<Folder> root;
    LoadObjectTreeFromFile(root, File("Constants.xml"));
    EXPECT_EQ(GetParam().tree, TreeText(root.Get()));
    // A tree read from a file carries no changed marks.
    EXPECT_FALSE(UserObjectFolder::From(root.Get())->IsModified());
}

// In the expected text, a folder is "{description: subfolders objects}" and an object is
// "name=value", plus "#description" when one is given. "!" marks a hidden node. Under the root
// only elements named exactly Folder and UserObject count. Text, comments, a lowercase userobject
// and anything inside an unknown element are skipped. Missing attributes stay empty, and Hidden
// takes any nonzero integer, with blanks and a sign.
INSTANTIATE_TEST_SUITE_P(Files, LoadTree, ::testing::Values(
    LoadCase{"Minimal", u"<Folder Hidden=\"0\" Descr=\"Root\"/>", "{Root:}"},
    LoadCase{"AsWritten",
             u"<Folder Hidden=\"0\" Descr=\"Root\"><Folder Hidden=\"1\" Descr=\"Circle\">"
             u"<UserObject Hidden=\"0\" Descr=\"full turn\" Name=\"tau\" Value=\"2*pi\"/></Folder>"
             u"<UserObject Hidden=\"1\" Descr=\"\" Name=\"k\" Value=\"5\"/></Folder>\r\n",
             "{Root: {!Circle: tau=2*pi#full turn} !k=5}"},
    // Indented as Wine's MSXML writes it; blanks between elements are no objects.
    LoadCase{"Indented",
             u"<Folder Hidden=\"0\" Descr=\"Root\">\r\n\t<Folder Hidden=\"0\" Descr=\"A\">\r\n\t\t"
             u"<UserObject Hidden=\"0\" Descr=\"\" Name=\"f(x)\" Value=\"x^2\"/>\r\n\t</Folder>\r\n</Folder>\r\n",
             "{Root: {A: f(x)=x^2}}"},
    // Subfolders come before objects whatever the file's order.
    LoadCase{"ObjectsBeforeFolders",
             u"<Folder Descr=\"R\"><UserObject Name=\"b\" Value=\"2\"/><Folder Descr=\"S\"/>"
             u"<UserObject Name=\"a\" Value=\"1\"/><Folder Descr=\"T\"/></Folder>",
             "{R: {S:} {T:} b=2 a=1}"},
    LoadCase{"DeclarationCommentsAndUnknownElements",
             u"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<!-- mine -->"
             u"<Folder Descr=\"R\">text<Other><Folder Descr=\"inside other\"/>"
             u"<UserObject Name=\"no\" Value=\"0\"/></Other><!-- c --><UserObject Name=\"yes\" Value=\"1\"/>"
             u"<userobject Name=\"case\" Value=\"2\"/></Folder>",
             "{R: yes=1}"},
    LoadCase{"MissingAttributesKeepDefaults", u"<Folder><UserObject/><UserObject Name=\"n\"/></Folder>", "{: = n=}"},
    LoadCase{"HiddenIsAnyNonZeroInteger",
             u"<Folder Hidden=\" -7 \"><Folder Hidden=\"0\"/><UserObject Hidden=\"+2\" Name=\"x\"/></Folder>",
             "{!: {:} !x=}"},
    LoadCase{"RootNameIsNotChecked", u"<Constants Descr=\"C\"><UserObject Name=\"k\" Value=\"1\"/></Constants>",
             "{C: k=1}"},
    LoadCase{"EscapesAndCharacterReferences",
             u"<Folder Descr=\"a&lt;b&gt;c&amp;d&quot;e'f\"><UserObject Name=\"g\" Value=\"1&#10;+2\"/></Folder>",
             "{a<b>c&d\"e'f: g=1\n+2}"},
    LoadCase{"LongestTextsTheStoreHolds",
             u"<Folder><UserObject Name=\"" + std::u16string(29, u'n') + u"\" Value=\"" + std::u16string(99, u'9') +
                 u"\"/></Folder>",
             "{: " + std::string(29, 'n') + "=" + std::string(99, '9') + "}"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.label); });

TEST_F(TempFolderTest, OddLastByteIsDropped) {
    // A single byte after the last whole UTF-16 unit is ignored rather than failing the load.
    WriteBytes(File("Functions.xml"), ToUtf16Bytes(u"<Folder Descr=\"R\"/>") + "\x01");
    AutoPtr<Folder> root;
    LoadObjectTreeFromFile(root, File("Functions.xml"));
    EXPECT_EQ("{R:}", TreeText(root.Get()));
}

TEST_F(TempFolderTest, MissingFileGivesChangedRootDescribedRoot) {
    AutoPtr<Folder> root(new UserObjectFolder);
    root->AddUserObject(new UserObject);
    // With no file, the root is replaced by a fresh one described "Root" and its earlier object is
    // gone. Unlike a loaded tree, it is marked modified.
    LoadObjectTreeFromFile(root, File("Constants.xml"));
    EXPECT_EQ("{Root:}", TreeText(root.Get()));
    EXPECT_TRUE(UserObjectFolder::From(root.Get())->IsModified());
}

// A file that cannot be used leaves an empty, unmodified root (so no later
// save writes over it) and an Error naming the file.
struct FailureCase {
    const char* label;
    std::string bytes;   // the file's bytes; for "Directory" a folder stands in its place
    const char* message;
};

class LoadFailure : public TempFolderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailure, ReportsTheFileAndLeavesAnEmptyRoot) {
    const FailureCase& c = GetParam();
    // A directory under the file's name is a path that exists but cannot be read as a file.
    if (std::string(c.label) == "Directory")
        std::filesystem::create_directory(File("Constants.xml"));
    else
        WriteBytes(File("Constants.xml"), c.bytes);
    // The root starts with one object, so the test can see that a failed load empties it.
    AutoPtr<Folder> root(new UserObjectFolder);
    root->AddUserObject(new UserObject);
    try {
        LoadObjectTreeFromFile(root, File("Constants.xml"));
        FAIL() << "no error";
    } catch (const Error& failure) {
        // The Error text is the reason, a CRLF and the file's path.
        EXPECT_EQ(std::string(c.message) + "\r\n" + PathText("Constants.xml"), static_cast<const char*>(failure));
    }
    // The emptied root has no description either: "{:}" rather than the "{Root:}" a missing file
    // gives.
    EXPECT_EQ("{:}", TreeText(root.Get()));
    EXPECT_FALSE(UserObjectFolder::From(root.Get())->IsModified());
}

// Eight-bit text, even well-formed, fails like empty, cut-off or unclosed UTF-16 text. 2147483648
// is one past the largest 32-bit int, so it is refused as not a number.
INSTANTIATE_TEST_SUITE_P(Files, LoadFailure, ::testing::Values(
    FailureCase{"EightBitText", "<Folder Hidden=\"0\" Descr=\"Root\"/>", kTextNotXml},
    FailureCase{"Empty", "", kTextNotXml},
    FailureCase{"Truncated", ToUtf16Bytes(u"<Folder Descr=\"R\"><UserObject Name=\"k\" Val"), kTextNotXml},
    FailureCase{"UnclosedRoot", ToUtf16Bytes(u"<Folder Descr=\"R\"><UserObject Name=\"k\"/>"), kTextNotXml},
    FailureCase{"HiddenNotANumber", ToUtf16Bytes(u"<Folder><UserObject Hidden=\"yes\" Name=\"k\"/></Folder>"),
                "The file holds a \"Hidden\" value that is not a number."},
    FailureCase{"HiddenOutOfRange", ToUtf16Bytes(u"<Folder Hidden=\"2147483648\"/>"),
                "The file holds a \"Hidden\" value that is not a number."},
    FailureCase{"Directory", "", "Cannot read the file."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

TEST_F(TempFolderTest, ObjectsTooLongForTheStoreAreLeftOutAndReported) {
    std::u16string longName(30, u'n'), longValue(100, u'1');
    WriteBytes(File("Functions.xml"),
               ToUtf16Bytes(u"<Folder Descr=\"R\"><UserObject Name=\"" + longName + u"\" Value=\"1\"/>"
                            u"<Folder Descr=\"S\"><UserObject Name=\"v\" Value=\"" + longValue + u"\"/></Folder>"
                            u"<UserObject Name=\"ok\" Value=\"2\"/></Folder>"));
    std::vector<std::string> reports;
    AutoPtr<Folder> root;
    LoadObjectTreeFromFile(root, File("Functions.xml"),
                           [&](const Error& refusal) { reports.push_back(static_cast<const char*>(refusal)); });
    // The overlong objects are left out, but their folders stay: S remains, empty.
    EXPECT_EQ("{R: {S:} ok=2}", TreeText(root.Get()));
    std::string path = PathText("Functions.xml");
    ASSERT_EQ(2u, reports.size());
    // Reports come in document order. Each is the limit message, the object's name and the file
    // path, on separate CRLF lines.
    EXPECT_EQ("The name is too long: at most 29 characters.\r\n" + std::string(30, 'n') + "\r\n" + path, reports[0]);
    // For a value that is too long, the report gives the object's name v, not the value.
    EXPECT_EQ("The value is too long: at most 99 characters.\r\nv\r\n" + path, reports[1]);
}

}  // namespace
