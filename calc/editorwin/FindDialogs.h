// The editor's modeless Find and Replace dialogs and their token buttons.
#pragma once

#include "FindReplace.h"
#include "afxwin.h"

namespace ProgEditor {

class CEditWindow;

// Sent by a token button to its dialog: tick "Regular expression".
constexpr UINT WM_TOKEN_INSERTED = WM_USER + 400;

// A "<" button typing a token of a popup menu into the combo box beside it.
class CTokenButton : public CButton {
public:
    CTokenButton(int popup, bool tagged) : m_nPopup(popup), m_bTagged(tagged) {}
    void SetTarget(CWnd* target) { m_pTarget = target; }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Insert(UINT command);
    int m_nPopup;
    bool m_bTagged;
    CWnd* m_pTarget = nullptr;
};

class CRegExpButton : public CTokenButton {
public:
    CRegExpButton();
};

class CTagExpButton : public CTokenButton {
public:
    CTagExpButton();
};

class CScrEditFindDlg : public CDialog {
public:
    explicit CScrEditFindDlg(CEditWindow* editor) : m_pEditor(editor) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override { return ::IsDialogMessageA(m_hWnd, msg); }
    void OnCancel() override { ShowWindow(SW_HIDE); }

protected:
    // The options of the check boxes and the direction; the find text as typed.
    FindOptions ReadOptions() const;
    // "Whole text" searches from the start once, then goes on downwards.
    void HandleDirection();
    void Report(const FindResult& result);
    void FindNext();

    CEditWindow* m_pEditor;
    CRegExpButton m_regExpButton;
};

class CReplaceDlg : public CScrEditFindDlg {
public:
    using CScrEditFindDlg::CScrEditFindDlg;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CTagExpButton m_tagExpButton;
};

}  // namespace ProgEditor
