// The program editor's top-level window: menu, toolbar, status bar, title
// and the command table over its text view.
#pragma once

#include "EditWindow.h"
#include "afxwin.h"

#include <string>

namespace ProgEditor {

class Repository;

// Messages of the editor thread (posted to the thread or to its frame).
constexpr UINT WM_EDITOR_ACTIVATE = WM_USER + 4;
constexpr UINT WM_EDITOR_QUERYCLOSE = WM_USER + 5;

class CEditorFrame : public CFrameWnd {};

class CMainFrame : public CEditorFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL Create();
    virtual void UpdateCaretPosition(int line, int column);
    virtual Repository* GetRepository();
    // The unsaved-changes question, then WM_CLOSE; false when the user cancelled.
    bool QueryClose();
    void UpdateTitle();
    void UpdateIndicators();
    CChildView& View() { return m_view; }

    BOOL OnCmdMsg(UINT id) override;
    bool GetCommandState(UINT id, bool& enabled, bool& checked) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    bool OnCreate();
    void Run();

    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CChildView m_view;
    HICON m_hIcon;
    bool m_bRunning = false;   // a program started by Run is running in this thread
};

}  // namespace ProgEditor
