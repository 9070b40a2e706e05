#include "Errors.h"

#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {
const char kDegreeSign = static_cast<char>(0xB0);  // in the ANSI code page

bool IsLeadByte(char c) noexcept {
#if defined(_WIN32)
    return IsDBCSLeadByte(static_cast<BYTE>(c)) != 0;
#else
    (void)c;
    return false;
#endif
}

void ShowBox(const char* text, const char* caption, unsigned long type) {
#if defined(_WIN32)
    MessageBoxA(GetFocus(), text, caption, static_cast<UINT>(type));
#else
    // No message box here: the same text and caption go to standard error,
    // with the degree sign in UTF-8.
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == kDegreeSign) out += "\xC2\xB0";
        else out += *p;
    }
    std::fprintf(stderr, "%s: %s\n", caption, out.c_str());
    (void)type;
#endif
}
}  // namespace

namespace ZelMsg {

CStringA ReportText(const void* module, const char* textOrId) {
    CAdvString text(module, textOrId);   // a private copy: the caller's text is never changed
    char* p = text.GetBuffer(text.GetLength());
    for (int i = 0; p[i]; ++i) {
        if (IsLeadByte(p[i]) && p[i + 1]) ++i;   // never touch a trail byte
        else if (p[i] == '@') p[i] = kDegreeSign;
    }
    text.ReleaseBuffer();
    return text;
}

const char* ReportCaption(unsigned long type) noexcept {
    return type == ZEL_MB_ICONERROR ? "Error" : "ZEL Calculator";
}

void ReportException(std::exception_ptr exception) noexcept {
    if (!exception) return;
    try {
        try {
            std::rethrow_exception(exception);
        } catch (Error& error) {
            error.Report();
        } catch (EvaluatingCancelled&) {
        } catch (...) {
            Error::Report(nullptr, msgUnexpected);
        }
    } catch (...) {
        // Showing it failed too (no memory left for the text): nothing more to do.
    }
}

}  // namespace ZelMsg

void Error::Report(const void* module, const char* textOrId, unsigned long type) {
    CStringA text = ZelMsg::ReportText(module, textOrId);
    ShowBox(text, ZelMsg::ReportCaption(type), type);
}

void Error::Report(const void* module, unsigned int id) {
    Report(module, reinterpret_cast<const char*>(static_cast<std::size_t>(id)), ZEL_MB_ICONERROR);
}

int Error::Report() {
    Report(nullptr, m_message.GetString(), ZEL_MB_ICONERROR);
    return 0;
}

int Error::ReportLastError() { return 0; }
