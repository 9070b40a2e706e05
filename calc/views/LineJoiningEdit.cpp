/*
 * A single-line, writable edit handles WM_PASTE itself: clipboard text with line breaks replaces
 * the selection, joined into one line. Other pastes and messages go to CEdit.
 */
#include "LineJoiningEdit.h"

#include "PastedText.h"
#include "SmallControls.h"

std::string LineJoiningEdit::Fitted(const std::string& text) const {
    return (GetStyle() & ES_MULTILINE) != 0 ? text : JoinLines(text);
}

LRESULT LineJoiningEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PASTE && (GetStyle() & (ES_MULTILINE | ES_READONLY)) == 0) {
        std::string text;
        // Reported, not thrown: a throw would end a modal dialog.
        if (!ReadClipboardTextOrReport(m_hWnd, text)) return 0;
        if (HasLineBreak(text)) {
            ReplaceSel(JoinLines(text).c_str(), TRUE);
            return 0;
        }
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
