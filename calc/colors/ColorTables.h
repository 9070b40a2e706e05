// The colour tables of the colour grids and the colour selection dialog: the
// preset colours, the web palette, the named colours and the system colours.
#pragma once

#include "WinTypes.h"

namespace Colors {

constexpr COLORREF Rgb(int r, int g, int b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
inline int RedOf(COLORREF c) { return c & 0xFF; }
inline int GreenOf(COLORREF c) { return (c >> 8) & 0xFF; }
inline int BlueOf(COLORREF c) { return (c >> 16) & 0xFF; }

struct NamedColor {
    const char* name;
    COLORREF color;
};

// The 40 preset colours of the grids, row by row, 8 to a row, then zeros to 56.
constexpr int kPresetTableSize = 56;
constexpr int kPresetCount = 40;
extern const COLORREF PresetColors[kPresetTableSize];

// The web palette cell at row 0..17, column 0..11.
constexpr int kWebRows = 18, kWebColumns = 12;
COLORREF WebPaletteColor(int row, int column);

constexpr int kNamedColorCount = 139;
extern const NamedColor NamedColorTable[kNamedColorCount];

// The system colours by name, with the index GetSysColor takes.
struct SystemColorRow {
    const char* name;
    int index;
};
constexpr int kSystemColorCount = 28;
extern const SystemColorRow SystemColorTable[kSystemColorCount];

}  // namespace Colors
