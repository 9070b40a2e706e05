#include "LineJoiningEdit.h"

#include "PastedText.h"

namespace {

std::string ClipboardText(HWND owner) {
    std::string text;
    if (!::OpenClipboard(owner)) return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) {
            text.assign(bytes, strnlen(bytes, ::GlobalSize(data)));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

}  // namespace

std::string LineJoiningEdit::Fitted(const std::string& text) const {
    return (GetStyle() & ES_MULTILINE) != 0 ? text : JoinLines(text);
}

LRESULT LineJoiningEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PASTE && (GetStyle() & (ES_MULTILINE | ES_READONLY)) == 0) {
        const std::string text = ClipboardText(m_hWnd);
        if (HasLineBreak(text)) {
            ReplaceSel(JoinLines(text).c_str(), TRUE);
            return 0;
        }
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
