// The common base of the full and the minimal calculator window: a dialog
// without a system caption that draws its own title row, is dragged by its
// body, snaps to the screen edges, can be translucent, runs its own message
// loop and serves the commands both windows share.
#pragma once

#include "InputBox.h"
#include "LayoutManager.h"
#include "MainWindow.h"
#include "OwnerDrawButton.h"
#include "SmallControls.h"
#include "afxwin.h"
#include "resource.h"

// The always-on-top button shows whether the window is on top.
class TopmostButton : public CBmpButton {
public:
    void ShowState(bool on) {
        m_bitmapName = MAKEINTRESOURCEA(on ? kOnBitmap : kOffBitmap);
        LoadBitmap();
        Invalidate(TRUE);
    }
    static constexpr UINT kOnBitmap = 153, kOffBitmap = 154;
};

class CZELCalcDlgBase : public CDialog, public MainWindow {
public:
    CZELCalcDlgBase();
    ~CZELCalcDlgBase() override;

    // MainWindow
    bool Create() override;
    void RunLoop() override;
    HWND GetHandle() const override { return m_hWnd; }
    void PumpPending() override;
    bool IsStopRequested() override { return m_endPending; }

    virtual void RefreshValueViews() {}
    virtual UINT GetTemplateId() const = 0;

    // Ends the window; with askEditor the program editor may refuse.
    void EndMain(bool askEditor);
    // Ends the window for the other window mode, or to leave the program.
    void SwitchMode(int windowMode);
    void Leave();
    INT_PTR RunModal(CDialog& dialog);
    void ApplyTopmost();
    void FadeTo(int percent);
    void StoreRect();
    void SetInputText(const char* text);

    Display m_input;

protected:
    // The frame both windows share, then InitControls; whatever fails there is reported.
    BOOL OnInitDialog() final;
    // The window's own controls and layout.
    virtual void InitControls() = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The window's own commands (OnCommand then notes what they changed).
    virtual BOOL HandleCommand(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}       // Enter never ends a main window
    void OnCancel() override {}   // nor does Esc outside the input box

    // True while a computation runs inside this window's handlers.
    virtual bool IsBusy() const { return false; }
    // After a computation: the end asked for during it, if any. True when the window ended.
    bool FinishPendingEnd();
    // Edits that wait in the window's own views are taken before it ends, as
    // "=" takes them: false when one failed (reported), and the window stays.
    virtual bool CommitPendingEdits() { return true; }
    virtual bool HasPendingEdits() const { return false; }
    // A program started or ended (in this window, another or the editor).
    virtual void ShowProgramState(bool) {}
    // Shared key shortcuts while Ctrl is held; true when handled.
    bool OnCtrlKey(UINT key);
    void ApplyLayout();
    void ShowMainPopup(POINT screen);
    // The font dialog on a font of the settings; true after OK.
    bool RunFontDialog(int fontIndex);
    // The text height that the box showing that font has room for (0: none here).
    int TextHeightOfFont(int fontIndex) const;
    void RunUserObjectDialog(UserObjectKind kind);

    CMenuButton m_mainMenuButton;
    CBmpButton m_closeButton;
    CBmpButton m_minimizeButton;
    TopmostButton m_topmostButton;
    CToolTipCtrl m_tooltips;
    CAdvStatic m_caption;
    LayoutManager::IItem* m_pLayout = nullptr;
    int m_opacity = 0;
    DWORD m_lastActivity = 0;
    bool m_dragging = false;
    POINT m_dragStart = {0, 0};
    RECT m_dragRect = {0, 0, 0, 0};
    DWORD m_lastDragMove = 0;
    int m_screenWidth;
    int m_screenHeight;
    SIZE m_minSize = {0, 0};
    bool m_active = true;
    bool m_modalRunning = false;
    bool m_running = false;
    HICON m_icon;

    // An end asked for while a computation ran: done when it has unwound.
    bool m_endPending = false;
    bool m_endLeaves = false;
    int m_nextMode = -1;   // the window mode an end switches to (-1: none)

    void AddTooltip(UINT control, UINT stringId);

private:
    void InitFrame();
    void FilterAndDispatch(MSG& msg);
    void CancelEnd();
    // Ends the window; false when leaving was called off (the run could not be saved).
    bool DoEnd();
    bool SaveBeforeLeaving();
    void OnDragMove(POINT screen);
    // The pointer moved over the window or one of its controls.
    void NoteMouseActivity();
};
