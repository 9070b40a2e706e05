// The colour grid's geometry and selection rules without a window: cell
// rectangles, hits, the grid's own size, its buttons, arrow-key moves, the
// search of a colour and where a drop-down opens.
#pragma once

#include <vector>

#include "WinTypes.h"

namespace Colors {

constexpr int kCellGap = 5;

struct GridLayout {
    int columns = 8, rows = 5, count = 40;
    int cellWidth = 0, cellHeight = 0;
    int marginX = 5, marginY = 5;
    bool otherButton = false, noColorButton = false;
    bool customUsed = false;   // the custom cell holds a colour and is shown

    int CustomColumn() const { return columns - 1; }
    int CustomRow() const { return rows; }
    bool IsCustom(int c, int r) const { return c == CustomColumn() && r == CustomRow(); }
    int ButtonHeight() const { return cellHeight + 4; }
    int TopBand() const { return noColorButton ? cellHeight + 17 : 0; }

    // Palette index of a cell (the custom cell: count).
    int IndexOf(int c, int r) const { return IsCustom(c, r) ? count : c + r * columns; }
    // A cell that is drawn and can be hit or selected.
    bool IsCell(int c, int r) const;

    // Cell size from a rectangle the grid fills (child grids).
    void FitCells(int width, int height);
    RECT CellRect(int c, int r) const;
    bool HitCell(int x, int y, int& c, int& r) const;
    // Width and height of a grid placed at a position (own size).
    int OwnWidth() const;
    int OwnHeight() const;
    RECT NoColorButtonRect() const;
    RECT OtherButtonRect() const;   // narrowed beside a used custom cell
    int OtherSeparatorY() const { return marginY + TopBand() + rows * (cellHeight + kCellGap); }
    int NoColorSeparatorY() const { return marginY + ButtonHeight() + kCellGap; }

    enum Arrow { kLeft, kRight, kUp, kDown };
    // The selection after an arrow key; empty cells are passed over.
    void Move(Arrow arrow, int& c, int& r) const;

private:
    void Step(Arrow arrow, int& c, int& r) const;
};

// The first cell, column by column and top to bottom, whose colour is color
// (indexes below layout.count of palette). When none is and the grid has its
// Other button, the colour goes into the custom slot (palette[count]), which
// becomes used. False: the selection stays.
bool SelectColorIn(GridLayout& layout, std::vector<COLORREF>& palette, COLORREF color, int& c, int& r);

// Rows of the drop-down for n extra colours after the 40 presets.
inline int PopupRows(int extra) { return 5 + (extra + 7) / 8; }

// Where a drop-down of width x height opens for a picker: below it, or above
// when it would reach the screen's bottom; aligned right at the screen's right.
void PopupPosition(const RECT& picker, int width, int height, int screenWidth, int screenHeight, int& x, int& y);

}  // namespace Colors
