// Searches, name clashes, folder moves and deletion of whole trees.
#include "Errors.h"
#include "Folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CoreStashery;

namespace {

// Names and labels in the order destructors ran. The traced types below fill it, and each test
// that reads it clears it first.
std::vector<std::string> g_deleted;

struct TracedObject : UserObject {
    TracedObject(const char* name, const char* value) : UserObject(name, value) {}
    // Logs the name while the object is still whole, before the base destructor runs.
    ~TracedObject() override { g_deleted.push_back(GetName()); }
};
struct TracedFolder : Folder {
    explicit TracedFolder(const char* label) : m_label(label) {}
    // This body runs before Folder's own destructor, so a folder's label is logged before anything
    // it owns is freed.
    ~TracedFolder() override { g_deleted.push_back(m_label); }
    std::string m_label;
};

// GetConstant ignores case. Within one folder, the last matching object added wins. A folder's own
// objects are checked before its subfolders, so root finds "last" rather than the subfolder's
// 6.28.
TEST(FolderSearch, ConstantFoundFirstIsLastOfFolderBeforeSubfolders) {
    Folder root;
    Folder* sub = new Folder;
    root.AddSubfolder(sub);
    sub->AddUserObject(new UserObject("Pi2", "6.28"));
    root.AddUserObject(new UserObject("pi2", "first"));
    root.AddUserObject(new UserObject("PI2", "last"));
    EXPECT_STREQ("last", root.GetConstant("pi2"));
    EXPECT_STREQ("6.28", sub->GetConstant("PI2"));
    // Names are compared whole: "pi" does not match "pi2".
    EXPECT_EQ(nullptr, root.GetConstant("pi"));
}

// Subfolders are searched from the last added backward, each subtree fully before the next, so b
// answers before a1.
TEST(FolderSearch, SubfoldersSearchedLastFirstDepthFirst) {
    Folder root;
    Folder* a = new Folder;
    Folder* b = new Folder;
    Folder* a1 = new Folder;
    root.AddSubfolder(a);
    root.AddSubfolder(b);
    a->AddSubfolder(a1);
    a1->AddUserObject(new UserObject("c", "deep in a"));
    b->AddUserObject(new UserObject("c", "in b"));
    EXPECT_STREQ("in b", root.GetConstant("c"));
    // Renaming b's only object to "d" leaves a's subtree, through a1, as the only match.
    b->GetUserObject(0)->Set("d", "in b");
    EXPECT_STREQ("deep in a", root.GetConstant("C"));
}

TEST(FolderSearch, FunctionsAndNamesInUse) {
    Folder root;
    UserObject* f = new UserObject("f(x)", "x^2");
    root.AddUserObject(f);
    root.AddUserObject(new UserObject("G  (x, y)", "x*y"));
    root.AddUserObject(new UserObject("fx(y)", "y"));
    root.AddUserObject(new UserObject("k", "2"));

    // GetFunction compares only the part before the parenthesis, ignoring case and blanks. So "G
    // (x, y)" is found as "g", and "fx" finds fx(y), not f(x).
    EXPECT_EQ(f, root.GetFunction("f"));
    EXPECT_EQ(f, root.GetFunction("F"));
    EXPECT_STREQ("x*y", root.GetFunction("g")->GetValue());
    EXPECT_STREQ("fx(y)", root.GetFunction("fx")->GetName());
    EXPECT_EQ(nullptr, root.GetFunction("k"));
    // An object with a parameter list is only a function, so GetConstant does not find f.
    EXPECT_EQ(nullptr, root.GetConstant("f"));

    const struct { const char* name; const UserObject* except; bool used; } cases[] = {
        {"f(y)", nullptr, true}, {"F", nullptr, true}, {"f(y)", f, false}, {"g", nullptr, true},
        {"k", nullptr, true}, {"k(a)", nullptr, true}, {"h", nullptr, false}, {"fxy", nullptr, false},
    };
    // NameIsUsed checks constants and functions alike by bare name, so "f(y)" clashes with f(x)
    // and "k(a)" with k. Passing f as the exception removes that clash.
    for (const auto& c : cases) EXPECT_EQ(c.used, root.NameIsUsed(c.name, c.except)) << c.name;
}

TEST(FolderTree, MovesBetweenAndWithinParents) {
    Folder root;
    Folder* a = new Folder;
    Folder* b = new Folder;
    Folder* c = new Folder;
    root.AddSubfolder(a);
    root.AddSubfolder(b);
    root.AddSubfolder(c);
    // Moving to pBegin within the same parent reorders. Moving to another folder's pEnd unlinks
    // the folder from its old parent and sets the new one.
    c->Move(&root, pBegin);
    EXPECT_EQ(c, root.GetSubfolder(0));
    b->Move(a, pEnd);
    EXPECT_EQ(a, b->GetParent());
    EXPECT_EQ(2, root.GetSubfoldersCount());
    EXPECT_EQ(b, a->GetSubfolder(0));

    UserObject* o = new UserObject("x1", "1");
    c->AddUserObject(o);
    o->Move(b, pBegin);
    EXPECT_EQ(b, o->GetParent());
    EXPECT_EQ(0, c->GetStasheryCount());
    // The moved object is found from root, through a and then b, under a name of different case.
    EXPECT_STREQ("1", root.GetConstant("X1"));
}

TEST(FolderTree, MoveIntoOwnSubtreeIsRefused) {
    Folder root;
    Folder* a = new Folder;
    Folder* a1 = new Folder;
    root.AddSubfolder(a);
    a->AddSubfolder(a1);
    // A folder cannot go into itself or into its own descendant, and a folder with no parent
    // cannot be moved. Each refusal throws Error, and the checks after show the tree unchanged.
    EXPECT_THROW(a->Move(a, pEnd), Error);
    EXPECT_THROW(a->Move(a1, pEnd), Error);
    EXPECT_THROW(root.Move(a, pEnd), Error);   // a root stays where it is
    EXPECT_EQ(&root, a->GetParent());
    EXPECT_EQ(a, a1->GetParent());
    EXPECT_EQ(1, root.GetSubfoldersCount());
}

TEST(FolderTree, DeletingARootDeletesObjectsBeforeSubfolders) {
    g_deleted.clear();
    TracedFolder* root = new TracedFolder("root");
    TracedFolder* s1 = new TracedFolder("s1");
    TracedFolder* s2 = new TracedFolder("s2");
    root->AddSubfolder(s1);
    root->AddSubfolder(s2);
    root->AddUserObject(new TracedObject("o1", "1"));
    root->AddUserObject(new TracedObject("o2", "2"));
    s1->AddUserObject(new TracedObject("s1o", "3"));
    delete root;
    // Deleting a root logs its label first. It then frees its objects last-first and its
    // subfolders last-first, each repeating the pattern, so s1 is logged before its object s1o.
    const std::vector<std::string> expected = {"root", "o2", "o1", "s2", "s1", "s1o"};
    EXPECT_EQ(expected, g_deleted);
}

TEST(FolderTree, RootsOwnTheirTrees) {
    g_deleted.clear();
    Folder::m_pConstRoot = new TracedFolder("first");
    Folder::m_pConstRoot->AddUserObject(new TracedObject("c", "1"));
    EXPECT_STREQ("1", Folder::m_pConstRoot->GetConstant("c"));
    // Assigning a new root deletes the previous tree with its objects, so "first" and "c" are
    // logged.
    Folder::m_pConstRoot = new TracedFolder("second");
    EXPECT_EQ((std::vector<std::string>{"first", "c"}), g_deleted);
    // By the same rule this deletes "second" and leaves no static root behind for later tests.
    Folder::m_pConstRoot = static_cast<Folder*>(nullptr);
}

TEST(UserObjectFields, TextsThatDoNotFitAreRefused) {
    const std::string name29(29, 'n'), name30(30, 'n');
    const std::string value99(99, '1'), value100(100, '1');
    UserObject o(name29.c_str(), value99.c_str());
    EXPECT_EQ(name29, o.GetName());
    EXPECT_EQ(value99, o.GetValue());
    // Names hold at most 29 characters and values at most 99; one more throws Error.
    EXPECT_THROW(o.Set(name30.c_str(), "1"), Error);
    EXPECT_THROW(o.Set("a", value100.c_str()), Error);
    EXPECT_EQ(name29, o.GetName());   // unchanged after a refusal
    // The constructor applies the same limits.
    EXPECT_THROW(UserObject(name30.c_str(), "1"), Error);
}

}  // namespace
