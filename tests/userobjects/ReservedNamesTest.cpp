// e, pi and i are taken by the language before any user object or
// parameter: such names are found as constants, as function prototypes and
// as parameters, in any case, and a file holding them loads whole (the
// objects are kept, to be renamed).
#include "ObjectTreeFile.h"
#include "ReservedNames.h"
#include "TreeFixture.h"
#include "UserObjectNodes.h"

#include <gtest/gtest.h>

namespace {

TEST(ReservedNames, TheLanguagesOwnConstantsInAnyCaseAndAsFunctions) {
    const struct {
        const char* name;
        bool reserved;
    } cases[] = {
        {"pi", true}, {"PI", true}, {"e", true}, {"E", true}, {"i", true}, {"I", true},
        {"pi(x)", true}, {"e (x, y)", true}, {"p i", true},
        {"pi2", false}, {"ee", false}, {"ie", false}, {"ka", false}, {"f(e)", false}, {"", false},
    };
    // A name is reserved when its part before any parenthesis, with blanks removed and case
    // ignored, is e, pi or i. So "p i" and "e (x, y)" count. "f(e)" is the function f, and the
    // empty name is not reserved.
    for (const auto& c : cases) EXPECT_EQ(IsLanguageConstantName(c.name), c.reserved) << c.name;
}

TEST(ReservedNames, AFunctionsParametersNamedLikeThem) {
    const struct {
        const char* prototype;
        const char* parameter;
    } cases[] = {
        {"f(x)", ""}, {"f(x, y)", ""}, {"f(i)", "i"}, {"f(x, E)", "E"}, {"f( x ,p i)", "pi"}, {"f()", ""},
        {"f(pi2, ee)", ""}, {"f", ""}, {"f(e", "e"},
    };
    // The result is the reserved parameter with blanks removed and its case as written: "p i"
    // gives "pi" and "E" stays "E". A list with no closing parenthesis is still read, and "" means
    // none.
    for (const auto& c : cases) EXPECT_EQ(LanguageConstantParameter(c.prototype), c.parameter) << c.prototype;
}

// The mark the tree and the menus put beside such an object.
TEST(ReservedNames, TheNoteSaysWhichNameIsNotUsed) {
    const struct {
        const char* name;
        bool function;
        const char* note;
    } cases[] = {
        {"Pi", false, "(not used: the calculator's pi)"}, {"e (x)", true, "(not used: the calculator's e)"},
        {"f(x, E)", true, "(not used: parameter E)"}, {"k", false, ""}, {"g(x)", true, ""}, {"g()", true, ""},
        {"kq(x)", false, "(not used: not a name)"}, {"k_1", false, "(not used: not a name)"},
        {"2k", false, "(not used: not a name)"}, {"f(a_b)", true, "(not used: not a name)"},
        {"f 2(x)", true, ""}, {"k2", false, ""},
    };
    // Reserved names are reported in lowercase ("Pi" gives pi), but parameters keep their case. A
    // bare name must be a letter followed by letters and digits, with blanks dropped. So "f 2(x)"
    // passes as a function, while "kq(x)" as a constant, "k_1", "2k" and the parameter a_b fail.
    for (const auto& c : cases) EXPECT_EQ(UnusedObjectNote(c.name, c.function), c.note) << c.name;
}

// One notice for both files, each kind of reason said once.
TEST(ReservedNames, OneNoticeNamesThemAllAndWhy) {
    EXPECT_EQ(UnusableObjectsNotice({}, {}), "");
    // Constants come before functions, and each reason gets its own paragraph, joined by a blank
    // CRLF line. The reserved-name sentence says "used as written"; the bad-name one says only
    // "used".
    EXPECT_EQ(UnusableObjectsNotice({"pi", "kq(x)"}, {"f(x,i)"}),
              "The constant pi is kept but not used as written: e, pi and i are the calculator's own constants, read "
              "before any user object or parameter. Rename it in Customize constants.\r\n\r\n"
              "The constant kq(x) is kept but not used: an expression cannot read its name (a name is a letter followed "
              "by letters and digits). Rename it in Customize constants.\r\n\r\n"
              "The function f(x,i) is kept but not used as written: e, pi and i are the calculator's own constants, read "
              "before any user object or parameter. Rename it in Customize functions.");
    // e(x) is reserved and g(a_1) is not a name, so they must not share one sentence.
    EXPECT_EQ(UnusableObjectsNotice({}, {"e(x)", "g(a_1)"}).rfind("The functions e(x), g(a_1) are kept", 0), std::string::npos)
        << "two reasons, two sentences";
    // Two objects with the same reason share one plural sentence.
    EXPECT_EQ(UnusableObjectsNotice({"E", "I"}, {}).rfind("The constants E, I are kept but not used as written", 0), 0u);
}

TEST_F(TempFolderTest, AFileHoldingThemLoadsWholeAndNamesThem) {
    const std::string file = "<Folder Hidden=\"0\" Descr=\"Root\"><Folder Hidden=\"0\" Descr=\"Sub\">"
                             "<UserObject Hidden=\"0\" Descr=\"clash\" Name=\"Pi\" Value=\"3\"/></Folder>"
                             "<UserObject Hidden=\"0\" Descr=\"\" Name=\"e\" Value=\"2\"/>"
                             "<UserObject Hidden=\"0\" Descr=\"\" Name=\"k\" Value=\"1\"/>"
                             "<UserObject Hidden=\"0\" Descr=\"\" Name=\"f(x,I)\" Value=\"x*I\"/></Folder>";
    // The ANSI text is widened and written as UTF-16 bytes, the form the loader reads.
    WriteBytes(File("Constants.xml"), ToUtf16Bytes(AnsiToWide(file)));
    CoreStashery::AutoPtr<CoreStashery::Folder> root;
    LoadObjectTreeFromFile(root, File("Constants.xml"));
    // Every object is kept, reserved names included.
    EXPECT_EQ(TreeText(root.Get()), "{Root: {Sub: Pi=3#clash} e=2 k=1 f(x,I)=x*I}");
    // The root's own objects are listed before its subfolder's, and names keep their case as
    // written. k is usable, so it is left out.
    EXPECT_EQ(UnusableObjectNames(*UserObjectFolder::From(root.Get()), false),
              (std::vector<std::string>{"e", "f(x,I)", "Pi"}));
}

}  // namespace
