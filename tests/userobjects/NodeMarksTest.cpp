// Which setter calls mark a node changed, and how IsModified sees a tree.
#include "UserObjectNodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A node as loaded from a file: texts set, no changed mark.
template <class Node>
struct Loaded : Node {
    // Clearing the mark makes a node look freshly read from a file. A later setter call then shows
    // by itself whether it marks.
    void Forget() { this->m_changed = false; }
};

struct ObjectSetCase {
    const char* before[3];   // name, description, value
    const char* after[3];
    bool changed;
};

class UserObjectSet : public ::testing::TestWithParam<ObjectSetCase> {};

// Name and value are compared case-sensitively, so renaming k to K marks the object.
TEST_P(UserObjectSet, MarksChangedWhenATextDiffersOrADescriptionIsGiven) {
    const ObjectSetCase& c = GetParam();
    Loaded<UserObject> object;
    object.Set(c.before[0], c.before[1], c.before[2]);
    object.Forget();
    object.Set(c.after[0], c.after[1], c.after[2]);
    EXPECT_EQ(c.changed, object.IsChanged());
    EXPECT_STREQ(c.after[0], object.GetName());
    EXPECT_EQ(c.after[1], object.GetDescription());
    EXPECT_STREQ(c.after[2], object.GetValue());
}

// A description counts as changed unless the stored and the new one are both empty.
INSTANTIATE_TEST_SUITE_P(Cases, UserObjectSet, ::testing::Values(
    ObjectSetCase{{"k", "", "1"}, {"k", "", "1"}, false},
    ObjectSetCase{{"k", "", "1"}, {"k2", "", "1"}, true},
    ObjectSetCase{{"k", "", "1"}, {"k", "", "2"}, true},
    ObjectSetCase{{"k", "", "1"}, {"K", "", "1"}, true},
    ObjectSetCase{{"k", "", "1"}, {"k", "note", "1"}, true},
    ObjectSetCase{{"k", "note", "1"}, {"k", "note", "1"}, true},
    ObjectSetCase{{"k", "note", "1"}, {"k", "", "1"}, true}));

// Each refused Set throws before storing anything. The 30-character name and the 100-character
// value leave the old texts and no mark, while 29 and 99 characters are accepted.
TEST(UserObjectSet, TooLongTextIsRefusedAndNothingChanges) {
    Loaded<UserObject> object;
    object.Set("k", "", "1");
    object.Forget();
    EXPECT_THROW(object.Set(std::string(30, 'n').c_str(), "note", "2"), Error);
    EXPECT_THROW(object.Set("k", "note", std::string(100, 'v').c_str()), Error);
    EXPECT_FALSE(object.IsChanged());
    EXPECT_STREQ("k", object.GetName());
    EXPECT_STREQ("1", object.GetValue());
    EXPECT_EQ("", object.GetDescription());
    object.Set(std::string(29, 'n').c_str(), "", std::string(99, 'v').c_str());
    EXPECT_EQ(29u, std::string(object.GetName()).size());
}

TEST(NodeMarks, FolderDescriptionAndHiddenFlag) {
    Loaded<UserObjectFolder> folder;
    // An empty description on a fresh folder does not mark it. Nor does setting the hidden flag to
    // its current false value; only a real change marks.
    folder.SetDescription("");
    EXPECT_FALSE(folder.IsChanged());
    folder.SetHidden(false);
    EXPECT_FALSE(folder.IsChanged());
    folder.SetHidden(true);
    EXPECT_TRUE(folder.IsChanged());
    EXPECT_TRUE(folder.IsHidden());
    folder.Forget();
    folder.SetDescription("Root");
    EXPECT_TRUE(folder.IsChanged());
}

// IsModified is true when any node in the tree carries a mark, and freshly created nodes carry
// none.
TEST(NodeMarks, ModifiedTreeAndWhatASaveClears) {
    UserObjectFolder root;
    auto* sub = new Loaded<UserObjectFolder>;
    auto* object = new Loaded<UserObject>;
    root.AddSubfolder(sub);
    sub->AddUserObject(object);
    EXPECT_FALSE(root.IsModified());

    sub->SetHidden(true);
    EXPECT_TRUE(root.IsModified());
    // ClearChangedMarks clears folder marks through the whole tree, as the subfolder shows.
    root.ClearChangedMarks();
    EXPECT_FALSE(sub->IsChanged());
    EXPECT_FALSE(root.IsModified());

    // Objects keep their mark: such a tree is written at every save.
    object->SetHidden(true);
    EXPECT_TRUE(root.IsModified());
    root.ClearChangedMarks();
    // The object's own mark survives the clear, so the tree still reads as modified.
    EXPECT_TRUE(root.IsModified());
}

}  // namespace
