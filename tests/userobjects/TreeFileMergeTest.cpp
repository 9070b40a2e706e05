// Two copies of the program saving one user-object file: each copy loads the
// same file, edits its tree, and saves; the second save keeps what the first
// wrote unless the same object was changed here too (then it asks).
#include "ObjectTreeFile.h"
#include "TreeFixture.h"
#include "UserObjectMerge.h"
#include "UserObjectNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using CoreStashery::AutoPtr;
using CoreStashery::Folder;

// Gives the tree's root as a UserObjectFolder, so the helpers below can call MarkChanged on it.
UserObjectFolder& Root(AutoPtr<Folder>& root) { return *UserObjectFolder::From(root.Get()); }

// Searches depth-first: a folder's own objects are checked before any subfolder, and subfolders
// are searched in order. The first object with that name wins, and nullptr comes back when none
// matches. In the start tree, x in Root is found before z in Sub is reached.
UserObject* Find(Folder& folder, const char* name) {
    for (int i = 0; i < folder.GetStasheryCount(); ++i)
        if (std::string(folder.GetUserObject(i)->GetName()) == name) return UserObject::From(folder.GetUserObject(i));
    for (int i = 0; i < folder.GetSubfoldersCount(); ++i)
        if (UserObject* found = Find(*folder.GetSubfolder(i), name)) return found;
    return nullptr;
}

// Set takes name, description and value; the description stays empty. The new object is handed to
// the folder and is not deleted here.
void Add(Folder& folder, const char* name, const char* value) {
    auto* object = new UserObject;
    object->Set(name, "", value);
    folder.AddUserObject(object);
}

// Keeps the name and clears the description while setting the value. The object must exist,
// because Find's result is used without a check.
void SetValue(Folder& root, const char* name, const char* value) { Find(root, name)->Set(name, "", value); }

// Delete runs before the object is freed, and the pointer is not touched afterwards. The root is
// marked changed even when the object sat in a subfolder.
void Remove(AutoPtr<Folder>& root, const char* name) {
    UserObject* object = Find(*root, name);
    object->Delete();
    delete object;
    Root(root).MarkChanged();
}

using Edit = std::function<void(AutoPtr<Folder>&)>;

// TreeText with each folder's subfolders and objects sorted: the content without the order.
std::string SortedText(const Folder* folder) {
    // Each subfolder's text is built recursively first, so the sort at this level orders whole
    // subtrees.
    std::vector<std::string> subfolders, objects;
    for (int i = 0; i < folder->GetSubfoldersCount(); ++i) subfolders.push_back(SortedText(folder->GetSubfolder(i)));
    for (int i = 0; i < folder->GetStasheryCount(); ++i) {
        const UserObject* object = UserObject::From(folder->GetUserObject(i));
        // Unlike TreeText, the description is left out: only an optional "!", the name and the
        // value.
        objects.push_back(std::string(object->IsHidden() ? "!" : "") + object->GetName() + "=" + object->GetValue());
    }
    // The strings sort by character, so "kb=2" comes before "x=1" whatever order the tree holds
    // them in. Subfolders still come before objects, as in TreeText.
    std::sort(subfolders.begin(), subfolders.end());
    std::sort(objects.begin(), objects.end());
    const UserObjectFolder* node = UserObjectFolder::From(folder);
    std::string text = std::string("{") + (node->IsHidden() ? "!" : "") + node->GetDescription() + ":";
    for (const std::string& part : subfolders) text += " " + part;
    for (const std::string& part : objects) text += " " + part;
    return text + "}";
}

// Checks each subfolder before it descends into it, so a shallower folder wins over a deeper one
// with the same description. The folder it starts from is never matched itself, and nullptr means
// no match.
UserObjectFolder* FindFolder(Folder& folder, const char* description) {
    for (int i = 0; i < folder.GetSubfoldersCount(); ++i) {
        UserObjectFolder* sub = UserObjectFolder::From(folder.GetSubfolder(i));
        if (sub->GetDescription() == description) return sub;
        if (UserObjectFolder* found = FindFolder(*sub, description)) return found;
    }
    return nullptr;
}

// Nothing is marked changed here, unlike RemoveFolder.
void NewFolder(Folder& parent, const char* description) {
    auto* folder = new UserObjectFolder;
    folder->SetDescription(description);
    parent.AddSubfolder(folder);
}

// Later lookups of this folder must use the new description, since folders are found by
// description.
void Rename(AutoPtr<Folder>& root, const char* from, const char* to) { FindFolder(*root, from)->SetDescription(to); }

// Same order as Remove: Delete, then free the folder, then mark the root changed.
void RemoveFolder(AutoPtr<Folder>& root, const char* description) {
    UserObjectFolder* folder = FindFolder(*root, description);
    folder->Delete();
    delete folder;
    Root(root).MarkChanged();
}

// The object and the target folder must both exist. The target is looked up again after the move,
// which still works because moving changes no description. The object goes to the end of the
// target, and the target is what gets marked changed.
void MoveObject(AutoPtr<Folder>& root, const char* name, const char* to) {
    Find(*root, name)->Move(FindFolder(*root, to), CoreStashery::pEnd);
    FindFolder(*root, to)->MarkChanged();
}

// Works the same way as MoveObject, but on a folder found by its description.
void MoveFolder(AutoPtr<Folder>& root, const char* description, const char* to) {
    FindFolder(*root, description)->Move(FindFolder(*root, to), CoreStashery::pEnd);
    FindFolder(*root, to)->MarkChanged();
}

// Each case loads two copies from one start file, edits each in memory, and saves "there" first.
// It then saves "here" with a callback that records every conflict and answers keepOurs. The
// callback must be asked exactly "questions" times, and both the reloaded file and this copy's own
// tree must read as "file".
TEST_F(TempFolderTest, SecondCopysSaveKeepsWhatTheFirstSaved) {
    // The fields are: what, a label for failure messages; there and here, the edits of the two
    // copies; keepOurs, the callback's answer; questions, the expected number of callback calls;
    // file, the expected TreeText.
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
             // Builds the folder inline and fills it only after it is attached, so n=4 lands in
             // New.
             auto* folder = new UserObjectFolder;
             folder->SetDescription("New");
             r->AddSubfolder(folder);
             Add(*folder, "n", "4");
             // Index 0 is Sub, because New was added after it. The expected text puts w=5 in Sub
             // and {New: n=4} after {Sub: ...}.
             Add(*r->GetSubfolder(0), "w", "5");
         },
         [](AutoPtr<Folder>& r) { Add(*r, "kb", "2"); }, true, 0, "{Root: {Sub: z=3 w=5} {New: n=4} x=1 y=2 kb=2}"},
        {"both add one name differently", [](AutoPtr<Folder>& r) { Add(*r, "f(x)", "x"); },
         [](AutoPtr<Folder>& r) { Add(*r, "f(t)", "2*t"); }, false, 1, "{Root: {Sub: z=3} x=1 y=2 f(x)=x}"},
    };
    // The start file reads as "{Root: {Sub: z=3} x=1 y=2}". In "each adds one" the result is "...
    // x=1 y=2 kb=2 ka=1": this copy's kb comes before the other copy's ka.
    const std::string start = "<Folder Hidden=\"0\" Descr=\"Root\"><Folder Hidden=\"0\" Descr=\"Sub\">"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"z\" Value=\"3\"/></Folder>"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"x\" Value=\"1\"/>"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"y\" Value=\"2\"/></Folder>";
    for (const auto& c : cases) {
        // The file is written anew for each case, so no case starts from an earlier case's save.
        // The text is converted from ANSI to wide and written as UTF-16 bytes.
        WriteBytes(File("Constants.xml"), ToUtf16Bytes(AnsiToWide(start)));
        AutoPtr<Folder> there, here;
        // Both copies load before either one edits or saves, so they share one base.
        LoadObjectTreeFromFile(there, File("Constants.xml"));
        LoadObjectTreeFromFile(here, File("Constants.xml"));
        c.there(there);
        c.here(here);
        // No other copy has written since this load, so no callback is needed.
        ASSERT_TRUE(SaveObjectTreeToFile(there, File("Constants.xml"))) << c.what;
        std::vector<ObjectConflict> asked;
        // The file now differs from what "here" loaded, so the save merges. Returning true keeps
        // this copy's version: in "both change one, keep this copy's", x=11 wins over x=10, and
        // false gives x=10.
        ASSERT_TRUE(SaveObjectTreeToFile(here, File("Constants.xml"), [&](const ObjectConflict& conflict) {
            asked.push_back(conflict);
            return c.keepOurs;
        })) << c.what;
        // A change made the same way in both copies asks nothing: "both change one alike" expects
        // 0 questions.
        EXPECT_EQ(asked.size(), c.questions) << c.what;
        AutoPtr<Folder> after;
        LoadObjectTreeFromFile(after, File("Constants.xml"));
        EXPECT_EQ(TreeText(after.Get()), c.file) << c.what;
        // The save also brings this copy's tree up to the merged result. In "each adds one",
        // "here" gains ka=1 from the other copy.
        EXPECT_EQ(TreeText(here.Get()), c.file) << c.what << ": this copy shows what it wrote";
    }
}

// "there" sets x to 10 and deletes y, while "here" deletes x and sets y to 20. Each object is then
// deleted on one side and changed on the other, giving one conflict of each kind: x first, then y.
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
        // Records each conflict as "<kind> <name>", so the expectation checks order, kind and name
        // at once.
        asked.push_back(std::to_string(conflict.kind) + " " + conflict.name);
        return true;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{std::to_string(ObjectConflict::kDeletedHereChangedThere) + " x",
                                               std::to_string(ObjectConflict::kChangedHereDeletedThere) + " y"}));

    // Without a question this copy's version stays; a file nobody else wrote is not merged.
    AutoPtr<Folder> after;
    LoadObjectTreeFromFile(after, File("Functions.xml"));
    // All answers were true, so x stays deleted and y keeps 20.
    EXPECT_EQ(TreeText(after.Get()), "{Root: y=20}");
    SetValue(*after, "y", "3");
    // This save passes no callback, because no other copy has written since "after" loaded.
    ASSERT_TRUE(SaveObjectTreeToFile(after, File("Functions.xml")));
    EXPECT_EQ(TreeText(after.Get()), "{Root: y=3}");
}


// The same two-copy flow as the first test, with folders edited as well. The callback always
// answers true. Each case then has "there" save once more, and the file must keep the merged
// content.
TEST_F(TempFolderTest, FoldersOfTwoCopiesMergeLikeTheirObjects) {
    const struct {
        const char* what;
        Edit there, here;
        std::size_t questions;
        const char* file;
    } cases[] = {
        {"new folder there", [](AutoPtr<Folder>& r) { NewFolder(*r, "FN"); },
         [](AutoPtr<Folder>& r) { Add(*r, "kc", "4"); }, 0,
         "{Root: {FA: a=1} {FB: {FC: c=3} b=2} {FE:} {FN:} x=1 kc=4}"},
        {"both add one folder", [](AutoPtr<Folder>& r) { NewFolder(*r, "FN"); Add(*FindFolder(*r, "FN"), "n1", "1"); },
         [](AutoPtr<Folder>& r) { NewFolder(*r, "FN"); Add(*FindFolder(*r, "FN"), "n2", "2"); }, 0,
         "{Root: {FA: a=1} {FB: {FC: c=3} b=2} {FE:} {FN: n2=2 n1=1} x=1}"},
        {"renamed there, object added here", [](AutoPtr<Folder>& r) { Rename(r, "FA", "FR"); },
         [](AutoPtr<Folder>& r) { Add(*FindFolder(*r, "FA"), "a2", "5"); }, 0,
         "{Root: {FR: a=1 a2=5} {FB: {FC: c=3} b=2} {FE:} x=1}"},
        {"renamed here, object added there", [](AutoPtr<Folder>& r) { Add(*FindFolder(*r, "FA"), "a2", "5"); },
         [](AutoPtr<Folder>& r) { Rename(r, "FA", "FR"); }, 0,
         "{Root: {FR: a=1 a2=5} {FB: {FC: c=3} b=2} {FE:} x=1}"},
        {"empty folder renamed there", [](AutoPtr<Folder>& r) { Rename(r, "FE", "FF"); },
         [](AutoPtr<Folder>& r) { Add(*r, "kc", "4"); }, 0, "{Root: {FA: a=1} {FB: {FC: c=3} b=2} {FF:} x=1 kc=4}"},
        {"parent renamed there, object added here below it", [](AutoPtr<Folder>& r) { Rename(r, "FB", "FB2"); },
         [](AutoPtr<Folder>& r) { Add(*FindFolder(*r, "FC"), "c2", "6"); }, 0,
         "{Root: {FA: a=1} {FB2: {FC: c=3 c2=6} b=2} {FE:} x=1}"},
        {"hidden there", [](AutoPtr<Folder>& r) { FindFolder(*r, "FA")->SetHidden(true); },
         [](AutoPtr<Folder>& r) { Add(*r, "kc", "4"); }, 0, "{Root: {!FA: a=1} {FB: {FC: c=3} b=2} {FE:} x=1 kc=4}"},
        {"deleted there", [](AutoPtr<Folder>& r) { RemoveFolder(r, "FA"); RemoveFolder(r, "FE"); },
         [](AutoPtr<Folder>& r) { Add(*r, "kc", "4"); }, 0, "{Root: {FB: {FC: c=3} b=2} x=1 kc=4}"},
        {"deleted there, its object changed here", [](AutoPtr<Folder>& r) { RemoveFolder(r, "FA"); },
         [](AutoPtr<Folder>& r) { SetValue(*r, "a", "7"); }, 1, "{Root: {FA: a=7} {FB: {FC: c=3} b=2} {FE:} x=1}"},
        {"deleted there, renamed here", [](AutoPtr<Folder>& r) { RemoveFolder(r, "FE"); },
         [](AutoPtr<Folder>& r) { Rename(r, "FE", "FR"); }, 0, "{Root: {FA: a=1} {FB: {FC: c=3} b=2} {FR:} x=1}"},
        {"deleted here, object added there into it", [](AutoPtr<Folder>& r) { Add(*FindFolder(*r, "FA"), "a2", "5"); },
         [](AutoPtr<Folder>& r) { RemoveFolder(r, "FA"); }, 0, "{Root: {FB: {FC: c=3} b=2} {FE:} {FA: a2=5} x=1}"},
        {"object moved there, changed here", [](AutoPtr<Folder>& r) { MoveObject(r, "a", "FB"); },
         [](AutoPtr<Folder>& r) { SetValue(*r, "a", "7"); }, 0, "{Root: {FA:} {FB: {FC: c=3} b=2 a=7} {FE:} x=1}"},
        {"object moved here, changed there", [](AutoPtr<Folder>& r) { SetValue(*r, "x", "8"); },
         [](AutoPtr<Folder>& r) { MoveObject(r, "x", "FE"); }, 0, "{Root: {FA: a=1} {FB: {FC: c=3} b=2} {FE: x=8}}"},
        {"object moved into a new folder there", [](AutoPtr<Folder>& r) { NewFolder(*r, "FN"); MoveObject(r, "x", "FN"); },
         [](AutoPtr<Folder>& r) { Add(*r, "kc", "4"); }, 0,
         "{Root: {FA: a=1} {FB: {FC: c=3} b=2} {FE:} {FN: x=1} kc=4}"},
        {"folder moved there, object added here", [](AutoPtr<Folder>& r) { MoveFolder(r, "FC", "FA"); },
         [](AutoPtr<Folder>& r) { Add(*FindFolder(*r, "FC"), "c2", "6"); }, 0,
         "{Root: {FA: {FC: c=3 c2=6} a=1} {FB: b=2} {FE:} x=1}"},
        {"both move one folder: this copy's place", [](AutoPtr<Folder>& r) { MoveFolder(r, "FC", "FA"); },
         [](AutoPtr<Folder>& r) { MoveFolder(r, "FC", "FE"); }, 0, "{Root: {FA: a=1} {FB: b=2} {FE: {FC: c=3}} x=1}"},
    };
    // The start file reads as "{Root: {FA: a=1} {FB: {FC: c=3} b=2} {FE:} x=1}". In "deleted here,
    // object added there into it", a=1 goes with this copy's deletion. FA comes back after FE
    // holding only the other copy's a2=5.
    const std::string start = "<Folder Hidden=\"0\" Descr=\"Root\">"
                              "<Folder Hidden=\"0\" Descr=\"FA\"><UserObject Hidden=\"0\" Descr=\"\" Name=\"a\" Value=\"1\"/></Folder>"
                              "<Folder Hidden=\"0\" Descr=\"FB\"><Folder Hidden=\"0\" Descr=\"FC\">"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"c\" Value=\"3\"/></Folder>"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"b\" Value=\"2\"/></Folder>"
                              "<Folder Hidden=\"0\" Descr=\"FE\"/>"
                              "<UserObject Hidden=\"0\" Descr=\"\" Name=\"x\" Value=\"1\"/></Folder>";
    // Every case runs once for each file name, starting from the same text each time.
    for (const char* fileName : {"Constants.xml", "Functions.xml"})
        for (const auto& c : cases) {
            WriteBytes(File(fileName), ToUtf16Bytes(AnsiToWide(start)));
            AutoPtr<Folder> there, here;
            LoadObjectTreeFromFile(there, File(fileName));
            LoadObjectTreeFromFile(here, File(fileName));
            c.there(there);
            c.here(here);
            // "there" saves first without a callback, as in the first test.
            ASSERT_TRUE(SaveObjectTreeToFile(there, File(fileName))) << c.what;
            // Only the number of questions is checked here, not their kinds.
            std::size_t asked = 0;
            ASSERT_TRUE(SaveObjectTreeToFile(here, File(fileName), [&](const ObjectConflict&) {
                ++asked;
                return true;
            })) << c.what;
            EXPECT_EQ(asked, c.questions) << c.what;
            AutoPtr<Folder> after;
            LoadObjectTreeFromFile(after, File(fileName));
            EXPECT_EQ(TreeText(after.Get()), c.file) << c.what;
            // Saved once more by the first copy: what the second merged stays
            // (the first copy keeps its own order, the other's additions after).
            Add(*there, "later", "9");
            // This save finds the file written by "here" since "there" loaded, so it merges in the
            // other direction.
            ASSERT_TRUE(SaveObjectTreeToFile(there, File(fileName))) << c.what;
            AutoPtr<Folder> last;
            LoadObjectTreeFromFile(last, File(fileName));
            // The marker object is removed from the reloaded tree only, so both sides of the
            // comparison hold the same objects. SortedText also ignores descriptions, which Add
            // always leaves empty.
            Remove(last, "later");
            EXPECT_EQ(SortedText(last.Get()), SortedText(after.Get())) << c.what << ": the first copy's next save";
        }
}

}  // namespace
