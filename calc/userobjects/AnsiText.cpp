/*
 * Each Windows conversion calls the system twice, first with no buffer to learn the length, then
 * to fill a string of that length; elsewhere the 8-bit side is UTF-8 and paths are already 8-bit.
 */
#include "AnsiText.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "Utf16.h"
#endif

#if defined(_WIN32)

std::u16string AnsiToWide(const std::string& text) {
    // An empty input returns at once, because a zero input length makes the system call fail and
    // return 0.
    if (text.empty()) return {};
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(length), u'\0');
    // The cast holds because wchar_t is 16 bits on Windows.
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), reinterpret_cast<wchar_t*>(&wide[0]), length);
    return wide;
}

std::string WideToAnsi(const std::u16string& text) {
    if (text.empty()) return {};
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(text.data());
    int length = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(text.size()), &ansi[0], length, nullptr, nullptr);
    return ansi;
}

std::string PathToAnsi(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    return WideToAnsi(std::u16string(wide.begin(), wide.end()));
}

#else

std::u16string AnsiToWide(const std::string& text) { return ZelXml::Utf8ToUtf16(text); }
std::string WideToAnsi(const std::u16string& text) { return ZelXml::Utf16ToUtf8(text); }
std::string PathToAnsi(const std::filesystem::path& path) { return path.native(); }

#endif
