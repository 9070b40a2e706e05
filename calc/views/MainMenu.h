// The process-wide main menu (resource 131) and the user-object menus hooked
// into it; the menu states applied to every popup when it opens.
#pragma once

#include "MenuStates.h"
#include "afxwin.h"

#include <map>
#include <vector>

class Persistent;
class UserObject;
class UserObjectFolder;

// A popup of one user-object tree: a submenu for each visible folder and a
// command for each visible object, then "Customize ...". At most the ids
// below the customize id are handed out; further objects get a grayed note.
// An object the language never reads (named e, pi or i, or no name) is grayed and marked.
class UserObjectMenu {
public:
    UserObjectMenu(int firstId, int customizeId);
    ~UserObjectMenu() { Clear(); }
    UserObjectMenu(const UserObjectMenu&) = delete;
    UserObjectMenu& operator=(const UserObjectMenu&) = delete;

    void Rebuild(UserObjectFolder* root);
    UserObject* Lookup(int id) const;
    void Clear();
    CMenu& Popup() { return m_popup; }
    bool IsTruncated() const { return m_truncated; }

private:
    void Build(UserObjectFolder* folder, CMenu& menu, int& nextId, bool topLevel);

    int m_firstId;
    int m_customizeId;
    CMenu m_popup;
    std::map<int, UserObject*> m_commands;
    std::vector<CMenu*> m_submenus;
    bool m_truncated = false;
    bool m_ofFunctions = false;   // the tree of functions (names are prototypes)
};

class CMainMenu : public CMenu {
public:
    enum Popup { kMainPopup = 0, kConstPopup = 1, kFuncsPopup = 2, kTapePopup = 3 };
    // The user-object popup's item, last in the function popup.
    static constexpr const char* kUserFunctionsItem = "&User-defined functions";

    CMainMenu();
    ~CMainMenu() override;

    // Loads menu 131 and hooks the user-object menus and the helper popup in.
    void Build();
    UserObjectMenu& Functions() { return m_functions; }
    UserObjectMenu& Constants() { return m_constants; }
    // "Functions" (the function popup) and "Constants", for formula boxes.
    CMenu* GetHelperMenu() { return &m_helper; }
    // Set while a customising dialog edits the live trees: "Customize ..." is grayed.
    bool IsCustomizing() const { return m_customizing; }
    void SetCustomizing(bool customizing) { m_customizing = customizing; }

private:
    UserObjectMenu m_functions;
    UserObjectMenu m_constants;
    CMenu m_helper;
    bool m_built = false;
    bool m_customizing = false;
};

// The process's one main menu, built once the user objects are loaded.
extern CMainMenu g_mainMenu;

// The states of settings on every item of popup (submenus too).
void UpdateMainMenuStates(const Persistent& settings, HMENU popup, bool minimal);
void ApplyMenuItemStates(HMENU popup, const std::vector<MenuStateRow>& rows);
