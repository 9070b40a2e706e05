#include "SmallControls.h"

#include "ControlsResource.h"
#include "Errors.h"

#include <cstring>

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
