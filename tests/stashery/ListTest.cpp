// Order, growth, insertion and moves of the owning lists.
#include "Errors.h"
#include "Folder.h"

#include <gtest/gtest.h>

#include <string>

using namespace CoreStashery;

namespace {

// A folder whose objects are named by single letters, for order checks.
class Letters : public ::testing::Test {
public:
    void TestBody() override {}
    void SetUp() override {
        for (const char* n : {"A", "B", "C"}) folder.AddUserObject(Object(n));
    }
    UserObject* Object(const char* name) { return new UserObject(name, "1"); }
    UserObject* At(int i) { return folder.GetUserObject(i); }
    std::string Order() const {
        std::string s;
        for (int i = 0; i < folder.GetStasheryCount(); ++i) s += folder.GetUserObject(i)->GetName();
        return s;
    }
    Folder folder;
};

TEST(ListMove, EndsBehindAfter) {
    const struct { int from; int after; const char* order; } cases[] = {
        {0, 1, "BAC"},     // first behind B
        {2, -1, "CAB"},    // C to the front
        {0, -2, "BCA"},    // A to the end
        {1, 1, "ABC"},     // behind itself
        {1, 0, "ABC"},     // behind its predecessor
        {2, 0, "ACB"},
    };
    for (const auto& c : cases) {
        Letters abc;
        abc.SetUp();
        const void* after = c.after == -1 ? pBegin : c.after == -2 ? pEnd : static_cast<const void*>(abc.At(c.after));
        abc.folder.Move(abc.At(c.from), after);
        EXPECT_EQ(c.order, abc.Order()) << c.from << " behind " << c.after;
    }
}

TEST_F(Letters, InsertBehindAfterOrRefuse) {
    folder.InsertUserObject(Object("D"), pBegin);
    folder.InsertUserObject(Object("E"), At(1));   // behind A
    folder.InsertUserObject(Object("F"), pEnd);
    EXPECT_EQ("DAEBCF", Order());

    UserObject stranger("X", "1");
    UserObject* g = Object("G");
    EXPECT_THROW(folder.InsertUserObject(g, &stranger), Error);
    EXPECT_EQ("DAEBCF", Order());
    EXPECT_EQ(nullptr, g->GetParent());
    delete g;
    EXPECT_THROW(folder.Move(&stranger, pEnd), Error);
    EXPECT_THROW(folder.Move(At(0), &stranger), Error);
    EXPECT_EQ("DAEBCF", Order());
}

TEST_F(Letters, DeleteUnlinksWithoutFreeing) {
    UserObject* b = At(1);
    b->Delete();
    EXPECT_EQ("AC", Order());
    EXPECT_STREQ("B", b->GetName());   // still alive: the caller owns it now
    folder.DeleteUserObject(b);          // absent: ignored
    EXPECT_EQ("AC", Order());
    delete b;
}

TEST(List, GrowsBySixteenThenDoubles) {
    List<UserObject> list;
    std::vector<UserObject> objects(40);
    EXPECT_EQ(-1, list.GetPos(&objects[0]));
    EXPECT_EQ(0, list.GetPosAfter(pBegin));
    EXPECT_EQ(0, list.GetPosAfter(pEnd));
    for (int i = 0; i < 33; ++i) list.Add(&objects[i]);
    EXPECT_EQ(33, list.GetSize());
    EXPECT_EQ(33, list.GetPosAfter(pEnd));
    EXPECT_EQ(17, list.GetPosAfter(&objects[16]));
    for (int i = 0; i < 33; ++i) EXPECT_EQ(&objects[i], list[i]);
    list.Delete(-1);   // ignored
    while (list.GetSize() > 0) list.Delete(0);   // unlink only: the vector owns them
}

TEST(AutoPtr, AssignmentTransfersAndSelfAssignmentKeeps) {
    static int alive = 0;
    struct Counted : Folder {
        Counted() { ++alive; }
        ~Counted() override { --alive; }
    };
    {
        AutoPtr<Folder> a(new Counted);
        AutoPtr<Folder> b(new Counted);
        EXPECT_EQ(2, alive);
        a = b;   // a's old folder is deleted, b is emptied
        EXPECT_EQ(1, alive);
        EXPECT_FALSE(b);
        a = a;
        EXPECT_EQ(1, alive);
        EXPECT_TRUE(a);
    }
    EXPECT_EQ(0, alive);
}

}  // namespace
