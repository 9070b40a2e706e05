// Puts a text on the clipboard as another program's copy would (CF_TEXT).
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

inline bool PutOnClipboard(const std::string& text) {
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (data == nullptr) return false;
    std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(data);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_TEXT, data) != nullptr;
    if (!put) GlobalFree(data);
    CloseClipboard();
    return put;
}
