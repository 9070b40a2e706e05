/*
 * A static that looks like a link and opens its target through the shell when clicked. On the
 * first mouse move it captures the mouse and takes the hover colour. While captured it watches for
 * the cursor leaving its window rectangle, then restores the link colour and releases the capture.
 */
#include "SmallControls.h"

#include <shellapi.h>

CHyperLink::CHyperLink(const char* target)
    : m_cursor(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kCursorId))), m_target(target) {
    m_textColor = kLinkColor;
    m_underline = true;
}

LRESULT CHyperLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        ::SetCursor(m_cursor != nullptr ? m_cursor : ::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    case WM_NCHITTEST: return HTCLIENT;   // statics are transparent to the mouse otherwise
    case WM_MOUSEMOVE: {
        if (!m_hover) {
            SetCapture();
            m_hover = true;
            SetTextColor(kHoverColor);
        } else {
            POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(&p);
            RECT r;
            GetWindowRect(&r);
            // The point is converted to screen coordinates because the window rectangle is in
            // screen terms.
            if (!::PtInRect(&r, p)) {
                SetTextColor(kLinkColor);
                ::ReleaseCapture();
                m_hover = false;
            }
        }
        return Default();
    }
    case WM_LBUTTONUP: {
        if (m_hover) {
            SetTextColor(kLinkColor);
            ::ReleaseCapture();
            m_hover = false;
        }
        ::ShellExecuteA(nullptr, "open", m_target.GetString(), nullptr, nullptr, SW_SHOW);
        return Default();
    }
    default: return CAdvStatic::WindowProc(message, wParam, lParam);
    }
}
