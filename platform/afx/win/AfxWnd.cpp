// Windows: the handle map, the window procedure and message reflection.
#include "afxwin.h"

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Per thread, as windows belong to the thread that made them.
struct HandleMap {
    // Maps handles to objects owned elsewhere; temporary holds wrappers that this map owns.
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

// Thread-local objects with destructors are not safe in threads that end
// before the process (the C++ runtime may free their storage first): the
// maps are reached through plain pointers and freed by AfxTermThread.
thread_local HandleMap* t_pMap = nullptr;
// DoModal pushes onto this list so that AfxWndProc can hand an exception to the innermost modal
// dialog.
thread_local std::vector<CDialog*>* t_pModalDialogs = nullptr;

HandleMap& Map() {
    if (t_pMap == nullptr) t_pMap = new HandleMap;
    return *t_pMap;
}

// The dialogs running modally on this thread, innermost last.
std::vector<CDialog*>& ModalDialogs() {
    if (t_pModalDialogs == nullptr) t_pModalDialogs = new std::vector<CDialog*>;
    return *t_pModalDialogs;
}

// Which window a notification message comes from.
HWND NotifyingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // For menus and accelerators lParam is 0, so no child is found and nothing is reflected.
    case WM_COMMAND: return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY: return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Owner-drawn menu items have no control to reflect to.
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, static_cast<int>(item->CtlID));
    }
    case WM_CTLCOLORSTATIC: case WM_CTLCOLOREDIT: case WM_CTLCOLORBTN: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR:
        // For these, lParam is the control's handle. WM_CTLCOLORDLG names the dialog itself, which
        // WindowProc skips.
        return reinterpret_cast<HWND>(lParam);
    // lParam is null for a window's own scroll bars.
    case WM_HSCROLL: case WM_VSCROLL: return reinterpret_cast<HWND>(lParam);
    default: return nullptr;
    }
}

}  // namespace

// ---- exceptions at the window procedure's edge ------------------------------------

namespace {
// Atomic, so any thread may install or read the reporter.
std::atomic<AfxExceptionReporter> g_exceptionReporter{nullptr};
}  // namespace

void AfxSetExceptionReporter(AfxExceptionReporter reporter) { g_exceptionReporter.store(reporter); }

void AfxReportCurrentException() noexcept {
    // The installed reporter takes the exception; without one it is only written to the debugger
    // output.
    if (AfxExceptionReporter reporter = g_exceptionReporter.load()) {
        reporter(std::current_exception());
        return;
    }
    ::OutputDebugStringA("An exception reached a window procedure; no reporter is installed.\n");
}

// ---- the handle map ---------------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto found = Map().permanent.find(hWnd);
    return found == Map().permanent.end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr) return nullptr;
    // A permanent object wins over a temporary wrapper.
    if (CWnd* permanent = FromHandlePermanent(hWnd)) return permanent;
    std::unique_ptr<CWnd>& wrapper = Map().temporary[hWnd];
    if (!wrapper) {
        wrapper.reset(new CWnd);
        wrapper->m_hWnd = hWnd;
        // Flagged so that its destructor leaves the map alone. The wrapper lives until the next
        // DeleteTempMap, which the message loops call after each message.
        wrapper->m_temporary = true;
    }
    return wrapper.get();
}

void CWnd::DeleteTempMap() {
    // Handles are cleared before the wrappers are destroyed, so those destructors touch no window.
    for (auto& entry : Map().temporary) entry.second->m_hWnd = nullptr;
    Map().temporary.clear();
}

void AfxTermThreadGdi();

void AfxTermThread() {
    // Window wrappers go first, then the GDI wrappers; the maps are made again on demand if used
    // later.
    if (t_pMap != nullptr) CWnd::DeleteTempMap();
    delete t_pMap;
    t_pMap = nullptr;
    delete t_pModalDialogs;
    t_pModalDialogs = nullptr;
    AfxTermThreadGdi();
}

CWnd::~CWnd() {
    // Temporary wrappers belong to the map and are never entered as permanent.
    if (m_temporary) return;
    if (m_hWnd != nullptr) {
        // The object goes before its window: give the window its procedure back.
        if (m_pfnSuper != nullptr) UnsubclassWindow();
        Unmap();
    }
}

void CWnd::Unmap() {
    auto found = Map().permanent.find(m_hWnd);
    // Erased only when the entry points to this object, so a handle since taken by another object
    // stays mapped to that object.
    if (found != Map().permanent.end() && found->second == this) Map().permanent.erase(found);
    m_hWnd = nullptr;
}

BOOL CWnd::Attach(HWND hWnd) {
    // A handle already owned by an object is refused.
    if (hWnd == nullptr || FromHandlePermanent(hWnd) != nullptr) return FALSE;
    // Any temporary wrapper for the handle is destroyed, so pointers FromHandle gave out for it no
    // longer hold.
    Map().temporary.erase(hWnd);
    m_hWnd = hWnd;
    Map().permanent[hWnd] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) Unmap();
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd)) return FALSE;
    // The previous procedure is kept for DefWindowProc and restored by UnsubclassWindow.
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND item = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return item != nullptr && SubclassWindow(item);
}

HWND CWnd::UnsubclassWindow() {
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// ---- creation -----------------------------------------------------------------------

namespace {
thread_local CWnd* g_pCreating = nullptr;   // the object whose window CreateEx is making
HHOOK g_creationHook = nullptr;

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    // The hook sees the window before WM_NCCREATE. g_pCreating is cleared first so that windows
    // made during this creation are not taken.
    if (code == HCBT_CREATEWND && g_pCreating != nullptr) {
        CWnd* wnd = g_pCreating;
        g_pCreating = nullptr;
        wnd->SubclassWindow(reinterpret_cast<HWND>(wParam));   // before WM_NCCREATE reaches the window
    }
    return ::CallNextHookEx(g_creationHook, code, wParam, lParam);
}
}  // namespace

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* name, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param) {
    g_pCreating = this;
    // The hook covers this thread only and is removed right after the call.
    HHOOK hook = ::SetWindowsHookExA(WH_CBT, &CreationHook, nullptr, ::GetCurrentThreadId());
    g_creationHook = hook;
    // For child windows the id travels in the menu parameter; top-level windows get no menu here.
    HWND hWnd = ::CreateWindowExA(exStyle, className, name, style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                                  (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr,
                                  AfxGetInstanceHandle(), param);
    ::UnhookWindowsHookEx(hook);
    g_creationHook = nullptr;
    g_pCreating = nullptr;
    if (hWnd == nullptr) {
        // The hook may have mapped and subclassed the handle before creation failed, so that is
        // undone.
        if (m_hWnd != nullptr) Unmap();
        m_pfnSuper = nullptr;
        return FALSE;
    }
    if (m_hWnd == nullptr) SubclassWindow(hWnd);   // the hook did not run
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// ---- dispatch --------------------------------------------------------------------------

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed window gets its previous procedure (for example a control's class procedure);
    // others get the system default.
    if (m_pfnSuper != nullptr) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Replays the message being handled, as saved by AfxWndProc.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Control notifications go first to the control's own object; only if it declines does this
    // window handle them.
    if (HWND child = NotifyingChild(m_hWnd, message, wParam, lParam)) {
        CWnd* control = FromHandlePermanent(child);
        LRESULT result = 0;
        // control != this keeps a window from reflecting its own messages, such as WM_CTLCOLORDLG.
        if (control != nullptr && control != this && control->OnChildNotify(message, wParam, lParam, &result))
            return result;
    }
    // A handled command returns 0; unhandled ones reach DefWindowProc.
    if (message == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result)) return result;
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (wnd == nullptr) return ::DefWindowProcA(hWnd, message, wParam, lParam);
    // Saved and restored around the call, because handling one message may send another to the
    // same window.
    const CWnd::CurrentMessage saved = wnd->m_current;
    wnd->m_current = {message, wParam, lParam};
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        // The first exception during a modal dialog is kept and the dialog is ended with -1. Later
        // ones, or any outside a modal dialog, go to the reporter, and the message result stays 0.
        if (!ModalDialogs().empty() && !ModalDialogs().back()->m_pendingException) {
            // Kept for the modal dialog's caller: DoModal rethrows it.
            CDialog* dialog = ModalDialogs().back();
            dialog->m_pendingException = std::current_exception();
            ::EndDialog(dialog->m_hWnd, -1);
        } else {
            AfxReportCurrentException();
        }
    }
    // The object may have gone with its window (PostNcDestroy deleting it).
    if (message == WM_NCDESTROY) {
        // The earlier procedure is restored and the window unmapped before PostNcDestroy, which
        // may delete the object, so nothing touches wnd afterwards.
        WNDPROC super = wnd->m_pfnSuper;
        wnd->m_pfnSuper = nullptr;
        if (super != nullptr) ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
        wnd->Unmap();
        wnd->PostNcDestroy();
        return result;
    }
    wnd->m_current = saved;
    return result;
}

// ---- dialogs ----------------------------------------------------------------------------

INT_PTR CALLBACK CDialog::StartProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages before WM_INITDIALOG get the dialog manager's default handling.
    if (message != WM_INITDIALOG) return FALSE;
    // lParam carries the object passed to DialogBoxParamA or CreateDialogParamA.
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    // From here on the dialog's messages go through AfxWndProc, with the dialog manager's
    // procedure kept as m_pfnSuper.
    dialog->SubclassWindow(hWnd);
    BOOL focus = TRUE;
    try {
        focus = dialog->OnInitDialog();
    } catch (...) {
        if (dialog->m_modal) {
            dialog->m_pendingException = std::current_exception();
            ::EndDialog(hWnd, -1);
        } else {
            AfxReportCurrentException();
        }
    }
    // TRUE lets the dialog manager set the default focus, and an exception leaves it TRUE.
    return focus;
}

INT_PTR CDialog::DoModal() {
    m_modal = true;
    m_pendingException = nullptr;
    // Pushed before the dialog starts so that exceptions in its window procedures can find it.
    ModalDialogs().push_back(this);
    // Without a parent, the active window owns the dialog.
    HWND owner = m_pParent ? m_pParent->m_hWnd : ::GetActiveWindow();
    INT_PTR result = ::DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_templateId), owner, &StartProc,
                                       reinterpret_cast<LPARAM>(this));
    ModalDialogs().pop_back();
    m_modal = false;
    if (m_pendingException) {
        std::exception_ptr pending = m_pendingException;
        m_pendingException = nullptr;
        // The exception is rethrown only after the dialog has closed and been popped.
        std::rethrow_exception(pending);
    }
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    m_pParent = parent;
    m_modal = false;
    HWND hWnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(templateId),
                                     parent ? parent->m_hWnd : nullptr, &StartProc, reinterpret_cast<LPARAM>(this));
    // OnInitDialog has already run when CreateDialogParamA returns.
    return hWnd != nullptr;
}

void CDialog::EndDialog(int result) {
    // A modeless dialog is destroyed instead, and result goes unused.
    if (m_modal) ::EndDialog(m_hWnd, result);
    else DestroyWindow();
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Accepted from menus and accelerators (lParam 0) or from button clicks; other control
    // notifications are not treated as commands.
    if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK: OnOK(); return TRUE;
        case IDCANCEL: OnCancel(); return TRUE;
        default: break;
        }
    }
    return FALSE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return CWnd::WindowProc(message, wParam, lParam); }

// ---- texts --------------------------------------------------------------------------------

CString CWnd::GetWindowText() const {
    CString text;
    // The length excludes the terminator. The buffer passed is one larger, and the number actually
    // copied sets the final length.
    const int length = ::GetWindowTextLengthA(m_hWnd);
    char* buffer = text.GetBuffer(length);
    const int copied = ::GetWindowTextA(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer(copied < 0 ? 0 : copied);
    return text;
}

CString CWnd::GetDlgItemText(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (item == nullptr) return CString();
    // Goes through a temporary wrapper unless the item has its own object.
    return FromHandle(item)->GetWindowText();
}

void CWnd::ScreenToClient(RECT* r) const noexcept {
    // Both corners are converted, so the rectangle keeps its size.
    POINT corners[2] = {{r->left, r->top}, {r->right, r->bottom}};
    ::ScreenToClient(m_hWnd, &corners[0]);
    ::ScreenToClient(m_hWnd, &corners[1]);
    *r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

namespace {

// Clears `remove` and sets `add` in the style word at `index`; with flags,
// lets the frame follow (SetWindowPos). FALSE when nothing changed.
BOOL ModifyStyleWord(HWND window, int index, DWORD remove, DWORD add, UINT flags) {
    const DWORD style = static_cast<DWORD>(::GetWindowLongA(window, index));
    const DWORD changed = (style & ~remove) | add;
    // Example: removing WS_BORDER from a style that lacks it changes nothing, so FALSE is returned
    // and SetWindowPos is not called.
    if (changed == style) return FALSE;
    ::SetWindowLongA(window, index, static_cast<LONG>(changed));
    // Flags such as SWP_FRAMECHANGED make the frame follow the new style, while position, size, z
    // order and activation stay as they were.
    if (flags != 0) ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    return ModifyStyleWord(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    return ModifyStyleWord(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}
