/*
 * Builds the texts of a program's errors from string resources and sends shown errors through a
 * sink that can be replaced. ErrorText and NoSuchVariable load a template and fill its
 * placeholders with Substitute, one at a time from the left. Show hands the finished text to
 * g_sink. SetSink swaps g_sink, which starts as an error message box without an owner.
 */
#include "ScriptErrors.h"

#include "Errors.h"
#include "ScriptingResource.h"

#include <cstdio>
#include <cwchar>

namespace ScriptErrors {

namespace {

void ShowMessageBox(const wchar_t* text, const wchar_t* caption) { MessageBoxW(nullptr, text, caption, MB_ICONERROR); }

Sink g_sink = ShowMessageBox;

std::wstring LoadText(UINT id) {
    const wchar_t* text = nullptr;
    // With a buffer length of 0, LoadStringW writes a read-only pointer to the resource text and
    // returns its length. That text is not null-terminated, so the length sets the string's size.
    // A missing resource gives an empty string.
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

// Replaces the first "%<spec>" in text by value.
void Substitute(std::wstring& text, const wchar_t* spec, const std::wstring& value) {
    // Only the first occurrence is replaced, so calling again with the same spec fills the next
    // placeholder.
    const std::size_t at = text.find(spec);
    if (at != std::wstring::npos) text.replace(at, std::wcslen(spec), value);
}

}  // namespace

std::wstring ErrorText(ULONG line, LONG column, const wchar_t* description, HRESULT code) {
    std::wstring detail = description != nullptr ? description : L"";
    if (detail.empty()) {
        // A null or empty description is replaced by the code text, with the code as eight hex
        // digits; for example, 0x800A000D gives "800A000D".
        detail = LoadText(IDS_SCRIPT_ERROR_CODE);
        wchar_t hex[16];
        std::swprintf(hex, 16, L"%08X", static_cast<unsigned>(code));
        Substitute(detail, L"%08X", hex);
    }
    std::wstring text = LoadText(IDS_SCRIPT_ERROR);
    Substitute(text, L"%d", std::to_wstring(static_cast<unsigned long>(line) + 1));
    Substitute(text, L"%d", std::to_wstring(static_cast<long>(column) + 1));
    Substitute(text, L"%s", detail);
    return text;
}

void Show(const wchar_t* text, const wchar_t* caption) { g_sink(text, caption); }

Sink SetSink(Sink sink) {
    const Sink previous = g_sink;
    // A null sink restores the message box. The previous sink is returned so that the caller can
    // put it back.
    g_sink = sink != nullptr ? sink : ShowMessageBox;
    return previous;
}

Error NoSuchVariable(const wchar_t* name) {
    std::wstring text = LoadText(IDS_NO_SUCH_VARIABLE);
    Substitute(text, L"%S", name);
    // Error takes narrow text, so the message is converted to the ANSI code page. The first call
    // measures the length including the terminator; if it fails, the string is a single null and
    // the message is empty.
    const int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(length > 0 ? static_cast<std::size_t>(length) : 1u, '\0');
    if (length > 0) WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &narrow[0], length, nullptr, nullptr);
    return Error(narrow.c_str(), static_cast<const char*>(nullptr));
}

}  // namespace ScriptErrors
