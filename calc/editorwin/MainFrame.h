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
constexpr UINT WM_EDITOR_PROGRAMENDED = WM_USER + 6;   // the program Run started has ended

class CEditorFrame : public CFrameWnd {};

class CMainFrame : public CEditorFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL Create();
    virtual void UpdateCaretPosition(int line, int column);
    virtual Repository* GetRepository();
    // The questions about a running program (when askAboutProgram; else it
    // is stopped) and unsaved changes, then WM_CLOSE; false when the user cancelled.
    bool QueryClose(bool askAboutProgram);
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
    // The program Run started, if it still runs: asks (when ask) whether to
    // stop it, and stops it; false when the user keeps it running.
    bool StopProgramBeforeClose(bool ask);

    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CChildView m_view;
    HICON m_hIcon;
    bool m_bRunning = false;   // a program started by Run is running (on its own thread)
};

}  // namespace ProgEditor
