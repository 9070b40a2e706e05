#include "MainFrame.h"

#include "EditorIds.h"
#include "ProgEditorThread.h"
#include "SmallControls.h"

#include <ole2.h>

namespace ProgEditor {

namespace {

constexpr int kCaretPane = 3;
constexpr int kPaneWidths[] = {40, 40, 260};   // "CAP", "NUM", the caret pane
constexpr int kAppIcon = 2;
// How long closing waits for a stopped program to end; one the engine
// cannot interrupt is let go (it ends with the calculator).
constexpr DWORD kStopWait = 3000;

std::string LoadText(UINT id) {
    char text[256] = {};
    ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

// The toolbar's buttons: images of the common controls and our own.
struct ButtonImage {
    UINT command;
    int image;
    bool own;
};

const ButtonImage kButtons[] = {
    {ID_EDITOR_NEW, STD_FILENEW, false},   {ID_EDITOR_OPEN, STD_FILEOPEN, false}, {ID_EDITOR_SAVE, STD_FILESAVE, false},
    {0, 0, false},
    {ID_EDITOR_UNDO, STD_UNDO, false},     {ID_EDITOR_REDO, STD_REDOW, false},    {0, 0, false},
    {ID_EDITOR_CUT, STD_CUT, false},       {ID_EDITOR_COPY, STD_COPY, false},     {ID_EDITOR_PASTE, STD_PASTE, false},
    {0, 0, false},
    {ID_EDITOR_FIND, STD_FIND, false},     {0, 0, false},
    {ID_EDITOR_TOGGLE_BOOKMARK, 0, true},  {ID_EDITOR_NEXT_BOOKMARK, 1, true},
    {ID_EDITOR_PREV_BOOKMARK, 2, true},    {ID_EDITOR_CLEAR_BOOKMARKS, 3, true},  {0, 0, false},
    {ID_EDITOR_UNINDENT, 4, true},         {ID_EDITOR_INDENT, 5, true},           {0, 0, false},
    {ID_EDITOR_RUN, 6, true},              {ID_EDITOR_STOP, 7, true},
};
constexpr int kOwnImages = 8;

}  // namespace

CMainFrame::CMainFrame() : m_view(this) {
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAppIcon));
    m_pToolBar = &m_toolBar;
    m_pStatusBar = &m_statusBar;
}

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::Create() { return LoadFrame(IDR_EDITOR_FRAME, WS_OVERLAPPEDWINDOW); }

Repository* CMainFrame::GetRepository() { return ProgramRepository(); }

bool CMainFrame::OnCreate() {
    if (!m_view.Create(this, AFX_IDW_PANE_FIRST)) return false;
    if (!m_toolBar.Create(this, WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS)) return false;
    const int standard = m_toolBar.AddBitmap(HINST_COMMCTRL, IDB_STD_SMALL_COLOR, 15);
    const int own = m_toolBar.AddBitmap(AfxGetResourceHandle(), IDB_EDITOR_TOOLBAR, kOwnImages);
    std::vector<TBBUTTON> buttons;
    for (const ButtonImage& b : kButtons) {
        TBBUTTON button = {};
        if (b.command == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            button.iBitmap = (b.own ? own : standard) + b.image;
            button.idCommand = static_cast<int>(b.command);
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(button);
    }
    m_toolBar.AddButtons(buttons.data(), static_cast<int>(buttons.size()));
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    if (!m_statusBar.Create(this, WS_VISIBLE | SBARS_SIZEGRIP)) return false;
    m_statusBar.SetPaneWidths(kPaneWidths, 3);
    UpdateIndicators();
    UpdateToolBar();   // the buttons' states from the start
    return true;
}

void CMainFrame::UpdateCaretPosition(int line, int column) {
    if (m_statusBar.m_hWnd == nullptr) return;
    char text[256];
    std::snprintf(text, sizeof text, LoadText(IDS_EDITOR_CARET).c_str(), line + 1, column + 1,
                  m_view.IsOverwrite() ? "Ovr" : "Ins", m_view.IsModified() ? "Modified" : "");
    m_statusBar.SetPaneText(kCaretPane, text);
}

void CMainFrame::UpdateIndicators() {
    if (m_statusBar.m_hWnd == nullptr) return;
    m_statusBar.SetPaneText(1, (::GetKeyState(VK_CAPITAL) & 1) ? "CAP" : "");
    m_statusBar.SetPaneText(2, (::GetKeyState(VK_NUMLOCK) & 1) ? "NUM" : "");
}

void CMainFrame::UpdateTitle() {
    // The caret pane too: the caret timer runs only while the view has the
    // focus, and a dialog may have taken it elsewhere.
    const bool lines = m_view.Model().HasLines();
    UpdateCaretPosition(lines ? m_view.Model().Caret().line : -1, lines ? m_view.Model().Caret().column : -1);
    const std::string& path = m_view.GetPath();
    SetWindowText(path.empty() ? LoadText(IDS_EDITOR_TITLE).c_str() : (path + " - Program Editor").c_str());
}

bool CMainFrame::StopProgramBeforeClose(bool ask) {
    if (!m_bRunning) return true;
    if (ask && MessageBoxOverOwner(m_hWnd, LoadText(IDS_EDITOR_STOP_AND_CLOSE).c_str(),
                                   LoadText(IDS_EDITOR_CAPTION).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Unasked, the calculator has stopped the program and waits for it itself.
    StopProgram(ask ? kStopWait : 0);
    m_bRunning = false;   // stopped, or let go
    return true;
}

bool CMainFrame::QueryClose(bool askAboutProgram) {
    if (!StopProgramBeforeClose(askAboutProgram) || !m_view.QueryClose()) return false;
    SendMessage(WM_CLOSE);
    return true;
}

void CMainFrame::Run() {
    // A new text runs once it is saved under a name, which gives its language.
    if (m_view.GetPath().empty() && m_statusBar.m_hWnd != nullptr)
        m_statusBar.SetPaneText(0, LoadText(IDS_EDITOR_NAME_TO_RUN).c_str());
    m_view.SaveText();
    UpdateTitle();
    if (!m_view.GetPath().empty() && m_statusBar.m_hWnd != nullptr) m_statusBar.SetPaneText(0, "");
    const std::string engine = m_view.GetEngineProgID();
    if (engine.empty()) return;
    std::string text;
    for (int line = 0; line < m_view.Model().Text().GetLineCount(); ++line)
        text += m_view.Model().Text().GetLine(line) + "\r\n";
    // The program runs on a thread of its own: the editor goes on answering,
    // with Run off and Stop on until the program has ended.
    m_bRunning = StartProgram(engine, text, m_hWnd, WM_EDITOR_PROGRAMENDED);
    UpdateToolBar();
}

bool CMainFrame::GetCommandState(UINT id, bool& enabled, bool& checked) {
    switch (id) {
    case ID_EDITOR_SAVE: enabled = m_view.IsModified(); return true;
    case ID_EDITOR_RUN:
        enabled = !m_bRunning && (m_view.GetPath().empty() || !m_view.GetEngineProgID().empty()) && CanRunProgram();
        return true;
    case ID_EDITOR_STOP: enabled = m_bRunning; return true;
    case ID_EDITOR_UNDO: enabled = m_view.CanUndo(); return true;
    case ID_EDITOR_REDO: enabled = m_view.CanRedo(); return true;
    case ID_EDITOR_CUT:
    case ID_EDITOR_COPY: enabled = !m_view.IsSelectionEmpty(); return true;
    case ID_EDITOR_PASTE: enabled = ::IsClipboardFormatAvailable(CF_TEXT) != 0; return true;
    case ID_EDITOR_FIND:
    case ID_EDITOR_REPLACE: enabled = !m_view.IsDialogVisible(); return true;
    case ID_EDITOR_NEXT_BOOKMARK:
    case ID_EDITOR_PREV_BOOKMARK:
    case ID_EDITOR_CLEAR_BOOKMARKS: enabled = m_view.HasBookmarks(); return true;
    case ID_EDITOR_LINE_NUMBERS: checked = m_view.LineNumbersShown(); return true;
    case ID_EDITOR_HELP: enabled = false; return true;   // there is no help for the editor
    default: return false;
    }
}

BOOL CMainFrame::OnCmdMsg(UINT id) {
    switch (id) {
    case ID_EDITOR_NEW:
        m_view.NewText();
        UpdateTitle();
        return TRUE;
    case ID_EDITOR_OPEN:
        m_view.OpenText();
        UpdateTitle();
        return TRUE;
    case ID_EDITOR_SAVE:
        m_view.SaveText();
        UpdateTitle();
        return TRUE;
    case ID_EDITOR_RUN: Run(); return TRUE;
    case ID_EDITOR_STOP:
        if (m_bRunning) StopProgram(0);
        return TRUE;
    case ID_EDITOR_EXIT: QueryClose(true); return TRUE;
    case ID_EDITOR_UNDO: m_view.Undo(); return TRUE;
    case ID_EDITOR_REDO: m_view.Redo(); return TRUE;
    case ID_EDITOR_CUT:
    case ID_CONTEXT_CUT: m_view.Cut(); return TRUE;
    case ID_EDITOR_COPY:
    case ID_CONTEXT_COPY: m_view.Copy(); return TRUE;
    case ID_EDITOR_PASTE:
    case ID_CONTEXT_PASTE: m_view.Paste(); return TRUE;
    case ID_EDITOR_SELECT_ALL:
    case ID_CONTEXT_SELECT_ALL: m_view.SelectAll(); return TRUE;
    case ID_EDITOR_FIND: m_view.ShowFindDialog(); return TRUE;
    case ID_EDITOR_REPLACE: m_view.ShowReplaceDialog(); return TRUE;
    case ID_EDITOR_INDENT: m_view.IndentSelection(true); return TRUE;
    case ID_EDITOR_UNINDENT: m_view.IndentSelection(false); return TRUE;
    case ID_EDITOR_TOGGLE_BOOKMARK: m_view.ToggleBookmark(); return TRUE;
    case ID_EDITOR_NEXT_BOOKMARK: m_view.GoToBookmark(true); return TRUE;
    case ID_EDITOR_PREV_BOOKMARK: m_view.GoToBookmark(false); return TRUE;
    case ID_EDITOR_CLEAR_BOOKMARKS: m_view.ClearBookmarks(); return TRUE;
    case ID_EDITOR_LINE_NUMBERS: m_view.ShowLineNumbers(!m_view.LineNumbersShown()); return TRUE;
    default: return CFrameWnd::OnCmdMsg(id);
    }
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (CFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
        return OnCreate() ? 0 : -1;
    case WM_SETFOCUS:
        if (m_view.m_hWnd != nullptr) m_view.SetFocus();
        return 0;
    case WM_CLOSE:
        if (StopProgramBeforeClose(true) && m_view.QueryClose()) DestroyWindow();
        return 0;
    case WM_EDITOR_PROGRAMENDED:
        m_bRunning = false;
        UpdateToolBar();
        return 0;
    case WM_EDITOR_ACTIVATE:
        ShowWindow(IsIconic() ? SW_RESTORE : SW_SHOWNORMAL);
        SetForegroundWindow();
        return 0;
    case WM_EDITOR_QUERYCLOSE:
        // The calculator has asked about its running program already. It hears
        // the answer before the window goes: under Wine the hiding waits for the
        // window manager, which the calculator need not wait for.
        if (!StopProgramBeforeClose(false) || !m_view.QueryClose()) {
            AnswerCloseRequest(false);
            return 0;
        }
        OnFrameDestroyed();   // closing: an editor opened now is a new one
        AnswerCloseRequest(true);
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        OnFrameDestroyed();     // before the window is gone: a new opening starts a new editor
        ::PostQuitMessage(0);   // ends the editor thread's loop
        return CFrameWnd::WindowProc(message, wParam, lParam);
    default: return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

void CMainFrame::PostNcDestroy() {}

}  // namespace ProgEditor
