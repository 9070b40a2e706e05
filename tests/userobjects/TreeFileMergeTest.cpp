// Two copies of the program saving one user-object file: each copy loads the
// same file, edits its tree, and saves; the second save keeps what the first
// wrote unless the same object was changed here too (then it asks).
#include "ObjectTreeFile.h"
#include "TreeFixture.h"
#include "UserObjectMerge.h"
#include "UserObjectNodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using CoreStashery::AutoPtr;
using CoreStashery::Folder;

UserObjectFolder& Root(AutoPtr<Folder>& root) { return *UserObjectFolder::From(root.Get()); }

UserObject* Find(Folder& folder, const char* name) {
    for (int i = 0; i < folder.GetStasheryCount(); ++i)
        if (std::string(folder.GetUserObject(i)->GetName()) == name) return UserObject::From(folder.GetUserObject(i));
    for (int i = 0; i < folder.GetSubfoldersCount(); ++i)
        if (UserObject* found = Find(*folder.GetSubfolder(i), name)) return found;
    return nullptr;
}

void Add(Folder& folder, const char* name, const char* value) {
    auto* object = new UserObject;
    object->Set(name, "", value);
    folder.AddUserObject(object);
}

void SetValue(Folder& root, const char* name, const char* value) { Find(root, name)->Set(name, "", value); }

void Remove(AutoPtr<Folder>& root, const char* name) {
    UserObject* object = Find(*root, name);
    object->Delete();
    delete object;
    Root(root).MarkChanged();
}

using Edit = std::function<void(AutoPtr<Folder>&)>;

TEST_F(TempFolderTest, SecondCopysSaveKeepsWhatTheFirstSaved) {
    const struct {
        const char* what;
        Edit there, here;
        bool keepOurs;
        std::size_t questions;
        const char* file;
    } cases[] = {
        {"each adds one", [](AutoPtr<Folder>& r) { Add(*r, "ka", "1"); }, [](AutoPtr<Folder>& r) { Add(*r, "kb", "2"); },
         true, 0, "{Root: {Sub: z=3} x=1 y=2 kb=2 ka=1}"},
        {"each changes another", [](AutoPtr<Folder>& r) { SetValue(*r, "x", "10"); },
         [](AutoPtr<Folder>& r) { SetValue(*r, "y", "20"); }, true, 0, "{Root: {Sub: z=3} x=10 y=20}"},
        {"both change one, keep this copy's", [](AutoPtr<Folder>& r) { SetValue(*r, "x", "10"); },
         [](AutoPtr<Folder>& r) { SetValue(*r, "x", "11"); }, true, 1, "{Root: {Sub: z=3} x=11 y=2}"},
        {"both change one, take the other's", [](AutoPtr<Folder>& r) { SetValue(*r, "x", "10"); },
         [](AutoPtr<Folder>& r) { Find(*r, "x")->Set("X", "", "11"); }, false, 1, "{Root: {Sub: z=3} x=10 y=2}"},
        {"both change one alike", [](AutoPtr<Folder>& r) { SetValue(*r, "x", "10"); },
         [](AutoPtr<Folder>& r) { SetValue(*r, "x", "10"); }, true, 0, "{Root: {Sub: z=3} x=10 y=2}"},
        {"deleted there", [](AutoPtr<Folder>& r) { Remove(r, "y"); }, [](AutoPtr<Folder>& r) { Add(*r, "kb", "2"); },
         true, 0, "{Root: {Sub: z=3} x=1 kb=2}"},
        {"deleted there, changed here, kept", [](AutoPtr<Folder>& r) { Remove(r, "y"); },
         [](AutoPtr<Folder>& r) { SetValue(*r, "y", "20"); }, true, 1, "{Root: {Sub: z=3} x=1 y=20}"},
        {"deleted there, changed here, deleted", [](AutoPtr<Folder>& r) { Remove(r, "y"); },
         [](AutoPtr<Folder>& r) { SetValue(*r, "y", "20"); }, false, 1, "{Root: {Sub: z=3} x=1}"},
        {"deleted here", [](AutoPtr<Folder>& r) { Add(*r, "ka", "1"); }, [](AutoPtr<Folder>& r) { Remove(r, "x"); },
         true, 0, "{Root: {Sub: z=3} y=2 ka=1}"},
        {"deleted here, changed there, taken back", [](AutoPtr<Folder>& r) { SetValue(*r, "x", "10"); },
         [](AutoPtr<Folder>& r) { Remove(r, "x"); }, false, 1, "{Root: {Sub: z=3} y=2 x=10}"},
        {"added there into a folder, new and old",
         [](AutoPtr<Folder>& r) {
             auto* folder = new UserObjectFolder;
             folder->SetDescription("New");
             r->AddSubfolder(folder);
             Add(*folder, "n", "4");
             Add(*r->GetSubfolder(0), "w", "5");
         },
         [](AutoPtr<Folder>& r) { Add(*r, "kb", "2"); }, true, 0, "{Root: {Sub: z=3 w=5} {New: n=4} x=1 y=2 kb=2}"},
        {"both add one name differently", [](AutoPtr<Folder>& r) { Add(*r, "f(x)", "x"); },
         [](AutoPtr<Folder>& r) { Add(*r, "f(t)", "2*t"); }, false, 1, "{Root: {Sub: z=3} x=1 y=2 f(x)=x}"},
    };
    const std::string start = "<Folder Hidden=\"0\" Descr=\"Root\"><Folder Hidden=\"0\" Descr=\"Sub\">"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"z\" Value=\"3\"/></Folder>"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"x\" Value=\"1\"/>"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"y\" Value=\"2\"/></Folder>";
    for (const auto& c : cases) {
        WriteBytes(File("Constants.xml"), ToUtf16Bytes(AnsiToWide(start)));
        AutoPtr<Folder> there, here;
        LoadObjectTreeFromFile(there, File("Constants.xml"));
        LoadObjectTreeFromFile(here, File("Constants.xml"));
        c.there(there);
        c.here(here);
        ASSERT_TRUE(SaveObjectTreeToFile(there, File("Constants.xml"))) << c.what;
        std::vector<ObjectConflict> asked;
        ASSERT_TRUE(SaveObjectTreeToFile(here, File("Constants.xml"), [&](const ObjectConflict& conflict) {
            asked.push_back(conflict);
            return c.keepOurs;
        })) << c.what;
        EXPECT_EQ(asked.size(), c.questions) << c.what;
        AutoPtr<Folder> after;
        LoadObjectTreeFromFile(after, File("Constants.xml"));
        EXPECT_EQ(TreeText(after.Get()), c.file) << c.what;
        EXPECT_EQ(TreeText(here.Get()), c.file) << c.what << ": this copy shows what it wrote";
    }
}

TEST_F(TempFolderTest, ConflictsNameTheObjectAndTheirKind) {
    const std::string start = "<Folder Hidden=\"0\" Descr=\"Root\"><UserObject Hidden=\"0\" Descr=\"\" Name=\"x\" Value=\"1\"/>"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"y\" Value=\"2\"/></Folder>";
    WriteBytes(File("Functions.xml"), ToUtf16Bytes(AnsiToWide(start)));
    AutoPtr<Folder> there, here;
    LoadObjectTreeFromFile(there, File("Functions.xml"));
    LoadObjectTreeFromFile(here, File("Functions.xml"));
    SetValue(*there, "x", "10");
    Remove(there, "y");
    Remove(here, "x");
    SetValue(*here, "y", "20");
    SaveObjectTreeToFile(there, File("Functions.xml"));
    std::vector<std::string> asked;
    SaveObjectTreeToFile(here, File("Functions.xml"), [&](const ObjectConflict& conflict) {
        asked.push_back(std::to_string(conflict.kind) + " " + conflict.name);
        return true;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{std::to_string(ObjectConflict::kDeletedHereChangedThere) + " x",
                                               std::to_string(ObjectConflict::kChangedHereDeletedThere) + " y"}));

    // Without a question this copy's version stays; a file nobody else wrote is not merged.
    AutoPtr<Folder> after;
    LoadObjectTreeFromFile(after, File("Functions.xml"));
    EXPECT_EQ(TreeText(after.Get()), "{Root: y=20}");
    SetValue(*after, "y", "3");
    ASSERT_TRUE(SaveObjectTreeToFile(after, File("Functions.xml")));
    EXPECT_EQ(TreeText(after.Get()), "{Root: y=3}");
}

}  // namespace
