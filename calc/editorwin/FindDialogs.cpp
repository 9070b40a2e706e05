/*
 * Provides the editor's Find and Replace dialogs and the token buttons that type
 * regular-expression pieces into their combo boxes. A token button shows a popup menu, looks up
 * the picked command, and simulates keystrokes into the target combo's edit control. It then posts
 * WM_TOKEN_INSERTED to that combo's parent, which the find dialog answers by ticking "Regular
 * expression". Find and Replace read the dialog's options, settle the direction, run the search on
 * the editor's model, and pass the result to Report.
 */
#include "FindDialogs.h"

#include "EditWindow.h"
#include "EditorIds.h"

namespace ProgEditor {

namespace {

enum Direction { kWholeText = 0, kDown = 1, kUp = 2 };

// One menu command's insertion: the text to type, then how many Left presses move the caret back
// into it, e.g. "[]" with 1 leaves the caret between the brackets.
struct Token {
    UINT command;
    const char* text;
    int leftKeys;   // Left presses after the text
    bool home;      // Home first
};

const Token kTokens[] = {
    {ID_TOKEN_TAB, "\\t", 0, false},     {ID_TOKEN_ANY, ".", 0, false},
    {ID_TOKEN_IN_RANGE, "[]", 1, false}, {ID_TOKEN_NOT_IN_RANGE, "[^]", 1, false},
    {ID_TOKEN_LINE_START, "^", 0, true}, {ID_TOKEN_LINE_END, "$", 0, false},
    {ID_TOKEN_GROUP, "()", 1, false},    {ID_TOKEN_OR, "|", 0, false},
    {ID_TOKEN_ZERO_OR_MORE, "*", 0, false}, {ID_TOKEN_ONE_OR_MORE, "+", 0, false},
    {ID_TOKEN_FIND_TEXT, "&", 0, false},
};

// Simulates one key press. The key-up lParam sets the previous-state and transition bits, as a
// real release does.
void SendKey(HWND target, UINT key) {
    ::SendMessageA(target, WM_KEYDOWN, key, 1);
    ::SendMessageA(target, WM_KEYUP, key, 0xC0000001);
}

// The combo box's edit control, which takes the keys.
HWND EditOf(CWnd* combo) {
    // The combo's first child is its edit; without one, the keys go to the combo itself.
    HWND edit = ::GetWindow(combo->m_hWnd, GW_CHILD);
    return edit != nullptr ? edit : combo->m_hWnd;
}

std::string LoadText(UINT id) {
    // LoadStringA truncates to the 256-byte buffer and leaves it empty when the id has no string.
    char text[256] = {};
    ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

}  // namespace

// ---- token buttons ----

CRegExpButton::CRegExpButton() : CTokenButton(EDITOR_REGEXP_POPUP, false) {}
CTagExpButton::CTagExpButton() : CTokenButton(EDITOR_TAGEXP_POPUP, true) {}

BOOL CTokenButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return CButton::OnChildNotify(message, wParam, lParam, result);
    // The menu is loaded on every click and destroyed right after tracking, so nothing is kept
    // between clicks.
    HMENU menus = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(131));
    HMENU popup = menus != nullptr ? ::GetSubMenu(menus, m_nPopup) : nullptr;
    UINT command = 0;
    if (popup != nullptr) {
        CRect r;
        GetWindowRect(&r);
        // TPM_RETURNCMD returns the picked command instead of posting it; dismissing the menu
        // gives 0, which inserts nothing.
        command = static_cast<UINT>(
            ::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, r.left, r.bottom, 0, m_hWnd, nullptr));
    }
    if (menus != nullptr) ::DestroyMenu(menus);
    if (command != 0) Insert(command);
    return TRUE;
}

void CTokenButton::Insert(UINT command) {
    if (m_pTarget == nullptr) return;
    std::string text;
    int left = 0;
    bool home = false;
    // Back-references: ID_TOKEN_GROUP_1 + 2 gives "\3", covering groups 1 to 9.
    if (command >= ID_TOKEN_GROUP_1 && command < ID_TOKEN_GROUP_1 + 9) {
        text = "\\" + std::to_string(command - ID_TOKEN_GROUP_1 + 1);
    } else {
        for (const Token& token : kTokens)
            if (token.command == command) {
                text = token.text;
                left = token.leftKeys;
                home = token.home;
            }
    }
    // An unknown command leaves the text empty, so the target is not touched.
    if (text.empty()) return;
    HWND edit = EditOf(m_pTarget);
    ::SetFocus(edit);
    // Home for "^" so it lands at the start of the text; every other token is appended at the end.
    SendKey(edit, home ? VK_HOME : VK_END);
    for (char c : text) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    for (int i = 0; i < left; ++i) SendKey(edit, VK_LEFT);
    ::SendMessageA(::GetParent(m_pTarget->m_hWnd), WM_TOKEN_INSERTED, 0, 0);
}

// ---- find ----

BOOL CScrEditFindDlg::OnInitDialog() {
    m_regExpButton.SubclassDlgItem(IDC_REGEXP_BUTTON, this);
    m_regExpButton.SetTarget(GetDlgItem(IDC_FIND_TEXT));
    auto* direction = static_cast<CComboBox*>(GetDlgItem(IDC_DIRECTION));
    // Added in the order of Direction, so each item's index equals its enum value.
    for (const char* item : {"Whole text", "Down", "Up"}) direction->AddString(item);
    direction->SetCurSel(kWholeText);
    return TRUE;
}

FindOptions CScrEditFindDlg::ReadOptions() const {
    FindOptions options;
    options.text = GetDlgItemText(IDC_FIND_TEXT).GetString();
    options.wholeWord = ::IsDlgButtonChecked(m_hWnd, IDC_WHOLE_WORD) == BST_CHECKED;
    options.matchCase = ::IsDlgButtonChecked(m_hWnd, IDC_MATCH_CASE) == BST_CHECKED;
    options.regularExpression = ::IsDlgButtonChecked(m_hWnd, IDC_REGULAR_EXPRESSION) == BST_CHECKED;
    options.up = ::SendDlgItemMessageA(m_hWnd, IDC_DIRECTION, CB_GETCURSEL, 0, 0) == kUp;
    return options;
}

void CScrEditFindDlg::HandleDirection() {
    // Only "Whole text" resets the view; it then becomes "Down", so later searches continue from
    // the found match.
    if (::SendDlgItemMessageA(m_hWnd, IDC_DIRECTION, CB_GETCURSEL, 0, 0) != kWholeText) return;
    m_pEditor->ResetView();
    ::SendDlgItemMessageA(m_hWnd, IDC_DIRECTION, CB_SETCURSEL, kDown, 0);
}

void CScrEditFindDlg::Report(const FindResult& result) {
    // An error shows its text in a message box and leaves the view unpainted.
    if (result.error) {
        const std::string caption = LoadText(IDS_REGEXP_ERROR);
        ::MessageBoxA(m_hWnd, result.errorText.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
        return;
    }
    m_pEditor->Repaint();
    m_pEditor->EnsureCaretVisible();
}

void CScrEditFindDlg::FindNext() {
    FindOptions options = ReadOptions();
    if (options.text.empty()) return;
    HandleDirection();
    // Re-read after HandleDirection, which may have changed the combo's selection.
    options.up = ::SendDlgItemMessageA(m_hWnd, IDC_DIRECTION, CB_GETCURSEL, 0, 0) == kUp;
    options.text = UnescapeFindText(options.text);
    Report(Find(m_pEditor->Model(), options));
}

BOOL CScrEditFindDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDOK: FindNext(); return TRUE;
    case IDCANCEL:
        // Hiding instead of destroying keeps the dialog and its typed text for the next opening.
        ShowWindow(SW_HIDE);
        m_pEditor->Repaint();
        return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CScrEditFindDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A token typed into either combo implies a regular expression.
    if (message == WM_TOKEN_INSERTED) {
        ::CheckDlgButton(m_hWnd, IDC_REGULAR_EXPRESSION, BST_CHECKED);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// ---- replace ----

BOOL CReplaceDlg::OnInitDialog() {
    // The base sets up the find combo and the direction list; this adds the button for the replace
    // text.
    CScrEditFindDlg::OnInitDialog();
    m_tagExpButton.SubclassDlgItem(IDC_TAGEXP_BUTTON, this);
    m_tagExpButton.SetTarget(GetDlgItem(IDC_REPLACE_TEXT));
    return TRUE;
}

BOOL CReplaceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_REPLACE: {
        FindOptions options = ReadOptions();
        if (options.text.empty()) return TRUE;
        HandleDirection();
        options.up = ::SendDlgItemMessageA(m_hWnd, IDC_DIRECTION, CB_GETCURSEL, 0, 0) == kUp;
        // Unlike FindNext, the find text goes to Replace as typed, without UnescapeFindText.
        Report(Replace(m_pEditor->Model(), options, GetDlgItemText(IDC_REPLACE_TEXT).GetString()));
        return TRUE;
    }
    case IDC_REPLACE_ALL: {
        const FindOptions options = ReadOptions();
        if (options.text.empty()) return TRUE;
        // Replace All neither consults nor changes the direction.
        Report(ReplaceAll(m_pEditor->Model(), options, GetDlgItemText(IDC_REPLACE_TEXT).GetString()));
        return TRUE;
    }
    default: return CScrEditFindDlg::OnCommand(wParam, lParam);
    }
}

}  // namespace ProgEditor
