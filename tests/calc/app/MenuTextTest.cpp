// Menu texts as the user reads them: the user's own texts shown as typed,
// and one access key per item in every popup of the calculator's menus.
#include "EditorIds.h"
#include "MainMenu.h"
#include "UserObjectNodes.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <map>
#include <string>

namespace {

const int kTrayMenu = 102;   // the agent's IDR_TRAY_MENU
using CoreStashery::AutoPtr;
using CoreStashery::Folder;

std::string ItemText(HMENU menu, int position) {
    char text[256] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// "&" in a description or a name is the user's character, not an access key;
// at every level the names stand in a column apart from the descriptions.
TEST(UserObjectMenuText, AmpersandsAreShownAsTyped) {
    AutoPtr<Folder> root(new UserObjectFolder);
    auto* physics = new UserObjectFolder;
    physics->SetDescription("Physics <&> \"q\"");
    root->AddSubfolder(physics);
    auto* light = new UserObject;
    light->Set("lightc", "speed of light", "299792458");
    physics->AddUserObject(light);
    auto* rd = new UserObject;
    rd->Set("rd", "R&D budget", "5");
    root->AddUserObject(rd);

    UserObjectMenu menu(40000, 41000);
    menu.Rebuild(UserObjectFolder::From(root.Get()));
    HMENU popup = menu.Popup().m_hMenu;
    EXPECT_EQ(ItemText(popup, 0), "Physics <&&> \"q\"");
    EXPECT_EQ(ItemText(popup, 1), "R&&D budget    \trd");
    EXPECT_EQ(ItemText(::GetSubMenu(popup, 0), 0), "speed of light    \tlightc");
}

// Objects the language never reads (named e, pi or i, or with such a
// parameter) are shown greyed with the tree's mark and hand out no command.
// A prototype is a name only in the tree of functions.
TEST(UserObjectMenuText, ObjectsNamedLikeTheLanguagesConstantsAreGreyedAndMarked) {
    struct Row {
        const char* name;
        const char* description;
        const char* text;
        bool usable;
    };
    const Row functionRows[] = {
        {"f(x, i)", "R&D", "R&&D (not used: parameter i)    \tf(x, i)", false},
        {"g(x, y)", "two", "two    \tg(x, y)", true},
    };
    const Row rows[] = {
        {"pi", "clash", "clash (not used: the calculator's pi)    \tpi", false},
        {"E", "", "(not used: the calculator's e)    \tE", false},
        {"f(x, i)", "R&D", "R&&D (not used: not a name)    \tf(x, i)", false},
        {"pin", "near", "near    \tpin", true},
    };
    auto fill = [](Folder* folder, const Row* first, const Row* last) {
        for (const Row* row = first; row != last; ++row) {
            auto* object = new UserObject;
            object->Set(row->name, row->description, "3");
            folder->AddUserObject(object);
        }
    };
    auto check = [](HMENU popup, const Row* first, const Row* last) {
        for (int i = 0; first + i != last; ++i) {
            SCOPED_TRACE(first[i].name);
            EXPECT_EQ(ItemText(popup, i), first[i].text);
            const UINT state = ::GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
            EXPECT_EQ((state & MF_GRAYED) == 0, first[i].usable);
        }
    };
    {
        // the menu of the calculator's own tree of functions
        AutoPtr<Folder> saved(Folder::m_pFunctRoot.Release());
        Folder::m_pFunctRoot = new UserObjectFolder;
        fill(Folder::m_pFunctRoot.Get(), std::begin(functionRows), std::end(functionRows));
        UserObjectMenu functions(40000, 41000);
        functions.Rebuild(UserObjectFolder::From(Folder::m_pFunctRoot.Get()));
        check(functions.Popup().m_hMenu, std::begin(functionRows), std::end(functionRows));
        Folder::m_pFunctRoot = saved.Release();
    }
    AutoPtr<Folder> root(new UserObjectFolder);
    fill(root.Get(), std::begin(rows), std::end(rows));
    UserObjectMenu menu(40000, 41000);
    menu.Rebuild(UserObjectFolder::From(root.Get()));
    HMENU popup = menu.Popup().m_hMenu;
    check(popup, std::begin(rows), std::end(rows));
    const UINT firstId = ::GetMenuItemID(popup, 3);
    ASSERT_NE(menu.Lookup(static_cast<int>(firstId)), nullptr);
    EXPECT_STREQ(menu.Lookup(static_cast<int>(firstId))->GetName(), "pin");
    EXPECT_EQ(menu.Lookup(40001), nullptr) << "one command only";
}

// The access key of an item: the character after a single "&", lower case.
char AccessKey(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// everyItem: each item, not only each submenu, must have one.
void ExpectOwnAccessKeys(HMENU menu, const std::string& path, bool everyItem = false) {
    std::map<char, std::string> taken;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const std::string text = ItemText(menu, i);
        if (text.empty()) continue;   // a separator
        const char key = AccessKey(text);
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            EXPECT_NE(key, 0) << path << ": the submenu \"" << text << "\" has no access key";
            ExpectOwnAccessKeys(sub, path + " > " + text, everyItem);
        } else if (everyItem) {
            EXPECT_NE(key, 0) << path << ": \"" << text << "\" has no access key";
        }
        if (key == 0) continue;
        const auto [other, fresh] = taken.emplace(key, text);
        EXPECT_TRUE(fresh) << path << ": \"" << text << "\" and \"" << other->second << "\" share " << key;
    }
}

// A program file beside this test, loaded for its resources.
HMODULE ResourcesOf(const char* program) {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string exe(path);
    exe = exe.substr(0, exe.find_last_of("\\/") + 1) + program;
    return ::LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

// The program editor's frame menu and the tray agent's menu: every item
// has an access key of its own.
TEST(MainMenuText, EditorAndTrayMenusGiveEveryItemAnAccessKey) {
    const struct {
        const char* program;
        int menuId;
        bool firstPopup;   // the menu is a holder of the one popup shown
    } menus[] = {{"ZELCalc.exe", IDR_EDITOR_FRAME, false}, {"ZELCalcAgent.exe", kTrayMenu, true}};
    for (const auto& m : menus) {
        HMODULE module = ResourcesOf(m.program);
        ASSERT_NE(module, nullptr) << m.program;
        HMENU menu = ::LoadMenuA(module, MAKEINTRESOURCEA(m.menuId));
        ASSERT_NE(menu, nullptr) << m.program;
        ExpectOwnAccessKeys(m.firstPopup ? ::GetSubMenu(menu, 0) : menu, m.program, true);
        ::DestroyMenu(menu);
        ::FreeLibrary(module);
    }
}

// Items without a key are reached by the arrows; two items with one key
// would need two presses and a guess.
TEST(MainMenuText, EveryItemOfAPopupHasItsOwnAccessKey) {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string exe(path);
    exe = exe.substr(0, exe.find_last_of("\\/") + 1) + "ZELCalc.exe";
    HMODULE module = ::LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << exe;
    HMENU menu = ::LoadMenuA(module, MAKEINTRESOURCEA(IDR_MAINMENU));
    ASSERT_NE(menu, nullptr);
    // The function popup ends in the user-defined functions, added when the
    // menu is built.
    HMENU funcs = ::GetSubMenu(menu, CMainMenu::kFuncsPopup);
    ASSERT_NE(funcs, nullptr);
    ::AppendMenuA(funcs, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()),
                  CMainMenu::kUserFunctionsItem);
    // The calculator's popups, the editor's context menu and the token menus
    // of its find and replace dialogs.
    for (int position : {static_cast<int>(CMainMenu::kMainPopup), static_cast<int>(CMainMenu::kConstPopup),
                         static_cast<int>(CMainMenu::kFuncsPopup), static_cast<int>(CMainMenu::kTapePopup),
                         EDITOR_CONTEXT_POPUP, EDITOR_REGEXP_POPUP, EDITOR_TAGEXP_POPUP}) {
        HMENU popup = ::GetSubMenu(menu, position);
        ASSERT_NE(popup, nullptr) << position;
        ExpectOwnAccessKeys(popup, ItemText(menu, position));
    }
    ::DestroyMenu(menu);
    ::FreeLibrary(module);
}

}  // namespace
