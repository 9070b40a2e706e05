/*
 * Runs the calculator window that the full and minimal layouts share. Create builds the dialog
 * from the template the subclass names, and RunLoop then pumps messages until m_running drops.
 * PumpPending serves the queue during a computation. Every way out goes through EndMain, whether
 * Leave, SwitchMode or a posted end. A computation that is still running only marks m_endPending;
 * otherwise pending edits are committed and DoEnd stores the place and mode in g_settings and
 * destroys the window. WindowProc and HandleCommand handle dragging, fading, topmost, shortcuts
 * and menu commands, and each command is followed by NoteOptionChanges.
 */
#include "EquSolver.h"
#include "FuncGraph.h"
#include "UnitConverters.h"
#include "ZELCalcDlgBase.h"

#include "CaughtError.h"
#include "Dialogs.h"
#include "MainThread.h"
#include "MainMenu.h"
#include "Persistent.h"
#include "ProgEditorThread.h"
#include "StasheryDlg.h"
#include "ZELCalcApp.h"
#include "scripting/ProgramCommands.h"
#include "scripting/ProgramThread.h"

#include <algorithm>
#include <vector>
#include "resource.h"
#include "AppObjects.h"

namespace {

// Id of the one-second timer started in InitFrame; WM_TIMER checks it before fading the window.
const UINT_PTR kFadeTimer = 1;
// Posted to itself: an end asked for during a computation, carried out after it.
constexpr UINT kFinishEndMessage = WM_APP + 1;
// A dragged edge closer than this to a screen edge snaps onto it: a top at 10 or at -14 becomes 0,
// while a top at 15 stays where it is.
const int kSnapDistance = 15;
// Drag moves that come less than this many milliseconds after the last handled one are dropped,
// which bounds how often the window is repositioned.
const DWORD kDragInterval = 15;
// Colours of the caption text while the window is active and while it is not; WM_ACTIVATE switches
// between them.
const COLORREF kActiveCaption = RGB(0, 0, 0);
const COLORREF kInactiveCaption = 0xA0A0A0;

// What the graph and the solver are handed: this process's objects.
GraphServices GraphWindowServices() { return GraphServices{g_settings, g_dblEnvironment, CZELCalcApp::Help()}; }

// Percent opacity for a transparency mode. Opaque, automatic and any unknown mode start at 100.
int OpacityOfMode(int mode) {
    switch (mode) {
    case kTransparent25: return 25;
    case kTransparent50: return 50;
    case kTransparent75: return 75;
    default: return 100;
    }
}

// Compares the window's class name with "Button", ignoring case, so that Ctrl keys pressed while a
// button has focus can be sent back to the window.
bool IsButton(HWND window) {
    char name[16] = "";
    ::GetClassNameA(window, name, sizeof name);
    return ::lstrcmpiA(name, "Button") == 0;
}

}  // namespace

// The screen size is read only here; snapping and the off-screen recovery in InitFrame use these
// two values.
CZELCalcDlgBase::CZELCalcDlgBase()
    : m_input(g_settings),
      m_screenWidth(::GetSystemMetrics(SM_CXSCREEN)),
      m_screenHeight(::GetSystemMetrics(SM_CYSCREEN)),
      m_icon(::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDI_ZELCALC))) {}

// The layout is owned by this object. A window that DoEnd never destroyed is destroyed here.
CZELCalcDlgBase::~CZELCalcDlgBase() {
    delete m_pLayout;
    if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
}

// ---- life ---------------------------------------------------------------------------------

bool CZELCalcDlgBase::Create() {
    // m_running is set before creation and reset when creation fails, so a RunLoop after a failed
    // Create returns at once.
    m_running = true;
    if (!CDialog::Create(GetTemplateId())) {
        m_running = false;
        return false;
    }
    ShowWindow(SW_SHOW);
    return true;
}

// The character produced by Enter is dropped: Enter acts through its WM_KEYDOWN, so the character
// never reaches a control.
void CZELCalcDlgBase::FilterAndDispatch(MSG& msg) {
    if (msg.message == WM_CHAR && msg.wParam == '\r') return;
    // Tab and Shift+Tab move through the controls, as in any dialog; every
    // other key keeps the window's own handling (Enter evaluates).
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && !IsCtrlPressed() &&
        (msg.hwnd == m_hWnd || ::IsChild(m_hWnd, msg.hwnd))) {
        // From now on the focus shows, even where the mouse hid keyboard cues.
        SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        // WM_NEXTDLGCTL with lParam 0 reads wParam as a direction: 1 moves to the previous control
        // and 0 to the next.
        SendMessage(WM_NEXTDLGCTL, IsShiftPressed() ? 1 : 0, 0);
        return;
    }
    // A click leaves the focus on a button: its Ctrl shortcuts are the window's.
    if (msg.message == WM_KEYDOWN && msg.wParam != VK_CONTROL && ::GetParent(msg.hwnd) == m_hWnd &&
        IsButton(msg.hwnd) && IsCtrlPressed()) {
        // Resent to the dialog itself, where WindowProc passes Ctrl keys to OnCtrlKey.
        SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
        return;
    }
    // The keypad's buttons take the pointer's moves themselves.
    if (msg.message == WM_MOUSEMOVE && msg.hwnd != m_hWnd && ::IsChild(m_hWnd, msg.hwnd)) NoteMouseActivity();
    // The tooltip control sees the mouse only through these relayed messages.
    if (m_tooltips.m_hWnd != nullptr) m_tooltips.RelayEvent(&msg);
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

// Replaces the modal loop: it ends when DoEnd clears m_running or when WM_QUIT arrives. WM_QUIT is
// posted again so that the application's own loop also sees it.
void CZELCalcDlgBase::RunLoop() {
    MSG msg;
    while (m_running) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {   // WM_QUIT: leave it for the application's drain
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            g_exitRequested = true;
            m_running = false;
            break;
        }
        FilterAndDispatch(msg);
        // Frees the temporary CWnd wrappers made by FromHandle during dispatch, since this loop
        // has no MFC idle pass to do it.
        CWnd::DeleteTempMap();
    }
}

// Serves queued messages without waiting. A WM_QUIT here cannot end the window at once, so it
// becomes a pending end that leaves; IsStopRequested reports that end and FinishPendingEnd carries
// it out.
void CZELCalcDlgBase::PumpPending() {
    MSG msg;
    while (m_running && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_endPending = true;
            m_endLeaves = true;
            break;
        }
        FilterAndDispatch(msg);
    }
}

// The order is editor, then computation, then uncommitted edits, then DoEnd; any of the first
// three can stop the end.
void CZELCalcDlgBase::EndMain(bool askEditor) {
    // The program editor may keep unsaved changes: it answers first.
    if (askEditor && !ProgEditor::QueryCloseEditor()) return;
    if (IsBusy()) {
        // Stop the computation first; it ends the window once it has unwound.
        m_endPending = true;
        return;
    }
    if (!CommitPendingEdits()) {
        if (m_running) CancelEnd();   // the failure is shown; the edit can be corrected
        return;
    }
    DoEnd();
}

// Asking for the mode already shown does nothing. Otherwise the mode waits in m_nextMode until
// DoEnd writes it to g_settings.
void CZELCalcDlgBase::SwitchMode(int windowMode) {
    if (g_settings.m_windowMode == windowMode) return;
    m_nextMode = windowMode;
    EndMain(false);
}

// Clears both the exit request and the pending mode, so a later plain end neither quits nor
// switches.
void CZELCalcDlgBase::CancelEnd() {
    m_endLeaves = false;
    m_nextMode = -1;
}

// Returns true when the window is ended or was already ended, and false when the save before
// leaving is refused.
bool CZELCalcDlgBase::DoEnd() {
    if (!m_running) return true;
    if (m_endLeaves && !SaveBeforeLeaving()) {
        CancelEnd();   // the user stays with the run that is not saved
        return false;
    }
    // Clearing m_running first lets RunLoop return after the current message.
    m_running = false;
    KillTimer(kFadeTimer);
    StoreRect();
    if (m_nextMode >= 0) g_settings.m_windowMode = m_nextMode;
    g_settings.NoteOptionChanges();   // the mode, and the window's place
    if (m_endLeaves) g_exitRequested = true;
    ::DestroyWindow(m_hWnd);
    return true;
}

// The window's place is stored before the save of the run is offered.
bool CZELCalcDlgBase::SaveBeforeLeaving() {
    StoreRect();
    return SaveRunBeforeLeaving(m_hWnd);
}

void CZELCalcDlgBase::Leave() {
    // A running program is stopped first, when the user agrees. Its end is
    // awaited while the editor closes and this window hides, not after them:
    // under Wine each window's hiding waits for the window manager (up to
    // two seconds where there is none), one after the other they doubled
    // the wait the user sees.
    if (!MayLeaveDuringProgram(this)) return;
    // A refused close keeps the program running: no exit may stay pending
    // for a later mode switch to carry out.
    const bool editorClosed = ProgEditor::QueryCloseEditor();
    // ShowWindow returns the previous visibility, so hidden is true only when a visible window was
    // hidden while a program ran and the editor had closed.
    const bool hidden = editorClosed && IsProgramRunning() && IsWindowVisible() && ShowWindow(SW_HIDE);
    WaitForStoppedProgram();
    if (!editorClosed) return;
    m_endLeaves = true;
    EndMain(false);
    // The window comes back only when the end did not happen and none is pending.
    if (hidden && m_running && !m_endPending) ShowWindow(SW_SHOW);   // it stays (a failed save, a kept edit)
}

// Returns true only when the window was ended now. With edits pending, the end is posted so that
// EndMain commits them from the message loop.
bool CZELCalcDlgBase::FinishPendingEnd() {
    if (!m_endPending) return false;
    m_endPending = false;
    if (HasPendingEdits()) {
        // They are taken, and the window ended, once the computation has unwound.
        PostMessage(kFinishEndMessage);
        return false;
    }
    return DoEnd();
}

// While a dialog runs, m_modalRunning stops the timer from fading the window. The destructor
// resets it and restarts the idle clock even when DoModal throws.
INT_PTR CZELCalcDlgBase::RunModal(CDialog& dialog) {
    struct ModalMark {
        CZELCalcDlgBase& window;
        explicit ModalMark(CZELCalcDlgBase& w) : window(w) { window.m_modalRunning = true; }
        ~ModalMark() {
            window.m_lastActivity = ::GetTickCount();
            window.m_modalRunning = false;
        }
    } mark(*this);
    return dialog.DoModal();
}

// ---- look --------------------------------------------------------------------------------

void CZELCalcDlgBase::ApplyTopmost() {
    // Wine moves a window's owned popups (the tooltips, themselves topmost)
    // ahead of it and then puts the window after them, outside the topmost
    // band: they are let go of their owner for the move.
    struct Owned {
        // Gathers this thread's windows owned by the dialog; when topmost is off the list stays
        // empty and nothing is detached.
        HWND owner;
        std::vector<HWND> popups;
    } owned{m_hWnd, {}};
    if (g_settings.m_topmost) {
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM list) -> BOOL {
                auto* found = reinterpret_cast<Owned*>(list);
                if (::GetWindow(window, GW_OWNER) == found->owner) found->popups.push_back(window);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&owned));
    }
    // The popups are detached before the z-order change and given back to their owner right after
    // it.
    for (HWND popup : owned.popups) ::SetWindowLongPtrA(popup, GWLP_HWNDPARENT, 0);
    ::SetWindowPos(m_hWnd, g_settings.m_topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (HWND popup : owned.popups) ::SetWindowLongPtrA(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hWnd));
    if (m_topmostButton.m_hWnd != nullptr) m_topmostButton.ShowState(g_settings.m_topmost);
}

// Any pointer movement restarts the idle clock and, in automatic mode, brings the window fully
// back.
void CZELCalcDlgBase::NoteMouseActivity() {
    m_lastActivity = ::GetTickCount();
    if (g_settings.m_transparencyMode == kAutoTransparent) FadeTo(100);
}

// Walks one percent at a time and applies each step. From 100 to 25 that is 76 calls, ending at
// alpha 25 * 255 / 100 = 63.
void CZELCalcDlgBase::FadeTo(int percent) {
    if (percent == m_opacity) return;
    const int step = percent > m_opacity ? 1 : -1;
    for (int p = m_opacity;; p += step) {
        ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(p * 255 / 100), LWA_ALPHA);
        if (p == percent) break;
    }
    m_opacity = percent;
}

// A minimized window's rectangle is not stored. The minimal window keeps the full window's stored
// size and moves only its corner: stored (100,100,500,400) with the minimal window at (20,30)
// becomes (20,30,420,330).
void CZELCalcDlgBase::StoreRect() {
    if (m_hWnd == nullptr || IsIconic()) return;
    RECT r;
    GetWindowRect(&r);
    if (!IsMinimal()) {
        g_settings.m_windowRect = r;
        return;
    }
    RECT& stored = g_settings.m_windowRect;
    const LONG width = stored.right - stored.left, height = stored.bottom - stored.top;
    stored.left = r.left;
    stored.top = r.top;
    stored.right = r.left + width;
    stored.bottom = r.top + height;
}

// m_changed is marked the same way as for typed text, so the input counts as edited; the caret
// goes to the end.
void CZELCalcDlgBase::SetInputText(const char* text) {
    m_input.m_changed = true;
    m_input.SetWindowText(text);
    m_input.CaretToEnd();
}

void CZELCalcDlgBase::AddTooltip(UINT control, UINT stringId) {
    if (HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(control))) {
        // The strings live for the rest of the process, because the tooltip control keeps pointers
        // to their text.
        static std::vector<CString>* texts = new std::vector<CString>;   // tooltips keep pointers
        texts->push_back(LoadProgramString(stringId));
        m_tooltips.AddTool(CWnd::FromHandle(item), texts->back().GetString());
    }
}

// Redrawing is switched off while the layout moves every child, then the whole window and its
// children are drawn once.
void CZELCalcDlgBase::ApplyLayout() {
    if (m_pLayout == nullptr) return;
    RECT client;
    GetClientRect(&client);
    ::SendMessageA(m_hWnd, WM_SETREDRAW, FALSE, 0);
    m_pLayout->SetRect(client);
    ::SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// A failure while building controls is reported and the window still opens. Returning FALSE tells
// the dialog manager that focus is already set.
BOOL CZELCalcDlgBase::OnInitDialog() {
    try {
        InitFrame();
        InitControls();
    } catch (...) {
        CaughtError().Report();
    }
    ::SetFocus(m_input.m_hWnd);
    return FALSE;   // the focus is set
}

// The template's own size becomes the smallest size the window may take.
void CZELCalcDlgBase::InitFrame() {
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    m_mainMenuButton.SubclassDlgItem(IDC_MAIN_MENU, this, g_mainMenu.GetSubMenu(CMainMenu::kMainPopup), false, 0);
    m_closeButton.SubclassDlgItem(IDC_CLOSE, kBitmapCentre, IDB_CLOSE, this);
    m_minimizeButton.SubclassDlgItem(IDC_MINIMIZE, kBitmapCentre, IDB_MINIMIZE, this);
    m_topmostButton.SubclassDlgItem(IDC_TOPMOST, kBitmapCentre, g_settings.m_topmost ? IDB_TOPMOST_ON : IDB_TOPMOST_OFF,
                                    this);
    m_caption.SubclassDlgItem(IDC_CAPTION, this);
    m_caption.SetBold(true);
    SetWindowText("ZEL Calculator");

    RECT r;
    GetWindowRect(&r);
    m_minSize = SIZE{r.right - r.left, r.bottom - r.top};
    const RECT& stored = g_settings.m_windowRect;
    // A stored rectangle is used only when settings were loaded and it is not empty. The minimal
    // window keeps the template height, and each side grows to the minimum size: (0,0,200,100)
    // with a minimum of 300 by 400 becomes (0,0,300,400).
    if (g_settings.m_loaded && (stored.right != 0 || stored.bottom != 0)) {
        RECT target = stored;
        if (IsMinimal()) {
            target.bottom = target.top + m_minSize.cy;
        }
        target.right = std::max(target.right, target.left + m_minSize.cx);
        target.bottom = std::max(target.bottom, target.top + m_minSize.cy);
        // A rectangle off every screen (another monitor set-up) comes back onto the primary one.
        if (::MonitorFromRect(&target, MONITOR_DEFAULTTONULL) == nullptr) {
            const LONG width = target.right - target.left, height = target.bottom - target.top;
            target = RECT{0, 0, std::min<LONG>(width, m_screenWidth), std::min<LONG>(height, m_screenHeight)};
            target.right = std::max(target.right, m_minSize.cx);
            target.bottom = std::max(target.bottom, m_minSize.cy);
        }
        MoveWindow(&target, TRUE);
    }

    // SetLayeredWindowAttributes acts only on a window with this style.
    ModifyStyleEx(0, WS_EX_LAYERED);
    m_opacity = OpacityOfMode(g_settings.m_transparencyMode);
    ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(m_opacity * 255 / 100), LWA_ALPHA);

    ApplyTopmost();
    m_tooltips.Create(this);
    m_tooltips.Activate(TRUE);
    // Each tick lets WindowProc check for idleness and fade in automatic mode.
    SetTimer(kFadeTimer, 1000);
    m_lastActivity = ::GetTickCount();
    // Paired with ClearMainThreadWindow on WM_DESTROY.
    SetMainThreadWindow(m_hWnd);
}

// ---- mouse, keys, timer ----------------------------------------------------------------------

void CZELCalcDlgBase::OnDragMove(POINT screen) {
    // Unsigned subtraction keeps the interval right when the tick count wraps.
    const DWORD now = ::GetTickCount();
    if (now - m_lastDragMove < kDragInterval) return;
    m_lastDragMove = now;
    RECT r = m_dragRect;
    ::OffsetRect(&r, screen.x - m_dragStart.x, screen.y - m_dragStart.y);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // Each axis snaps one edge, preferring top or left. With a screen height of 1080, a height of
    // 400 and a bottom at 1070, top becomes 680.
    if (r.top < kSnapDistance && r.top > -kSnapDistance) r.top = 0;
    else if (r.bottom > m_screenHeight - kSnapDistance && r.bottom < m_screenHeight + kSnapDistance) r.top = m_screenHeight - height;
    if (r.left < kSnapDistance && r.left > -kSnapDistance) r.left = 0;
    else if (r.right > m_screenWidth - kSnapDistance && r.right < m_screenWidth + kSnapDistance) r.left = m_screenWidth - width;
    ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow();
}

// Opens the same main popup that the menu button shows, at the point that was clicked.
void CZELCalcDlgBase::ShowMainPopup(POINT screen) {
    CMenu* popup = g_mainMenu.GetSubMenu(CMainMenu::kMainPopup);
    if (popup != nullptr) ::TrackPopupMenu(popup->m_hMenu, TPM_VERTICAL, screen.x, screen.y, 0, m_hWnd, nullptr);
}

// Only these Ctrl letters are taken here; any other key returns false and its WM_KEYDOWN goes on
// to the dialog.
bool CZELCalcDlgBase::OnCtrlKey(UINT key) {
    switch (key) {
    case 'D': SendMessage(WM_COMMAND, ID_DIGIT_GROUPING); return true;
    case 'E': SendMessage(WM_COMMAND, ID_SOLVER); return true;
    case 'G': SendMessage(WM_COMMAND, ID_GRAPH); return true;
    case 'T': SendMessage(WM_COMMAND, ID_TOPMOST); return true;
    default: return false;
    }
}

// Pressing on the window's own surface, not on a child control, starts a drag: the start point and
// rectangle are kept, and mouse capture follows the pointer outside the window.
LRESULT CZELCalcDlgBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        // The casts to short keep negative coordinates on monitors left of or above the primary
        // one.
        POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(&p);
        m_dragStart = p;
        GetWindowRect(&m_dragRect);
        SetCapture();
        m_dragging = true;
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (m_dragging) {
            POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(&p);
            OnDragMove(p);
        }
        NoteMouseActivity();
        return 0;
    }
    case WM_LBUTTONUP:
        if (m_dragging) {
            ::ReleaseCapture();
            m_dragging = false;
            StoreRect();
            g_settings.NoteOptionChanges();   // the new place, kept by the background save
        }
        return 0;
    case WM_RBUTTONUP: {
        POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(&p);
        ShowMainPopup(p);
        return 0;
    }
    // The window fades only in automatic mode, while inactive, with no dialog open, and after the
    // configured delay in milliseconds without activity.
    case WM_TIMER:
        if (wParam == kFadeTimer && g_settings.m_transparencyMode == kAutoTransparent && !m_active && !m_modalRunning &&
            ::GetTickCount() - m_lastActivity > static_cast<DWORD>(g_settings.m_inactivityDelay))
            FadeTo(g_settings.m_automaticLevel);
        return 0;
    case WM_ACTIVATE:
        m_lastActivity = ::GetTickCount();
        // Activation brings the window fully back and sends focus to the input box; minimized,
        // focus is left alone.
        if (LOWORD(wParam) != WA_INACTIVE) {
            if (g_settings.m_transparencyMode == kAutoTransparent) FadeTo(100);
            m_active = true;
            if (m_input.m_hWnd != nullptr && !IsIconic()) ::SetFocus(m_input.m_hWnd);
            m_caption.SetTextColor(kActiveCaption);
        } else {
            m_active = false;
            m_caption.SetTextColor(kInactiveCaption);
        }
        return 0;
    case WM_SETFOCUS:
        if (m_input.m_hWnd != nullptr) ::SetFocus(m_input.m_hWnd);
        return 0;
    // Menu check marks are read from the settings each time a popup opens.
    case WM_INITMENUPOPUP: UpdateMainMenuStates(g_settings, reinterpret_cast<HMENU>(wParam), IsMinimal()); return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // The minimal window's maximum height is pinned to the template height, so it can grow
        // only in width.
        if (m_minSize.cx > 0) {
            info->ptMinTrackSize.x = m_minSize.cx;
            info->ptMinTrackSize.y = m_minSize.cy;
            if (IsMinimal()) info->ptMaxTrackSize.y = m_minSize.cy;
        }
        return 0;
    }
    case WM_SIZE:
        // While minimized there is no client area to lay out.
        if (wParam != SIZE_MINIMIZED) ApplyLayout();
        return 0;
    case WM_PAINT:
        if (IsIconic()) {
            CPaintDC dc(this);
            RECT client;
            GetClientRect(&client);
            ::DrawIcon(dc.m_hDC, (client.right - 32 + 1) / 2, (client.bottom - 32 + 1) / 2, m_icon);
            return 0;
        }
        break;
    case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(m_icon);
    case WM_KEYDOWN:
        if (IsCtrlPressed() && OnCtrlKey(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_CLOSE:
    case WM_CALC_EXIT: Leave(); return 0;
    // The posted end from FinishPendingEnd, run once the computation has unwound.
    case kFinishEndMessage: EndMain(false); return 0;
    case WM_CALC_MAINTHREADCALL: return RunMainThreadCall(lParam);
    case ProgramThread::WM_CALC_PROGRAMSTATE: ShowProgramState(IsProgramRunning()); return 0;
    case WM_DESTROY: ClearMainThreadWindow(m_hWnd); break;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system and are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            Leave();
            return 0;
        }
        break;
    default: break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// ---- commands -------------------------------------------------------------------------------

int CZELCalcDlgBase::TextHeightOfFont(int fontIndex) const {
    // Client height of the box that shows this font, for the font dialog; a font with no box here,
    // or a box not found, gives 0.
    UINT control = 0;
    switch (fontIndex) {
    case kFontDisplay:
    case kFontMinDisplay: control = IDC_INPUT; break;
    case kFontResult: control = IDC_RESULT; break;
    case kFontRegister: control = IDC_REGISTER_VIEW; break;
    case kFontTape: control = IDC_TAPE; break;
    case kFontButtons: control = IDC_DIGIT0; break;
    default: return 0;   // the graph's labels: no box here
    }
    HWND box = ::GetDlgItem(m_hWnd, static_cast<int>(control));
    RECT client;
    if (box == nullptr || !::GetClientRect(box, &client)) return 0;
    return client.bottom - client.top;
}

bool CZELCalcDlgBase::RunFontDialog(int fontIndex) {
    // The dialog gets the settings' font entry itself; only the input box's font is applied again
    // on OK.
    FontDlg dialog(&g_settings.m_fonts[fontIndex], this, TextHeightOfFont(fontIndex));
    if (RunModal(dialog) != IDOK) return false;
    if (fontIndex == kFontDisplay || fontIndex == kFontMinDisplay) m_input.ReapplyFont();
    return true;
}

void CZELCalcDlgBase::RunUserObjectDialog(UserObjectKind kind) {
    if (g_mainMenu.IsCustomizing()) return;   // never a second dialog on the same live trees
    CStasheryDlg dialog(kind, this);
    RunModal(dialog);
}

// NoteOptionChanges runs after every command, whatever it did.
BOOL CZELCalcDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = HandleCommand(wParam, lParam);
    // An option, a font, the graph's settings: kept by the background save
    // like values and tape lines (nothing is written when none changed).
    g_settings.NoteOptionChanges();
    return handled;
}

BOOL CZELCalcDlgBase::HandleCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Each change of the input box marks it edited.
    if (id == IDC_INPUT) {
        if (HIWORD(wParam) == EN_CHANGE) m_input.m_changed = true;
        return TRUE;
    }
    // Program menu ids form one range; a program never starts while a computation runs.
    if (id >= ID_FIRST_PROGRAM && id <= ID_LAST_PROGRAM) {
        if (IsBusy()) return TRUE;   // not beside a computation
        RunProgramCommand(id);
        ShowProgramState(IsProgramRunning());   // at once: the program's end comes as a message after it
        return TRUE;
    }
    switch (id) {
    case IDC_CLOSE:
    case ID_APP_EXIT_CMD: Leave(); return TRUE;
    case ID_VIEW_FULL: SwitchMode(kWindowFull); return TRUE;
    case ID_VIEW_MINIMAL: SwitchMode(kWindowMinimal); return TRUE;
    // Each transparency mode is saved and applied at once; automatic starts opaque and the timer
    // lowers it later.
    case ID_TRANSPARENCY_OPAQUE: g_settings.m_transparencyMode = kOpaque; FadeTo(100); return TRUE;
    case ID_TRANSPARENCY_AUTO: g_settings.m_transparencyMode = kAutoTransparent; FadeTo(100); return TRUE;
    case ID_TRANSPARENCY_25: g_settings.m_transparencyMode = kTransparent25; FadeTo(25); return TRUE;
    case ID_TRANSPARENCY_50: g_settings.m_transparencyMode = kTransparent50; FadeTo(50); return TRUE;
    case ID_TRANSPARENCY_75: g_settings.m_transparencyMode = kTransparent75; FadeTo(75); return TRUE;
    case ID_TOPMOST:
    case IDC_TOPMOST:
        // The menu item and the caption button both toggle the same setting.
        g_settings.m_topmost = !g_settings.m_topmost;
        ApplyTopmost();
        return TRUE;
    case IDC_MINIMIZE: ShowWindow(SW_MINIMIZE); return TRUE;
    case ID_RADIANS:
    case ID_DEGREES:
    case ID_GRADS:
        // Radians, degrees, else grads; focus then returns to the input box.
        g_settings.m_angleUnit = id == ID_RADIANS ? kAngleRadians : id == ID_DEGREES ? kAngleDegrees : kAngleGrads;
        ::SetFocus(m_input.m_hWnd);
        return TRUE;
    case ID_SINGLE_INSTANCE: g_settings.m_singleInstance = !g_settings.m_singleInstance; return TRUE;
    case ID_NUMLOCK: g_settings.m_numLockAtStartup = !g_settings.m_numLockAtStartup; return TRUE;
    case ID_KEEP_TAPE: g_settings.m_keepTape = !g_settings.m_keepTape; return TRUE;
    case ID_DIGIT_GROUPING:
        g_settings.m_digitGrouping = !g_settings.m_digitGrouping;
        RefreshValueViews();
        return TRUE;
    case ID_INPUT_CLEAR: g_settings.m_inputBoxMode = kInputClear; return TRUE;
    case ID_INPUT_LEAVE: g_settings.m_inputBoxMode = kInputLeave; return TRUE;
    case ID_INPUT_RESULT: g_settings.m_inputBoxMode = kInputPutResult; return TRUE;
    case ID_FONT_INPUT: RunFontDialog(IsMinimal() ? kFontMinDisplay : kFontDisplay); return TRUE;
    case ID_FONT_GRAPH: RunFontDialog(kFontGraph); return TRUE;
    case ID_CUSTOMIZE_CONSTANTS: RunUserObjectDialog(kUserConstants); return TRUE;
    case ID_CUSTOMIZE_FUNCTIONS: RunUserObjectDialog(kUserFunctions); return TRUE;
    case ID_ABOUT: {
        CAboutDlg about(this);
        RunModal(about);
        return TRUE;
    }
    case ID_HELP_CMD: CZELCalcApp::Help().Show(nullptr, m_hWnd); return TRUE;
    case ID_DELETE_PROGRAM: DeleteProgramCommand(this); return TRUE;
    case ID_GRAPH: {
        CFuncGraph graph(GraphWindowServices(), this);
        RunModal(graph);
        return TRUE;
    }
    case ID_SOLVER: {
        VisualEquSolver solver(GraphWindowServices(), this);
        RunModal(solver);
        return TRUE;
    }
    case ID_EDITOR: ProgEditor::OpenEditor(); return TRUE;
    case ID_CONVERT_LENGTH:
    case ID_CONVERT_VOLUME:
    case ID_CONVERT_WEIGHT:
    case ID_CONVERT_AREA:
    case ID_CONVERT_VELOCITY:
    case ID_CONVERT_TEMPERATURE:
    case ID_CONVERT_DATA:
        // A converter is shown only when MakeConverter gives one for this id.
        if (std::unique_ptr<UnitConverter> converter = MakeConverter(id, g_settings, this)) RunModal(*converter);
        return TRUE;
    // Ids not listed here go to the dialog's default command handling.
    default: return CDialog::OnCommand(wParam, lParam);
    }
}
