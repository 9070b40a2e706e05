/*
 * Converts between colour texts and COLORREF values for the colour selection dialog. Codes go out
 * through ColorCode and come back through IsValidColorCode, CompleteColorCode and ParseColorCode.
 * Names are looked up in the named-colour table first and then among the system colours, which are
 * read through a SystemColorSource the caller passes in. NormalizeColorText turns the dialog's
 * initial text into a code, a name or "", and hands rgb(...) forms to ParseRgb.
 */
#include "ColorText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ColorTables.h"

namespace Colors {

namespace {

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Case-blind match of whole strings: a length mismatch fails before any character is compared.
bool EqualNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Returns "" when s holds only blanks; otherwise returns the span from the first non-blank to the
// last.
std::string Trim(const std::string& s, const char* blanks) {
    const auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

}  // namespace

std::string ColorCode(COLORREF color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
    return text;
}

// Example: "abcdef" and "#12" pass; "1234567" fails because a 7-character text must begin with
// "#"; "#1#" fails because only index 0 may hold "#".
bool IsValidColorCode(const std::string& text) {
    if (text.size() > 7) return false;
    if (text.size() == 7 && text[0] != '#') return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsHex(text[i]) && !(i == 0 && text[i] == '#')) return false;
    return true;
}

// Leading blanks and any "#" are stripped, then a short text is padded on the left. So "#abc"
// becomes "000abc" and gives red 0x00, green 0x0A and blue 0xBC. Only the first six digits are
// read, and "#" alone gives 0.
COLORREF ParseColorCode(const std::string& text) {
    std::string digits = Trim(text, " \t");
    const auto first = digits.find_first_not_of(" \t#");
    digits.erase(0, first == std::string::npos ? digits.size() : first);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    const auto channel = [&](int at) { return static_cast<int>(std::strtol(digits.substr(at, 2).c_str(), nullptr, 16)); };
    return Rgb(channel(0), channel(2), channel(4));
}

// A named colour wins over a system colour of the same name, and systemRow stays -1 for a named
// match.
bool ColorOfName(const std::string& name, SystemColorSource system, COLORREF& color, int* systemRow) {
    if (systemRow) *systemRow = -1;
    for (const NamedColor& n : NamedColorTable)
        if (EqualNoCase(name, n.name)) {
            color = n.color;
            return true;
        }
    for (int i = 0; i < kSystemColorCount; ++i)
        if (EqualNoCase(name, SystemColorTable[i].name)) {
            color = system(SystemColorTable[i].index);
            if (systemRow) *systemRow = i;
            return true;
        }
    return false;
}

std::string NameOfColor(COLORREF color) {
    for (const NamedColor& n : NamedColorTable)
        if (n.color == color) return n.name;
    return "";
}

int SystemRowOfColor(COLORREF color, SystemColorSource system) {
    for (int i = 0; i < kSystemColorCount; ++i)
        if (system(SystemColorTable[i].index) == color) return i;
    return -1;
}

namespace {

// rgb( r, g, b ) with each a run of digits, an optional "." and "%".
bool ParseRgb(const std::string& text, std::string& code) {
    // Parsing starts after the three letters "rgb", which the caller has already matched, and
    // skips any blanks and "(".
    std::size_t i = 3;
    while (i < text.size() && (text[i] == ' ' || text[i] == '(')) ++i;
    int values[3];
    for (int k = 0; k < 3; ++k) {
        while (k > 0 && i < text.size() && (text[i] == ',' || text[i] == ' ')) ++i;
        const std::size_t start = i;
        bool dot = false;
        while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !dot))) {
            dot = dot || text[i] == '.';
            ++i;
        }
        if (i == start) return false;   // fewer than three numbers
        const std::string number = text.substr(start, i - start);
        const bool percent = i < text.size() && text[i] == '%';
        if (percent) ++i;
        long v;
        // Example, "rgb(50%, 128, 0.5)": 50% gives 50*255/100 = 127, 128 stays 128, and 0.5 gives
        // 0.5*255 truncated to 127, so the code is "#7F807F".
        if (percent)
            v = dot ? static_cast<long>(std::atof(number.c_str()) * 255 / 100) : std::atol(number.c_str()) * 255 / 100;
        else
            v = dot ? static_cast<long>(std::atof(number.c_str()) * 255) : std::atol(number.c_str());
        // Values of 256 or more are clamped to 255. The scan accepts only digits and one ".", so
        // no value can be negative.
        values[k] = v >= 256 ? 255 : static_cast<int>(v);
    }
    while (i < text.size() && text[i] == ' ') ++i;
    // After the third number only blanks may come before ")" or the end of the text; any other
    // character rejects the whole text.
    if (i < text.size() && text[i] != ')') return false;
    code = ColorCode(Rgb(values[0], values[1], values[2]));
    return true;
}

}  // namespace

std::string NormalizeColorText(const std::string& raw, SystemColorSource system) {
    const std::string text = Trim(raw, " ");
    if (text.empty()) return "";
    if (text[0] == '#') {
        // Each of the three digits gets a "0" after it, so "#abc" becomes "#a0b0c0", not
        // "#aabbcc".
        if (text.size() == 4) return std::string("#") + text[1] + '0' + text[2] + '0' + text[3] + '0';
        return text.size() == 7 ? text : "";
    }
    if (text.size() >= 3 && EqualNoCase(text.substr(0, 3), "rgb")) {
        std::string code;
        return ParseRgb(text, code) ? code : "";
    }
    COLORREF unused;
    // A name is returned as the trimmed text the user typed, in its original case.
    return ColorOfName(text, system, unused) ? text : "";
}

bool CompleteColorCode(std::string& text) {
    // Example: "ab" becomes "#ab" and then "#0000ab"; "" becomes "#000000".
    if (text.empty() || text[0] != '#') text.insert(0, 1, '#');
    if (text.size() < 7) text.insert(1, 7 - text.size(), '0');
    return IsValidColorCode(text);
}

std::string ChannelText(int value) {
    char text[64];
    // The percentage truncates: a value of 128 gives 12800/255 = 50.
    std::snprintf(text, sizeof text, "hex: %02x     dec: %d     %d%%", value, value, value * 100 / 255);
    return text;
}

}  // namespace Colors
