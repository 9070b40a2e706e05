/*
 * Helpers for key state, for writing text to and reading it from the clipboard with error
 * reporting, and for a message box that centres itself over its owner. CopyToClipboard takes its
 * clipboard calls as a parameter so they can be swapped; the one-argument form passes the system
 * ones. MessageBoxOverOwner sets a per-thread hook that positions the box when it activates and
 * then removes itself.
 */
#include "SmallControls.h"

#include "ControlsResource.h"
#include "Errors.h"

#include <algorithm>
#include <cstring>

// The high bit of GetKeyState is set when the key is down as of the message being handled.
bool IsCtrlPressed() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }
bool IsShiftPressed() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }
bool IsLButtonPressed() { return (::GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

BOOL CopyToClipboard(const CString& text) {
    static const ClipboardCalls system = {::OpenClipboard, ::EmptyClipboard, ::SetClipboardData, ::CloseClipboard};
    return CopyToClipboard(text, system);
}

BOOL CopyToClipboard(const CString& text, const ClipboardCalls& calls) {
    if (!calls.open(nullptr)) return FALSE;
    bool handedOver = false;
    if (calls.empty()) {
        // The size counts the terminating nul, so an empty string still copies one byte.
        const SIZE_T size = static_cast<SIZE_T>(text.GetLength()) + 1;
        if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size)) {
            if (char* copy = static_cast<char*>(::GlobalLock(block))) {
                std::memcpy(copy, text.GetString(), size);
                ::GlobalUnlock(block);
                handedOver = calls.set(CF_TEXT, block) != nullptr;
            }
            if (!handedOver) ::GlobalFree(block);   // the clipboard owns it only once taken
        }
    }
    // The clipboard is closed even when the copy failed, and success needs both the hand-over and
    // the close.
    const bool closed = calls.close() != FALSE;
    return handedOver && closed;
}

void PutOnClipboard(const CString& text) {
    if (!CopyToClipboard(text)) throw Error(IDS_CLIPBOARD_UNAVAILABLE, static_cast<const char*>(nullptr));
}

bool CopyToClipboardOrReport(const CString& text) {
    if (CopyToClipboard(text)) return true;
    Error::Report(IDS_CLIPBOARD_UNAVAILABLE);
    return false;
}

bool ReadClipboardTextOrReport(HWND owner, std::string& text) {
    text.clear();
    if (!::OpenClipboard(owner)) {
        // Over the window the user pasted into, not wherever the focus is.
        const HWND top = owner != nullptr ? ::GetAncestor(owner, GA_ROOT) : nullptr;
        const CStringA message = ZelMsg::ReportText(ZelThisModule(), MAKEINTRESOURCEA(IDS_CLIPBOARD_PASTE_UNAVAILABLE));
        MessageBoxOverOwner(top, message.GetString(), ZelMsg::ReportCaption(ZEL_MB_ICONERROR), MB_OK | MB_ICONERROR);
        return false;
    }
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(::GlobalLock(data))) {
            // Bounding the length by the block size keeps the read inside the block if the data
            // has no terminating nul; with no CF_TEXT data the text stays empty and the result is
            // still true.
            text.assign(chars, ::strnlen(chars, ::GlobalSize(data)));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return true;
}

namespace {

// The box being shown by MessageBoxOverOwner on this thread.
thread_local HHOOK t_boxHook = nullptr;
thread_local HWND t_boxOwner = nullptr;

LRESULT CALLBACK CentreOverOwner(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = t_boxHook;
    if (code == HCBT_ACTIVATE && hook != nullptr) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        // The hook removes itself on the first activation after it was set, so later activations
        // on this thread pass through untouched.
        t_boxHook = nullptr;
        ::UnhookWindowsHookEx(hook);
        RECT ownerRect, boxRect;
        MONITORINFO monitor = {sizeof monitor};
        if (::GetWindowRect(t_boxOwner, &ownerRect) && ::GetWindowRect(box, &boxRect) &&
            ::GetMonitorInfoA(::MonitorFromWindow(t_boxOwner, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT& work = monitor.rcWork;
            const int width = boxRect.right - boxRect.left, height = boxRect.bottom - boxRect.top;
            // The box is centred on the owner, then clamped into the monitor's work area, e.g.
            // owner 100..500 and box width 200 give x 200; with work.right 1920, x never exceeds
            // 1720.
            int x = (ownerRect.left + ownerRect.right - width) / 2, y = (ownerRect.top + ownerRect.bottom - height) / 2;
            x = std::max<int>(work.left, std::min<int>(x, work.right - width));
            y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
            ::SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Returning 0 lets the activation go ahead.
        return 0;
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

int MessageBoxOverOwner(HWND owner, const char* text, const char* caption, UINT type) {
    // The hook is set only for a visible, unminimised owner and when no box hook is pending on
    // this thread; otherwise the box keeps its default placement.
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner) && t_boxHook == nullptr) {
        t_boxOwner = owner;
        t_boxHook = ::SetWindowsHookExA(WH_CBT, CentreOverOwner, nullptr, ::GetCurrentThreadId());
    }
    const int answer = ::MessageBoxA(owner, text, caption, type);
    if (t_boxHook != nullptr) {   // the box never activated
        ::UnhookWindowsHookEx(t_boxHook);
        t_boxHook = nullptr;
    }
    return answer;
}
