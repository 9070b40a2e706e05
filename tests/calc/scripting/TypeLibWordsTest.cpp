// The calculator's type library (this program's resource, as in ZELCalc.exe)
// read into the editor's global words: classes and interfaces as objects,
// members once each by kind, the runtime's members as global functions,
// enumeration constants as constants.
#include "Highlighting.h"
#include "TypeLibWords.h"
#include "ZELCalc_h.h"

#include <gtest/gtest.h>

#include <oleauto.h>

using namespace ProgEditor;

TEST(TypeLibWords, NamesOfTheLibraryByKind) {
    wchar_t path[MAX_PATH] = L"";
    ASSERT_NE(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadTypeLibEx(path, REGKIND_NONE, &library), S_OK);
    GlobalWords().Clear();
    AddTypeLibWords(library, IID_IProgramRuntime);
    library->Release();

    const struct Case {
        const char* word;   // lower case, as looked up
        int kind;
        const ColorPair* colors;
    } cases[] = {
        {"calculator", kObject, &g_editSettings.objects},    // class
        {"icalculator", kObject, &g_editSettings.objects},   // interface
        {"inputdialog", kObject, &g_editSettings.objects},
        {"activate", kProperty, &g_editSettings.members},    // a method ("function" invoke kind)
        {"result", kMethod, &g_editSettings.members},        // a property, get and put
        {"separator", kProperty, &g_editSettings.members},
        {"format", kProperty + kRuntimeMember, &g_editSettings.members},   // the runtime's own
        {"rhex", kConstant, &g_editSettings.typeLibConsts},
        {"rdms", kConstant, &g_editSettings.typeLibConsts},
    };
    for (const Case& c : cases) {
        const WordNode* node = GlobalWords().Find(c.word);
        ASSERT_NE(node, nullptr) << c.word;
        EXPECT_EQ(node->kind, c.kind) << c.word;
        EXPECT_EQ(node->colors, c.colors) << c.word;
    }
    EXPECT_EQ(GlobalWords().Find("numberreprmode"), nullptr) << "an enumeration adds its constants only";
    EXPECT_EQ(GlobalWords().Find("queryinterface"), nullptr) << "restricted members stay out";
    GlobalWords().Clear();
}
