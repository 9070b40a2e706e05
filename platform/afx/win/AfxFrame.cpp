// Windows: user-interface threads, frame windows, toolbars and status bars.
#include "afxwin.h"

#include <cstring>

// ---- CWinThread ----------------------------------------------------------------------

CWinThread::~CWinThread() {
    // Only the handle is closed; a thread still running keeps going.
    if (m_hThread != nullptr) ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(int priority) {
    // Created suspended so that m_hThread and m_nThreadID are stored and the priority is set
    // before Start can run and possibly delete this object.
    m_hThread = ::CreateThread(nullptr, 0, &CWinThread::Start, this, CREATE_SUSPENDED, &m_nThreadID);
    if (m_hThread == nullptr) return FALSE;
    ::SetThreadPriority(m_hThread, priority);
    ::ResumeThread(m_hThread);
    return TRUE;
}

DWORD WINAPI CWinThread::Start(void* self) {
    auto* thread = static_cast<CWinThread*>(self);
    int result = 0;
    try {
        // A thread whose InitInstance fails only runs ExitInstance. Any exception becomes exit
        // code -1 instead of ending the process.
        result = thread->InitInstance() ? thread->Run() : thread->ExitInstance();
    } catch (...) {
        result = -1;
    }
    // After an auto-delete the object is gone, so from here on only result and this thread's own
    // maps are touched.
    if (thread->m_bAutoDelete) delete thread;
    AfxTermThread();
    return static_cast<DWORD>(result);
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
    for (HWND hWnd = msg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
        if (wnd != nullptr && wnd->PreTranslateMessage(msg)) return TRUE;
    }
    return FALSE;
}

int CWinThread::Run() {
    MSG msg;
    for (;;) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) break;
        // Thread messages (no window) go to OnThreadMessage first; if it declines, they take the
        // usual route.
        if (msg.hwnd == nullptr && OnThreadMessage(&msg)) {
            // handled
        } else if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        CWnd::DeleteTempMap();
        MSG next;
        // OnIdle runs once each time the queue is found empty after a message, not repeatedly
        // while the thread stays idle.
        if (!::PeekMessageA(&next, nullptr, 0, 0, PM_NOREMOVE)) OnIdle();
    }
    m_exitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

// ---- CToolBar ---------------------------------------------------------------------------

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!CreateEx(0, TOOLBARCLASSNAMEA, nullptr, style | WS_CHILD | CCS_TOP, CRect(), parent, id)) return FALSE;
    // The toolbar must know the TBBUTTON size before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

int CToolBar::AddBitmap(HINSTANCE instance, UINT_PTR id, int count) {
    TBADDBITMAP bitmap = {instance, id};
    // Returns the index of the first new image, or -1 on failure.
    return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&bitmap)));
}

BOOL CToolBar::AddButtons(const TBBUTTON* buttons, int count) {
    const BOOL added = SendMessage(TB_ADDBUTTONSA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons)) != 0;
    // Resizes the bar to fit the buttons just added.
    SendMessage(TB_AUTOSIZE);
    return added;
}

int CToolBar::Height() const {
    // Hidden or uncreated bars count as zero height, so RecalcLayout gives their space to the
    // view.
    if (m_hWnd == nullptr || !IsWindowVisible()) return 0;
    CRect r;
    GetWindowRect(&r);
    return r.Height();
}

// ---- CStatusBar ----------------------------------------------------------------------------

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(0, STATUSCLASSNAMEA, nullptr, style | WS_CHILD, CRect(), parent, id);
}

void CStatusBar::SetPaneWidths(const int* widths, int count) {
    m_widths.assign(widths, widths + count);
    CRect client;
    GetClientRect(&client);
    std::vector<int> rights(static_cast<std::size_t>(count) + 1);
    // Right edges are laid out backwards from the client width minus a scroll bar width. Example:
    // a 500-pixel client, a 17-pixel scroll bar width and widths {100, 50} give rights {333, 433,
    // -1}, so the panes are 0–333, 333–433 and 433 to the edge.
    int right = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    for (int i = count; i >= 1; --i) {
        rights[static_cast<std::size_t>(i)] = right;
        right -= widths[i - 1];
    }
    rights[0] = right;
    rights[static_cast<std::size_t>(count)] = -1;
    // count + 1 parts are sent: pane 0 takes whatever room the given widths leave on the left.
    SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
}

CString CStatusBar::GetPaneText(int pane) const {
    char text[256] = {};
    const LRESULT length = SendMessage(SB_GETTEXTLENGTHA, pane);
    // The low word is the text length. Text that would not fit the 256-byte buffer with its
    // terminator is not fetched, leaving an empty result.
    if (LOWORD(length) < sizeof text) SendMessage(SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(text));
    return CString(text);
}

int CStatusBar::Height() const {
    if (m_hWnd == nullptr || !IsWindowVisible()) return 0;
    CRect r;
    GetWindowRect(&r);
    return r.Height();
}

// ---- CFrameWnd ---------------------------------------------------------------------------

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent) {
    m_nResourceId = resourceId;
    HINSTANCE instance = AfxGetResourceHandle();
    static const char* const kClass = "ZelFrameWnd";
    WNDCLASSA frameClass = {};
    // The class is registered once per instance. Its procedure is only DefWindowProcA because
    // CreateEx routes the window through AfxWndProc.
    if (!::GetClassInfoA(instance, kClass, &frameClass)) {
        frameClass.lpfnWndProc = ::DefWindowProcA;
        frameClass.hInstance = instance;
        frameClass.lpszClassName = kClass;
        ::RegisterClassA(&frameClass);
    }
    // The same resource id names the title string, the accelerator table and the menu.
    char title[256] = {};
    ::LoadStringA(instance, resourceId, title, sizeof title);
    m_hAccel = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(resourceId));
    // Two thirds of the work area, a little off its corner.
    RECT work = {0, 0, 800, 600};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // With a 1920 by 1040 work area the frame is 1280 by 693, placed 40 pixels in from the work
    // area's top-left corner.
    const int width = (work.right - work.left) * 2 / 3, height = (work.bottom - work.top) * 2 / 3;
    const CRect place(work.left + 40, work.top + 40, work.left + 40 + width, work.top + 40 + height);
    if (!CreateEx(0, kClass, title, style, place, parent, 0)) return FALSE;
    HMENU menu = ::LoadMenuA(instance, MAKEINTRESOURCEA(resourceId));
    // Without a menu resource the frame simply has no menu.
    if (menu != nullptr) ::SetMenu(m_hWnd, menu);
    return TRUE;
}

void CFrameWnd::RecalcLayout() {
    CRect client;
    GetClientRect(&client);
    // The toolbar claims the top, the status bar the bottom and the active view the rest. In a
    // 600-pixel-high client with a 28-pixel toolbar and a 22-pixel status bar, the view goes at y
    // 28 with height 550.
    int top = 0, bottom = client.bottom;
    if (m_pToolBar != nullptr && m_pToolBar->m_hWnd != nullptr) {
        m_pToolBar->SendMessage(TB_AUTOSIZE);
        top = m_pToolBar->Height();
    }
    if (m_pStatusBar != nullptr && m_pStatusBar->m_hWnd != nullptr) {
        // The status bar repositions itself on WM_SIZE, so it gets one before its height is read.
        m_pStatusBar->SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
        bottom -= m_pStatusBar->Height();
    }
    // When the bars are taller than the client, the view gets height 0 instead of a negative one.
    if (CWnd* view = GetActiveView(); view != nullptr && view->m_hWnd != nullptr)
        view->MoveWindow(0, top, client.Width(), bottom > top ? bottom - top : 0);
}

BOOL CFrameWnd::OnCmdMsg(UINT id) {
    switch (id) {
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR: {
        // Both commands toggle their bar's visibility and redo the layout; other ids return FALSE
        // so they travel on.
        CWnd* bar = id == ID_VIEW_TOOLBAR ? static_cast<CWnd*>(m_pToolBar) : m_pStatusBar;
        if (bar == nullptr || bar->m_hWnd == nullptr) return FALSE;
        bar->ShowWindow(bar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
        RecalcLayout();
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Notifications of the bars themselves are not commands.
    if (lParam != 0 && HIWORD(wParam) != BN_CLICKED && HIWORD(wParam) != 0) return CWnd::OnCommand(wParam, lParam);
    // Ids that GetCommandState does not know count as enabled.
    bool enabled = true, checked = false;
    if (GetCommandState(id, enabled, checked) && !enabled) return TRUE;   // a disabled command's key does nothing
    // After a toggle handled here, the toolbar's button states are refreshed.
    if (OnCmdMsg(id)) {
        UpdateToolBar();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::UpdateMenu(HMENU menu) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // GetMenuItemID gives -1 for submenu entries and 0 for separators, and both are left
        // alone.
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == static_cast<UINT>(-1) || id == 0) continue;
        bool enabled = true, checked = false;
        if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR) {
            CWnd* bar = id == ID_VIEW_TOOLBAR ? static_cast<CWnd*>(m_pToolBar) : m_pStatusBar;
            // The bar items stay enabled and are checked only while their bar exists and is
            // visible.
            checked = bar != nullptr && bar->m_hWnd != nullptr && bar->IsWindowVisible();
        } else if (!GetCommandState(id, enabled, checked)) {
            // Ids GetCommandState does not know keep whatever state the menu already has.
            continue;
        }
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
        ::CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

void CFrameWnd::UpdateToolBar() {
    if (m_pToolBar == nullptr || m_pToolBar->m_hWnd == nullptr) return;
    const int count = static_cast<int>(m_pToolBar->SendMessage(TB_BUTTONCOUNT));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        m_pToolBar->SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        // Separators carry no command. Only the enabled state is applied; checked is ignored for
        // buttons.
        if (button.fsStyle & BTNS_SEP) continue;
        bool enabled = true, checked = false;
        if (GetCommandState(static_cast<UINT>(button.idCommand), enabled, checked))
            m_pToolBar->EnableButton(static_cast<UINT>(button.idCommand), enabled);
    }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    // Only keyboard messages reach the accelerator table. A match is sent to the frame as
    // WM_COMMAND and the key is consumed.
    return m_hAccel != nullptr && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
           ::TranslateAcceleratorA(m_hWnd, m_hAccel, msg);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // Every resize redoes the layout of the bars and the view.
        RecalcLayout();
        return 0;
    case WM_INITMENUPOPUP:
        UpdateMenu(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_MENUSELECT:
        if (m_pStatusBar != nullptr && m_pStatusBar->m_hWnd != nullptr) {
            char prompt[256] = {};
            // Popup entries and the menu closing (id 0) leave prompt empty, which clears pane 0.
            if (!(HIWORD(wParam) & MF_POPUP) && LOWORD(wParam) != 0)
                ::LoadStringA(AfxGetResourceHandle(), LOWORD(wParam), prompt, sizeof prompt);
            // A command string reads "prompt\ntip", and only the part before the newline goes to
            // the status bar.
            if (char* tip = std::strchr(prompt, '\n')) *tip = '\0';
            m_pStatusBar->SetPaneText(0, prompt);
        }
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TTN_GETDISPINFOA) {
            // The tool tip is the text after "\n" of the command's string.
            auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            // The buffer must outlive this call because the tooltip reads lpszText after the
            // notification returns; thread_local keeps frames on different threads apart.
            static thread_local char text[256];
            text[0] = '\0';
            ::LoadStringA(AfxGetResourceHandle(), static_cast<UINT>(header->idFrom), text, sizeof text);
            // For toolbar tips, idFrom is the button's command id; a string with no newline is
            // shown whole.
            const char* tip = std::strchr(text, '\n');
            info->lpszText = const_cast<char*>(tip != nullptr ? tip + 1 : text);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
