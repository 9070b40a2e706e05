/*
 * Shows a notice unless the registry under the current user already holds the same text for this
 * program folder and topic; the text is written before the box appears.
 */
#include "NoticeOncePerUser.h"

#include "AnsiText.h"
#include "ModuleFolder.h"

namespace {

const wchar_t kNoticesKey[] = L"SOFTWARE\\Tervane Software\\ZEL Calculator\\Notices";
const char kCaption[] = "ZEL Calculator";

// One value a program folder and topic: another installation has other files.
std::wstring ValueName(const char* topic) {
    // Stays empty when the folder cannot be found, so the name is then just the separator and the
    // topic.
    std::u16string folder;
    try {
        folder = GetModuleFolderPath("").u16string();
    } catch (...) {
    }
    std::wstring name(folder.begin(), folder.end());
    const std::u16string wideTopic = AnsiToWide(topic);
    return name + L"|" + std::wstring(wideTopic.begin(), wideTopic.end());
}

// True when the value held text already; it holds text afterwards.
bool WasToldBefore(const std::wstring& name, const std::string& text) {
    HKEY key = nullptr;
    // A key that cannot be opened counts as not told, so the notice still shows.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kNoticesKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return false;
    const std::u16string wide = AnsiToWide(text);
    // Byte size including the terminator, used to read and to write; a stored value of another
    // size, type or text counts as different and is overwritten.
    const DWORD size = static_cast<DWORD>((wide.size() + 1) * sizeof(char16_t));
    std::u16string stored(wide.size() + 1, u'\0');
    DWORD type = 0, storedSize = size;
    const bool same = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&stored[0]),
                                         &storedSize) == ERROR_SUCCESS &&
                      type == REG_SZ && storedSize == size && stored.compare(0, wide.size(), wide) == 0;
    if (!same)
        ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()), size);
    ::RegCloseKey(key);
    return same;
}

}  // namespace

void ShowNoticeOncePerUser(HWND owner, const char* topic, const std::string& text) {
    if (text.empty() || WasToldBefore(ValueName(topic), text)) return;
    ::MessageBoxA(owner, text.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
}
