/*
 * Builds the process-wide menu. UserObjectMenu turns a user-object folder tree into a popup, with
 * a submenu for each visible folder and a numbered command for each usable object, and keeps the
 * map from id to object. CMainMenu loads the menu resource and appends the function tree's popup
 * to the function popup. It builds the helper popup from that function popup and the constant
 * tree's popup, so these popups are shared and each is destroyed by one owner. ApplyMenuItemStates
 * walks a popup and its submenus, enabling and checking each item that has a row.
 */
#include "MainMenu.h"

#include "MenuLabel.h"
#include "Persistent.h"
#include "ReservedNames.h"
#include "UserObjectNodes.h"
#include "ViewsResource.h"

#include <string>

CMainMenu g_mainMenu;

namespace {

// Counts all folders below folder at any depth, folder itself excluded: a root with two
// subfolders, one of which holds another, gives 3. Hidden folders are counted too, so the reserve
// covers every submenu Build creates.
int CountFolders(const CoreStashery::Folder* folder) {
    int count = 0;
    for (int i = 0; i < folder->GetSubfoldersCount(); ++i) count += 1 + CountFolders(folder->GetSubfolder(i));
    return count;
}

const char kMoreObjects[] = "(more objects than the menu can show)";

// Between an object's description and its name: some menus start the name
// column right where the longest description ends.
const char kColumnGap[] = "    ";

}  // namespace

// ---- UserObjectMenu ------------------------------------------------------------------------

UserObjectMenu::UserObjectMenu(int firstId, int customizeId) : m_firstId(firstId), m_customizeId(customizeId) {
    m_popup.CreatePopupMenu();
}

void UserObjectMenu::Clear() {
    // Items are removed from last to first, so the positions stay valid. m_popup itself is kept,
    // since CMainMenu has hooked its handle into other menus.
    for (int i = static_cast<int>(m_popup.GetMenuItemCount()) - 1; i >= 0; --i) m_popup.RemoveMenu(i, MF_BYPOSITION);
    // Detached from one another first, so each menu is destroyed once.
    for (CMenu* sub : m_submenus)
        for (int i = static_cast<int>(sub->GetMenuItemCount()) - 1; i >= 0; --i) sub->RemoveMenu(i, MF_BYPOSITION);
    for (CMenu* sub : m_submenus) delete sub;
    m_submenus.clear();
    m_commands.clear();
    m_truncated = false;
}

void UserObjectMenu::Rebuild(UserObjectFolder* root) {
    Clear();
    if (root == nullptr) return;
    m_ofFunctions = root == CoreStashery::Folder::m_pFunctRoot.Get();
    m_submenus.reserve(static_cast<std::size_t>(CountFolders(root)));
    // Numbering restarts at m_firstId on every rebuild, so Lookup knows only the ids of the latest
    // build.
    int nextId = m_firstId;
    Build(root, m_popup, nextId, true);
}

UserObject* UserObjectMenu::Lookup(int id) const {
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

void UserObjectMenu::Build(UserObjectFolder* folder, CMenu& menu, int& nextId, bool topLevel) {
    // Each subfolder is built before this folder's own objects, so ids run depth-first: a root
    // folder A holding x, then a root object y, gives x m_firstId and y m_firstId + 1.
    for (int i = 0; i < folder->GetSubfoldersCount(); ++i) {
        UserObjectFolder* node = UserObjectFolder::From(folder->GetSubfolder(i));
        if (node->IsHidden()) continue;
        CMenu* popup = new CMenu;
        popup->CreatePopupMenu();
        m_submenus.push_back(popup);
        Build(node, *popup, nextId, false);
        menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup->m_hMenu),
                        MenuLabel(node->GetDescription()).c_str());
    }
    for (int i = 0; i < folder->GetStasheryCount(); ++i) {
        UserObject* node = UserObject::From(folder->GetUserObject(i));
        if (node->IsHidden()) continue;
        if (nextId >= m_customizeId) {
            // Ids would collide with "Customize ..." and the next range.
            if (!m_truncated) menu.AppendMenu(MF_STRING | MF_GRAYED, 0, kMoreObjects);
            // m_truncated limits the note to the first menu that runs out; later folders stop
            // without one.
            m_truncated = true;
            break;
        }
        // The tab splits the label into the description (with any unused note) and the name, which
        // the menu shows as a second column.
        const std::string unused = UnusedObjectNote(node->GetName(), m_ofFunctions);
        std::string text = MenuLabel(node->GetDescription());
        if (!unused.empty()) text += (text.empty() ? "" : " ") + MenuLabel(unused);
        text += std::string(kColumnGap) + "\t" + MenuLabel(node->GetName());
        if (!unused.empty()) {
            // Its name would insert the calculator's own constant: shown, never chosen.
            menu.AppendMenu(MF_STRING | MF_GRAYED, 0, text.c_str());
            continue;
        }
        // Only usable objects take an id, so grayed ones leave no gaps in the numbering.
        m_commands[nextId] = node;
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(nextId), text.c_str());
        ++nextId;
    }
    if (!topLevel) return;
    // The separator depends on the raw counts, hidden nodes included.
    if (folder->GetSubfoldersCount() > 0 || folder->GetStasheryCount() > 0) menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(m_customizeId), "Customize ...");
}

// ---- CMainMenu ------------------------------------------------------------------------------

CMainMenu::CMainMenu() : m_functions(ID_FIRST_FUNCTION, ID_CUSTOMIZE_FUNCTIONS_ITEM), m_constants(ID_FIRST_CONSTANT, ID_CUSTOMIZE_CONSTANTS_ITEM) {}

CMainMenu::~CMainMenu() {
    if (!m_built) return;
    // The shared submenus are destroyed by their own owners, once.
    m_helper.RemoveMenu(1, MF_BYPOSITION);
    m_helper.RemoveMenu(0, MF_BYPOSITION);
    if (CMenu* funcs = GetSubMenu(kFuncsPopup)) funcs->RemoveMenu(funcs->GetMenuItemCount() - 1, MF_BYPOSITION);
}

void CMainMenu::Build() {
    // A repeated call or a failed load changes nothing, and m_built tells the destructor whether
    // there is anything to detach.
    if (m_built || !LoadMenu(IDR_MAINMENU)) return;
    m_built = true;
    CMenu* funcs = GetSubMenu(kFuncsPopup);
    funcs->AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(m_functions.Popup().m_hMenu),
                      kUserFunctionsItem);
    m_helper.CreatePopupMenu();
    m_helper.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(funcs->m_hMenu), "Functions");
    m_helper.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(m_constants.Popup().m_hMenu), "Constants");
    // Rebuilt after hooking in: Rebuild only clears and refills the same popups, so the handles
    // just appended stay valid.
    m_functions.Rebuild(UserObjectFolder::From(CoreStashery::Folder::m_pFunctRoot.Get()));
    m_constants.Rebuild(UserObjectFolder::From(CoreStashery::Folder::m_pConstRoot.Get()));
}

// ---- states ---------------------------------------------------------------------------------

void ApplyMenuItemStates(HMENU popup, const std::vector<MenuStateRow>& rows) {
    // Separators and unreadable items are skipped, submenus are walked with the same rows, and an
    // item with no row keeps its state.
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID;
        if (!::GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info)) continue;
        if (info.fType & MFT_SEPARATOR) continue;
        if (info.hSubMenu != nullptr) {
            ApplyMenuItemStates(info.hSubMenu, rows);
            continue;
        }
        MenuStateRow row{};
        if (!FindMenuState(rows, info.wID, row)) continue;
        ::EnableMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | (row.enabled ? MF_ENABLED : MF_GRAYED));
        ::CheckMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | (row.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

void UpdateMainMenuStates(const Persistent& settings, HMENU popup, bool minimal) {
    std::vector<MenuStateRow> rows = MainMenuStateRows(settings, minimal);
    if (!minimal)
        for (const MenuStateRow& row : FullWindowFontRows(false)) rows.push_back(row);
    // While customising, all four customize commands are grayed and unchecked.
    if (g_mainMenu.IsCustomizing()) {
        rows.push_back({ID_CUSTOMIZE_CONSTANTS_ITEM, false, false});
        rows.push_back({ID_CUSTOMIZE_FUNCTIONS_ITEM, false, false});
        rows.push_back({ID_CUSTOMIZE_CONSTANTS, false, false});
        rows.push_back({ID_CUSTOMIZE_FUNCTIONS, false, false});
    }
    ApplyMenuItemStates(popup, rows);
}
