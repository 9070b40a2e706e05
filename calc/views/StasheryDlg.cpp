/*
 * Runs the dialog that customises the user constant or function tree, and its folder and object
 * editors. CStasheryTreeCtrl mirrors one store tree: each item's data is its UserObjectBase node,
 * folders come before objects under each parent, and a check box stands for the node not being
 * hidden. Each change made through the dialog (new, edit, delete, a dragged move) is applied to
 * the store node at once, and KeepChanges then writes it. OnInitDialog sets the customising flag
 * of g_mainMenu; Close saves with merge questions, rebuilds both menus and clears that flag. The
 * editors check their fields in OnOK and write the node only once every check passes.
 */
#include "StasheryDlg.h"

#include "APCore.h"
#include "Errors.h"
#include "MainMenu.h"
#include "ReservedNames.h"
#include "UserObjectFiles.h"
#include "UserObjectCheck.h"
#include "UserObjectNodes.h"
#include "ViewsResource.h"

#include <memory>
#include <optional>
#include <string>

namespace {

// Positions in the tree's image list, in the order in which Fill adds the three icons.
const int kConstantImage = 0, kFunctionImage = 1, kFolderImage = 2;
// Posted by the tree to its dialog once a drag has moved a node.
const UINT kNodeMovedCommand = 0x7FF0;

// Strips blanks, tabs and line breaks at both ends only; all-blank text gives an empty string, and
// "  a b \r\n" gives "a b".
std::string Trimmed(const CString& text) {
    std::string s = text.GetString();
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const std::size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Drops every space and tab wherever it stands and keeps all other characters: "f (x, y)" gives
// "f(x,y)".
std::string WithoutBlanks(const CString& text) {
    std::string s;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != ' ' && text[i] != '\t') s += text[i];
    return s;
}

// The item data is the UserObjectBase pointer that each insertion stores with SetItemData.
UserObjectBase* NodeOf(const CTreeCtrl& tree, HTREEITEM item) {
    return reinterpret_cast<UserObjectBase*>(tree.GetItemData(item));
}

void ErrorBox(CWnd* owner, const char* text) { owner->MessageBox(text, "Error", MB_OK | MB_ICONERROR); }

}  // namespace

// ---- the tree ---------------------------------------------------------------------------------

CString CStasheryTreeCtrl::ObjectText(const UserObject& object, UserObjectKind kind) {
    // The label is the name, then " - " and the description when there is one, then any unused
    // note after two blanks.
    CString text = object.GetName();
    if (!object.GetDescription().empty()) {
        text += " - ";
        text += object.GetDescription().c_str();
    }
    // One kept from a file although the language reads e, pi and i first, or cannot read its name.
    const std::string note = UnusedObjectNote(object.GetName(), kind == kUserFunctions);
    if (!note.empty()) text += ("  " + note).c_str();
    return text;
}

// The store root of this tree's kind, read from the store on each call.
UserObjectFolder* CStasheryTreeCtrl::Root() const {
    return UserObjectFolder::From(m_kind == kUserConstants ? CoreStashery::Folder::m_pConstRoot.Get()
                                              : CoreStashery::Folder::m_pFunctRoot.Get());
}

bool CStasheryTreeCtrl::IsFolderItem(HTREEITEM item) const {
    UserObjectBase* node = NodeOf(*this, item);
    return node != nullptr && node->IsFolder();
}

// The icons are added in kConstantImage, kFunctionImage, kFolderImage order. The root item carries
// the root folder, is checked like the others and is expanded to show its first level.
void CStasheryTreeCtrl::Fill() {
    m_images.Create(16, 16, ILC_COLOR4 | ILC_MASK, 3, 3);
    for (UINT icon : {IDI_CONSTANT, IDI_FUNCTION, IDI_FOLDER})
        m_images.Add(static_cast<HICON>(::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, 0)));
    SetImageList(&m_images, TVSIL_NORMAL);
    DeleteAllItems();
    UserObjectFolder* root = Root();
    if (root == nullptr) return;
    HTREEITEM item = InsertItem(root->GetDescription().c_str(), kFolderImage, kFolderImage);
    SetItemData(item, reinterpret_cast<DWORD_PTR>(static_cast<UserObjectBase*>(root)));
    SetCheck(item, !root->IsHidden());
    FillFolder(root, item);
    Expand(item, TVE_EXPAND);
}

void CStasheryTreeCtrl::FillFolder(UserObjectFolder* folder, HTREEITEM parent) {
    // Same order as the store: every subfolder, each filled recursively, then the objects, so
    // folders precede objects under every parent.
    for (int i = 0; i < folder->GetSubfoldersCount(); ++i) {
        UserObjectFolder* sub = UserObjectFolder::From(folder->GetSubfolder(i));
        HTREEITEM item = InsertItem(sub->GetDescription().c_str(), kFolderImage, kFolderImage, parent);
        SetItemData(item, reinterpret_cast<DWORD_PTR>(static_cast<UserObjectBase*>(sub)));
        SetCheck(item, !sub->IsHidden());
        FillFolder(sub, item);
    }
    const int image = m_kind == kUserConstants ? kConstantImage : kFunctionImage;
    for (int i = 0; i < folder->GetStasheryCount(); ++i) {
        UserObject* object = UserObject::From(folder->GetUserObject(i));
        HTREEITEM item = InsertItem(ObjectText(*object, m_kind).GetString(), image, image, parent);
        SetItemData(item, reinterpret_cast<DWORD_PTR>(static_cast<UserObjectBase*>(object)));
        SetCheck(item, !object->IsHidden());
    }
}

// Gives the insert position for a folder under parent that keeps folders first. No children gives
// TVI_LAST, an object as first child gives TVI_FIRST, and otherwise it is the last folder before
// the first object, or TVI_LAST when all children are folders. Children F1, F2, o1 give F2.
HTREEITEM CStasheryTreeCtrl::AfterLastSubfolder(HTREEITEM parent) const {
    HTREEITEM child = GetChildItem(parent);
    if (child == nullptr) return TVI_LAST;
    if (!IsFolderItem(child)) return TVI_FIRST;
    HTREEITEM last = child;
    for (HTREEITEM next = GetNextSiblingItem(child); next != nullptr; next = GetNextSiblingItem(next)) {
        if (!IsFolderItem(next)) return last;
        last = next;
    }
    return TVI_LAST;
}

// Turns a drop mode into a tree position and moves the store node to match. Before or after a node
// of the same sort places it beside that node, never beside the root. Onto a folder puts it
// inside: folders after its last subfolder, objects last. An object dropped onto an object goes
// after it, and anything else goes into the target's parent after its last subfolder.
void CStasheryTreeCtrl::GetInsertPosition(int mode, HTREEITEM* parent, HTREEITEM* after) {
    const bool draggedFolder = IsFolderItem(m_dragged), targetFolder = IsFolderItem(m_target);
    const bool same = draggedFolder == targetFolder;
    HTREEITEM targetParent = GetParentItem(m_target);
    if (targetParent == nullptr) targetParent = m_target;   // the root takes everything into itself
    if (mode == kInsertBefore && same && m_target != GetRootItem()) {
        *parent = targetParent;
        HTREEITEM previous = GetPrevSiblingItem(m_target);
        *after = previous != nullptr ? previous : TVI_FIRST;
    } else if (mode == kInsertAfter && same && m_target != GetRootItem()) {
        *parent = targetParent;
        *after = m_target;
    } else if (mode == kInsertFirstChild && targetFolder) {
        *parent = m_target;
        *after = draggedFolder ? AfterLastSubfolder(m_target) : TVI_LAST;
    } else if (mode == kInsertFirstChild && !draggedFolder) {
        *parent = targetParent;
        *after = m_target;
    } else {
        *parent = targetParent;
        *after = AfterLastSubfolder(targetParent);
    }
    // The store follows the tree.
    UserObjectFolder* newParent = static_cast<UserObjectFolder*>(NodeOf(*this, *parent));
    // Store position: pEnd for TVI_LAST, pBegin for TVI_FIRST, otherwise the node before. An
    // object placed after a folder item goes to the start of the folder's objects, since the store
    // lists subfolders and objects apart.
    const void* storeAfter = CoreStashery::pEnd;
    if (*after == TVI_FIRST) storeAfter = CoreStashery::pBegin;
    else if (*after != TVI_LAST) {
        UserObjectBase* before = NodeOf(*this, *after);
        if (draggedFolder) storeAfter = static_cast<CoreStashery::Folder*>(static_cast<UserObjectFolder*>(before));
        else if (before->IsFolder()) storeAfter = CoreStashery::pBegin;
        else storeAfter = static_cast<CoreStashery::UserObject*>(static_cast<UserObject*>(before));
    }
    UserObjectBase* node = NodeOf(*this, m_dragged);
    // The cast picks the folder or object Move; newParent is then marked changed.
    if (draggedFolder) static_cast<UserObjectFolder*>(node)->Move(newParent, storeAfter);
    else static_cast<UserObject*>(node)->Move(newParent, storeAfter);
    newParent->MarkChanged();
    ::PostMessageA(::GetParent(m_hWnd), WM_COMMAND, kNodeMovedCommand, 0);
}

// ---- the customising dialog --------------------------------------------------------------------

CStasheryDlg::CStasheryDlg(UserObjectKind kind, CWnd* owner)
    : CDialog(kind == kUserConstants ? IDD_CONSTANTS : IDD_FUNCTIONS, owner), m_kind(kind), m_tree(kind) {}

// Set first, so menus opened while the dialog is up show "Customize ..." grayed. TVS_CHECKBOXES is
// cleared and set again after the control exists, so it has its check box images before Fill sets
// checks.
BOOL CStasheryDlg::OnInitDialog() {
    g_mainMenu.SetCustomizing(true);
    m_tree.SubclassDlgItem(IDC_TREE, this);
    m_tree.ModifyStyle(TVS_CHECKBOXES, 0);
    m_tree.ModifyStyle(0, TVS_CHECKBOXES);
    m_tree.Fill();
    return TRUE;
}

// New nodes go into the selected folder, or beside the selected object, or into the root when
// nothing is selected.
HTREEITEM CStasheryDlg::ParentForNew() const {
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr) return m_tree.GetRootItem();
    if (NodeOf(m_tree, selected)->IsFolder()) return selected;
    return m_tree.GetParentItem(selected);
}

// The new node stays owned by the unique_ptr until the editor returns IDOK, so a cancel frees it;
// after release, the pointer lives in the parent folder and in the tree item.
void CStasheryDlg::NewFolder() {
    auto folder = std::make_unique<UserObjectFolder>();
    CStasheryFolderDlg editor(folder.get(), m_kind, this);
    if (editor.DoModal() != IDOK) return;
    HTREEITEM parent = ParentForNew();
    UserObjectFolder* parentNode = static_cast<UserObjectFolder*>(NodeOf(m_tree, parent));
    UserObjectFolder* node = folder.release();
    parentNode->AddSubfolder(node);
    parentNode->MarkChanged();
    // Keeps folders first, as AfterLastSubfolder does: children F1, o1 give after F1; o1 alone
    // gives TVI_FIRST; no children give TVI_LAST.
    HTREEITEM after = TVI_LAST;
    for (HTREEITEM child = m_tree.GetChildItem(parent); child != nullptr; child = m_tree.GetNextSiblingItem(child)) {
        if (!NodeOf(m_tree, child)->IsFolder()) break;
        after = child;
    }
    if (after == TVI_LAST && m_tree.GetChildItem(parent) != nullptr && !NodeOf(m_tree, m_tree.GetChildItem(parent))->IsFolder())
        after = TVI_FIRST;
    HTREEITEM item = m_tree.InsertItem(node->GetDescription().c_str(), 2, 2, parent, after);
    m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(static_cast<UserObjectBase*>(node)));
    // New nodes start checked, and KeepChanges copies the checks into the hidden flags.
    m_tree.SetCheck(item, TRUE);
    m_tree.Expand(parent, TVE_EXPAND);
    m_tree.SelectItem(item);
    ::SetFocus(m_tree.m_hWnd);
    KeepChanges();
}

void CStasheryDlg::NewObject() {
    auto object = std::make_unique<UserObject>();
    CUserObjectDlg editor(object.get(), m_kind, this);
    if (editor.DoModal() != IDOK) return;
    HTREEITEM parent = ParentForNew();
    UserObjectFolder* parentNode = static_cast<UserObjectFolder*>(NodeOf(m_tree, parent));
    UserObject* node = object.release();
    parentNode->AddUserObject(node);
    const int image = m_kind == kUserConstants ? 0 : 1;
    // Objects follow any folders, so TVI_LAST keeps that order.
    HTREEITEM item = m_tree.InsertItem(CStasheryTreeCtrl::ObjectText(*node, m_kind).GetString(), image, image, parent, TVI_LAST);
    m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(static_cast<UserObjectBase*>(node)));
    m_tree.SetCheck(item, TRUE);
    m_tree.Expand(parent, TVE_EXPAND);
    m_tree.SelectItem(item);
    ::SetFocus(m_tree.m_hWnd);
    KeepChanges();
}

void CStasheryDlg::Edit() {
    HTREEITEM item = m_tree.GetSelectedItem();
    // The root cannot be edited, and nothing is saved when the editor is cancelled.
    if (item == nullptr || item == m_tree.GetRootItem()) return;
    UserObjectBase* node = NodeOf(m_tree, item);
    if (node->IsFolder()) {
        UserObjectFolder* folder = static_cast<UserObjectFolder*>(node);
        CStasheryFolderDlg editor(folder, m_kind, this);
        if (editor.DoModal() != IDOK) return;
        m_tree.SetItemText(item, folder->GetDescription().c_str());
    } else {
        UserObject* object = static_cast<UserObject*>(node);
        CUserObjectDlg editor(object, m_kind, this);
        if (editor.DoModal() != IDOK) return;
        m_tree.SetItemText(item, CStasheryTreeCtrl::ObjectText(*object, m_kind).GetString());
    }
    KeepChanges();
}

void CStasheryDlg::Delete() {
    HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr || item == m_tree.GetRootItem()) return;
    UserObjectBase* node = NodeOf(m_tree, item);
    // The question names a folder by its description, or an object by its kind, name and
    // description.
    std::string question = "Do you want to delete the ";
    if (node->IsFolder()) {
        question += "folder:\n" + node->GetDescription();
    } else {
        const UserObject* object = static_cast<UserObject*>(node);
        question += std::string(m_kind == kUserConstants ? "constant:\n" : "function:\n") + object->GetName() + " - " +
                    object->GetDescription();
    }
    if (MessageBox(question.c_str(), LoadProgramString(IDS_CONFIRM).GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The tree item, with any children, is removed before the node is freed, so no item keeps the
    // pointer. The root is marked changed whatever the node's parent.
    m_tree.DeleteItem(item);
    if (node->IsFolder()) {
        UserObjectFolder* folder = static_cast<UserObjectFolder*>(node);
        folder->Delete();
        delete folder;
    } else {
        UserObject* object = static_cast<UserObject*>(node);
        object->Delete();
        delete object;
    }
    m_tree.Root()->MarkChanged();
    KeepChanges();
}

void CStasheryDlg::KeepChanges() {
    // Written at once, as values and tape lines are, so that a killed
    // program keeps them; where another copy changed the file meanwhile the
    // merge (with its questions, and new nodes for this tree) waits for
    // Close, which also reports a failure.
    TakeHiddenFlags(m_tree.GetRootItem());
    // The empty problem handler keeps save failures quiet here.
    UserObjectFileHooks hooks;
    hooks.problem = [](const Error&) {};
    SaveUserObjectFiles(hooks, SaveMerge::kUnlessChangedThere);
}

// Walks item, all of its following siblings and, recursively, their children, so a call on the
// root reaches every item. An unchecked item makes its node hidden.
void CStasheryDlg::TakeHiddenFlags(HTREEITEM item) {
    for (HTREEITEM child = item; child != nullptr; child = m_tree.GetNextSiblingItem(child)) {
        NodeOf(m_tree, child)->SetHidden(!m_tree.GetCheck(child));
        if (m_tree.ItemHasChildren(child)) TakeHiddenFlags(m_tree.GetChildItem(child));
    }
}

void CStasheryDlg::Close() {
    // The check boxes become hidden flags before the save, so that they are written.
    TakeHiddenFlags(m_tree.GetRootItem());
    // Each tree is saved on its own and both menus are rebuilt, also when a save fails.
    UserObjectFileHooks hooks;
    hooks.problem = [](const Error& error) {
        Error copy(error);
        copy.Report();
    };
    // Conflicts are settled by asking: true keeps this copy's side, whether that side changed or
    // deleted the object.
    hooks.keepOurs = [this](UserObjectTree tree, const ObjectConflict& conflict) { return KeepOurVersion(tree, conflict); };
    SaveUserObjectFiles(hooks);
    // Both menus are rebuilt from the store after the save, so their ids stand for the current
    // objects.
    g_mainMenu.Constants().Rebuild(UserObjectFolder::From(CoreStashery::Folder::m_pConstRoot.Get()));
    g_mainMenu.Functions().Rebuild(UserObjectFolder::From(CoreStashery::Folder::m_pFunctRoot.Get()));
    g_mainMenu.SetCustomizing(false);
    EndDialog(IDOK);
}

bool CStasheryDlg::KeepOurVersion(UserObjectTree tree, const ObjectConflict& conflict) {
    std::string text = tree == UserObjectTree::Constants ? "The constant " : "The function ";
    text += conflict.name;
    // Enter keeps data: the button that keeps an object is the default.
    UINT defaultButton = MB_DEFBUTTON1;
    switch (conflict.kind) {
    case ObjectConflict::kChangedInBoth:
        text += " was also changed by another copy of the calculator.\r\n\r\nKeep the version of this copy?\r\n"
                "Yes keeps this copy's version; No takes the other copy's.";
        break;
    case ObjectConflict::kChangedHereDeletedThere:
        text += " was changed here and deleted by another copy of the calculator.\r\n\r\nKeep it?\r\n"
                "Yes keeps it as changed here; No deletes it.";
        break;
    case ObjectConflict::kDeletedHereChangedThere:
        text += " was deleted here and changed by another copy of the calculator.\r\n\r\nDelete it?\r\n"
                "Yes deletes it; No keeps the other copy's version.";
        // Here Yes deletes, so No, which keeps the other copy's object, is the default.
        defaultButton = MB_DEFBUTTON2;
        break;
    }
    return MessageBox(text.c_str(), "Changed by another copy", MB_YESNO | MB_ICONQUESTION | defaultButton) == IDYES;
}

BOOL CStasheryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The tree's buttons and the moved-node command are handled here; every other command goes to
    // CDialog.
    switch (LOWORD(wParam)) {
    case IDC_NEW_FOLDER: NewFolder(); return TRUE;
    case IDC_NEW_OBJECT: NewObject(); return TRUE;
    case IDC_EDIT: Edit(); return TRUE;
    case IDC_DELETE: Delete(); return TRUE;
    case kNodeMovedCommand: KeepChanges(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CStasheryDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // A double click on the tree edits the selected item, as the Edit button does. A result of 1
    // stops the tree's own double-click handling.
    if (header->idFrom == IDC_TREE && header->code == NM_DBLCLK) {
        Edit();
        *result = 1;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// ---- the folder editor ---------------------------------------------------------------------------

CStasheryFolderDlg::CStasheryFolderDlg(UserObjectFolder* folder, UserObjectKind kind, CWnd* owner)
    : CDialog(kind == kUserConstants ? IDD_CONSTANTS_FOLDER : IDD_FUNCTIONS_FOLDER, owner), m_pFolder(folder) {}

BOOL CStasheryFolderDlg::OnInitDialog() {
    SetDlgItemText(IDC_DESCRIPTION, m_pFolder->GetDescription().c_str());
    return TRUE;
}

void CStasheryFolderDlg::OnOK() {
    // The description is trimmed. An empty one keeps the dialog open with an error and leaves the
    // folder unchanged.
    const std::string description = Trimmed(GetDlgItemText(IDC_DESCRIPTION));
    if (description.empty()) {
        ErrorBox(this, LoadProgramString(IDS_FOLDER_DESCRIPTION_EMPTY).GetString());
        return;
    }
    m_pFolder->SetDescription(description.c_str());
    EndDialog(IDOK);
}

// ---- the object editor ----------------------------------------------------------------------------

CUserObjectDlg::CUserObjectDlg(UserObject* object, UserObjectKind kind, CWnd* owner)
    : CDialog(kind == kUserConstants ? IDD_CONSTANT : IDD_FUNCTION, owner),
      m_pObject(object),
      m_kind(kind),
      m_helper(&m_value) {}

BOOL CUserObjectDlg::OnInitDialog() {
    // No length limit here: a text cut at a paste would silently mean
    // something else; OK refuses what the store cannot hold.
    m_name.SubclassDlgItem(IDC_OBJECT_NAME, this);
    m_description.SubclassDlgItem(IDC_DESCRIPTION, this);
    // The fields are filled from the node. m_value is subclassed as a formula box, and m_helper,
    // constructed with m_value, inserts into it.
    m_name.SetWindowText(m_pObject->GetName());
    m_description.SetWindowText(m_pObject->GetDescription().c_str());
    m_value.SubclassDlgItem(IDC_OBJECT_VALUE, this);
    m_value.SetWindowText(m_pObject->GetValue());
    m_helper.Attach(IDC_HELPER, this);
    return TRUE;
}

// Shows the message, then WM_NEXTDLGCTL (lParam TRUE: wParam is a control handle) moves dialog
// focus to the field, and all its text is selected so that typing replaces it.
void CUserObjectDlg::Refuse(UINT box, const char* message) {
    ErrorBox(this, message);
    HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(box));
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
    ::SendMessageA(item, EM_SETSEL, 0, -1);
}

// Checks run in order and the first failure refuses: an empty name, CheckUserObject's problem with
// the name or value, a language constant name, a function parameter named like one, then a name in
// use. Only then is the node set, so a refused OK leaves it unchanged.
void CUserObjectDlg::OnOK() {
    // Blanks anywhere in the name are dropped, so "f (x)" is checked as "f(x)".
    const std::string name = WithoutBlanks(GetDlgItemText(IDC_OBJECT_NAME));
    if (name.empty()) {
        Refuse(IDC_OBJECT_NAME, LoadProgramString(IDS_NAME_EMPTY).GetString());
        return;
    }
    // The value keeps its inner blanks and loses only the outer ones.
    const std::string value = Trimmed(m_value.GetWindowText());
    if (const std::optional<ObjectProblem> problem = CheckUserObject(m_kind, name, value)) {
        Refuse(problem->field == ObjectProblem::kName ? IDC_OBJECT_NAME : IDC_OBJECT_VALUE, problem->message.c_str());
        return;
    }
    if (IsLanguageConstantName(name.c_str())) {
        // e, pi and i are read before any user object: such a one is never used.
        Refuse(IDC_OBJECT_NAME, static_cast<const char*>(Error(nullptr, msgNameReserved, static_cast<const char*>(nullptr))));
        return;
    }
    // Only functions have parameters; a parameter named e, pi or i is refused.
    const std::string parameter = m_kind == kUserFunctions ? LanguageConstantParameter(name.c_str()) : std::string();
    if (!parameter.empty()) {
        const std::string text = "The parameter " + parameter +
                                 " cannot be used: e, pi and i are the calculator's own constants, read before any parameter.";
        Refuse(IDC_OBJECT_NAME, text.c_str());
        return;
    }
    CString message;
    // IsNameUsed is given this object as well and fills message when the name clashes.
    if (APCore::IsNameUsed(name.c_str(), message, m_pObject)) {
        Refuse(IDC_OBJECT_NAME, message.GetString());
        return;
    }
    const std::string description = Trimmed(GetDlgItemText(IDC_DESCRIPTION));
    // Set may still throw; the error is reported and the dialog stays open.
    try {
        m_pObject->Set(name.c_str(), description.c_str(), value.c_str());
    } catch (Error& error) {
        error.Report();
        return;
    }
    EndDialog(IDOK);
}
