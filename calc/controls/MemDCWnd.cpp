/*
 * Keeps a window's picture in an off-screen bitmap at least as large as the client area and paints
 * by copying from it. WM_SIZE sizes the buffer through OnSize before default handling; WM_PAINT
 * copies only the invalid part, then DrawOverlay draws on the screen DC, so overlays never enter
 * the buffer.
 */
#include "SmallControls.h"

void CMemDCWnd::OnSize(int width, int height) {
    if (width == 0) return;
    if (m_bitmap.m_hObject == nullptr) {
        m_bufferWidth = width + kBufferSlack;
        m_bufferHeight = height + kBufferSlack;
    } else {
        // The buffer only grows: a window that stays within it keeps it, and a dimension that
        // outgrows it jumps to the new size plus kBufferSlack.
        if (m_bufferWidth >= width && m_bufferHeight >= height) return;
        if (m_bufferWidth < width) m_bufferWidth = width + kBufferSlack;
        if (m_bufferHeight < height) m_bufferHeight = height + kBufferSlack;
        m_memDC.DeleteDC();
        m_bitmap.DeleteObject();
    }
    CClientDC windowDC(this);
    m_memDC.CreateCompatibleDC(&windowDC);
    m_bitmap.CreateCompatibleBitmap(&windowDC, m_bufferWidth, m_bufferHeight);
    m_memDC.SelectObject(m_bitmap.m_hObject);
    m_memDC.PatBlt(0, 0, m_bufferWidth, m_bufferHeight, PATCOPY);
}

LRESULT CMemDCWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: OnSize(LOWORD(lParam), HIWORD(lParam)); return Default();
    case WM_PAINT: {
        CPaintDC dc(this);
        RECT clip;
        if (dc.GetClipBox(&clip) != NULLREGION && m_memDC.m_hDC != nullptr)
            dc.BitBlt(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, &m_memDC, clip.left, clip.top,
                      SRCCOPY);
        DrawOverlay(&dc);
        return 0;
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CMemDCWnd::SetScrollRange(int bar, int min, int max, int page) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = min;
    info.nMax = max;
    info.nPage = static_cast<UINT>(page);
    ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
}
