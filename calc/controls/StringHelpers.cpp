/*
 * Helpers behind CAdvString and error reports: a case-blind comparison, lenient number reading,
 * loading string resources and breaking long unbroken runs so a message box stays narrow.
 * ReportWithLongRuns passes its text through BreakLongRuns before Error::Report shows it.
 */
#include "SmallControls.h"

#include "Errors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Two bytes match when equal, or when the lower one is in 'A'..'Z' or 0xC0..0xDF and the other is
// exactly 32 above it.
bool SameLetter(unsigned char a, unsigned char b) {
    if (a == b) return true;
    const unsigned char lo = a < b ? a : b, hi = a < b ? b : a;
    if (hi - lo != 32) return false;
    return (lo >= 'A' && lo <= 'Z') || (lo >= 0xC0 && lo <= 0xDF);
}
}  // namespace

bool EqualNoCase(const CString& a, const char* b) {
    const std::size_t length = std::strlen(b);
    if (static_cast<std::size_t>(a.GetLength()) != length) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (!SameLetter(static_cast<unsigned char>(a[static_cast<int>(i)]), static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int ToInt(const CString& text) {
    int value = 0;
    // sscanf reads a leading number and ignores the rest: "12abc" gives 12; "abc" or empty gives
    // 0.
    if (text.IsEmpty() || std::sscanf(text.GetString(), "%d", &value) != 1) return 0;
    return value;
}

float ToFloat(const CString& text) { return static_cast<float>(std::atof(text.GetString())); }

CString LoadProgramString(UINT id) {
    // A missing resource leaves the buffer empty, so the result is ""; longer texts are cut to fit
    // the 512 bytes.
    char text[512] = "";
    ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return CString(text);
}

std::string BreakLongRuns(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t run = 0;   // characters since the last blank or break
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            out += c;
            run = 0;
            continue;
        }
        // Trace with width 10 and "abcdefg/hijklmn": at 'j' the run is 10, the '/' at 7 lies in
        // the run's second half, so "\r\n" goes after it and the run restarts at 2 ("hi").
        if (width > 0 && run == width) {
            const std::size_t runStart = out.size() - run;
            const std::size_t separator = out.find_last_of("\\/");
            // find_last_of searches all of out, so the bound on runStart + width / 2 also rejects
            // a separator from an earlier run.
            if (separator != std::string::npos && separator >= runStart + width / 2 && separator + 1 < out.size()) {
                out.insert(separator + 1, "\r\n");
                run = out.size() - (separator + 3);
            } else {
                out += "\r\n";
                run = 0;
            }
        }
        out += c;
        ++run;
    }
    return out;
}

void ReportWithLongRuns(const char* errorText) {
    constexpr std::size_t kBoxRunLength = 60;   // about 400 pixels of the box's font
    Error::Report(BreakLongRuns(errorText != nullptr ? errorText : "", kBoxRunLength).c_str(), ZEL_MB_ICONERROR);
}
