// The editor's fixed settings: font, colours, tab size, automatic indentation
// and the language-description resources. One process-wide instance.
#pragma once

#include <cstdint>
#include <vector>

namespace ProgEditor {

using Color = std::uint32_t;   // 0x00BBGGRR, as a Windows COLORREF
constexpr Color MakeColor(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

struct ColorPair {
    Color text;
    Color back;
};

struct CEditSettings {
    int fontHeight = -16;
    int fontWeight = 200;
    int charSet = 204;
    int pitchAndFamily = 0x11;   // fixed pitch, roman
    const char* faceName = "Courier";
    int tabSize = 2;
    ColorPair plain = {MakeColor(0, 0, 0), MakeColor(255, 255, 255)};
    ColorPair objects = {MakeColor(0, 128, 0), MakeColor(255, 255, 255)};
    ColorPair members = {MakeColor(56, 142, 142), MakeColor(255, 255, 255)};   // properties and methods
    ColorPair typeLibConsts = {MakeColor(0, 0, 255), MakeColor(255, 255, 255)};
    ColorPair keywords = {MakeColor(0, 0, 255), MakeColor(255, 255, 255)};
    ColorPair functions = {MakeColor(0, 0, 255), MakeColor(255, 255, 255)};
    ColorPair consts = {MakeColor(0, 0, 255), MakeColor(255, 255, 255)};
    ColorPair comments = {MakeColor(119, 119, 119), MakeColor(255, 255, 255)};
    bool autoIndent = true;
    std::vector<int> languageResources = {204};
};

extern const CEditSettings g_editSettings;

}  // namespace ProgEditor
