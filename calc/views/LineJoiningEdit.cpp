#include "LineJoiningEdit.h"

#include "Errors.h"
#include "PastedText.h"
#include "ViewsResource.h"

namespace {

// The clipboard's text ("" when it holds none); false when another program
// holds the clipboard open.
bool ReadClipboardText(HWND owner, std::string& text) {
    text.clear();
    if (!::OpenClipboard(owner)) return false;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) {
            text.assign(bytes, strnlen(bytes, ::GlobalSize(data)));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return true;
}

}  // namespace

std::string LineJoiningEdit::Fitted(const std::string& text) const {
    return (GetStyle() & ES_MULTILINE) != 0 ? text : JoinLines(text);
}

LRESULT LineJoiningEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PASTE && (GetStyle() & (ES_MULTILINE | ES_READONLY)) == 0) {
        std::string text;
        if (!ReadClipboardText(m_hWnd, text)) {   // reported here: a throw would end a modal dialog
            Error::Report(IDS_CLIPBOARD_PASTE_UNAVAILABLE);
            return 0;
        }
        if (HasLineBreak(text)) {
            ReplaceSel(JoinLines(text).c_str(), TRUE);
            return 0;
        }
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
