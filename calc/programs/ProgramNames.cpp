/*
 * Derives and checks program file names: the language comes from the extension, the title strips
 * it, and a user's name is trimmed and tested before an extension is appended.
 */
#include "ProgramNames.h"

#include <cctype>
#include <cstring>

namespace ProgramNames {

namespace {

bool EqualsNoCase(const std::string& a, const char* b) {
    // Bytes are cast to unsigned char before tolower, which does not accept negative values other
    // than EOF.
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Names the file system gives to devices, whatever extension follows them.
bool IsDeviceName(const std::string& name) {
    // Only the part before the first dot counts, so "con.txt" and "Nul.a.vbs" both match.
    const std::string stem = name.substr(0, name.find('.'));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (EqualsNoCase(stem, device)) return true;
    // Matches COM or LPT followed by one digit, as in "LPT1.js"; "COM10" is not matched.
    if (stem.size() == 4 && (EqualsNoCase(stem.substr(0, 3), "COM") || EqualsNoCase(stem.substr(0, 3), "LPT")))
        return stem[3] >= '0' && stem[3] <= '9';
    return false;
}

}  // namespace

Language LanguageOf(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    // No dot gives an empty extension and so kOther; "a.b.VBS" is VBScript.
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    if (EqualsNoCase(extension, "vbs")) return kVBScript;
    if (EqualsNoCase(extension, "js")) return kJScript;
    return kOther;
}

std::string Title(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

const char* EngineOf(Language language) {
    switch (language) {
    case kVBScript: return "VBScript";
    case kJScript: return "JScript";
    default: return "";
    }
}

std::string Trim(const std::string& name) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    // Only spaces are removed; a name made only of spaces becomes empty.
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool IsAcceptable(const std::string& name) {
    if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
    for (unsigned char c : name)
        if (c < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr) return false;
    return !IsDeviceName(name);
}

std::string FileName(const std::string& name, Language language) {
    // Every language other than kJScript, kOther included, gets ".vbs".
    return name + (language == kJScript ? ".js" : ".vbs");
}

}  // namespace ProgramNames
