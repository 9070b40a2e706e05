/*
 * Computes the colour grid's geometry and keyboard movement from the GridLayout fields alone; the
 * window classes only supply sizes and flags. Regular cells sit in columns × rows, with index c +
 * r*columns below count. The custom cell sits one row below them, in the last column, and counts
 * as a cell only while the Other button is on and customUsed is set. Cell rectangles, hits, the
 * grid's own size and the button rectangles all follow from cellWidth, cellHeight, the margins,
 * the 5-pixel gap and the optional bands for the no-colour and Other buttons.
 */
#include "GridLayout.h"

namespace Colors {

// The last row may be partial: with 8 columns and count 43, row 5 has cells only at columns 0..2.
bool GridLayout::IsCell(int c, int r) const {
    if (IsCustom(c, r)) return otherButton && customUsed;
    return c >= 0 && c < columns && r >= 0 && r < rows && IndexOf(c, r) < count;
}

void GridLayout::FitCells(int width, int height) {
    // Each column takes one cell plus one gap, with one more gap at the far edge. Example: width
    // 165 over 8 columns gives (165-40-5)/8 = 15.
    cellWidth = (width - kCellGap * columns - kCellGap) / columns;
    cellHeight = (height - kCellGap * rows - kCellGap) / rows;
}

RECT GridLayout::CellRect(int c, int r) const {
    const int left = marginX + c * (cellWidth + kCellGap);
    // The custom cell drops a further 9 pixels, so it sits below the separator line drawn above
    // the Other band.
    const int top = marginY + TopBand() + r * (cellHeight + kCellGap) + (IsCustom(c, r) ? 9 : 0);
    return RECT{left, top, left + cellWidth, top + cellHeight};
}

// A point up to 1 pixel outside a cell still hits it. The loops stop at rows-1, so the custom
// cell's row is tried separately.
bool GridLayout::HitCell(int x, int y, int& c, int& r) const {
    const auto inside = [&](int cc, int rr) {
        const RECT cell = CellRect(cc, rr);
        return x >= cell.left - 1 && x < cell.right + 1 && y >= cell.top - 1 && y < cell.bottom + 1;
    };
    for (int cc = 0; cc < columns; ++cc)
        for (int rr = 0; rr < rows; ++rr)
            if (IsCell(cc, rr) && inside(cc, rr)) {
                c = cc;
                r = rr;
                return true;
            }
    if (otherButton && customUsed && inside(CustomColumn(), CustomRow())) {
        c = CustomColumn();
        r = CustomRow();
        return true;
    }
    return false;
}

// Example: cellWidth 16, 8 columns and margin 5 give 21*8 + 10 - 5 = 173.
int GridLayout::OwnWidth() const { return (cellWidth + kCellGap) * columns + 2 * marginX - kCellGap; }

int GridLayout::OwnHeight() const {
    // The Other band adds cellHeight + 17 below the cells, and the no-colour band adds the same
    // amount above them.
    return (cellHeight + kCellGap) * rows + 2 * marginY - kCellGap + (otherButton ? cellHeight + 17 : 0) + TopBand();
}

RECT GridLayout::NoColorButtonRect() const {
    return RECT{marginX, marginY, OwnWidth() - marginX, marginY + ButtonHeight()};
}

RECT GridLayout::OtherButtonRect() const {
    const int h = OwnHeight();
    RECT r{marginX, h - marginY - ButtonHeight(), OwnWidth() - marginX, h - marginY};
    // A used custom cell sits at the right end of the Other row, so the button gives up the width
    // of one cell and one gap.
    if (customUsed) r.right -= cellWidth + kCellGap;
    return r;
}

// Takes one raw step with wrap-around. Left from the first cell goes to the custom cell when it is
// used, else to the last cell; Right from the last cell mirrors this. Up and Down wrap within the
// column and pass through the custom row only in the custom column. The result may not be a cell;
// Move filters that out.
void GridLayout::Step(Arrow arrow, int& c, int& r) const {
    const bool custom = IsCustom(c, r);
    const bool useCustom = otherButton && customUsed;
    const int lastC = columns - 1, lastR = rows - 1;
    switch (arrow) {
    case kLeft:
        if (custom) { c = lastC; r = lastR; }
        else if (c > 0) --c;
        else if (r > 0) { c = lastC; --r; }
        else if (useCustom) { c = CustomColumn(); r = CustomRow(); }
        else { c = lastC; r = lastR; }
        break;
    case kRight:
        if (custom) { c = 0; r = 0; }
        else if (c == lastC && r == lastR) {
            if (useCustom) { c = CustomColumn(); r = CustomRow(); }
            else { c = 0; r = 0; }
        } else if (c < lastC) ++c;
        else { c = 0; ++r; }
        break;
    case kUp:
        if (r > 0) --r;
        else if (useCustom && c == CustomColumn()) r = CustomRow();
        else r = lastR;
        break;
    case kDown:
        if (custom) r = 0;
        else if (r < lastR) ++r;
        else if (useCustom && c == CustomColumn()) r = CustomRow();
        else r = 0;
        break;
    }
}

// Example: with count 43 and 6 rows, Right from (2,5) steps through (3,5)..(7,5), none of which is
// a cell, then wraps to the custom cell or to (0,0).
void GridLayout::Move(Arrow arrow, int& c, int& r) const {
    int nc = c, nr = r;
    // at most every cell once: the move ends on a cell or stays
    for (int tries = 0; tries <= columns * (rows + 1); ++tries) {
        Step(arrow, nc, nr);
        if (IsCell(nc, nr)) {
            c = nc;
            r = nr;
            return;
        }
    }
}

// Any colour the custom slot held before is overwritten. A palette shorter than count+1 is first
// grown with zeros.
bool SelectColorIn(GridLayout& layout, std::vector<COLORREF>& palette, COLORREF color, int& c, int& r) {
    for (int cc = 0; cc < layout.columns; ++cc)
        for (int rr = 0; rr < layout.rows; ++rr) {
            const int i = layout.IndexOf(cc, rr);
            if (i < layout.count && i < static_cast<int>(palette.size()) && palette[i] == color) {
                c = cc;
                r = rr;
                return true;
            }
        }
    if (!layout.otherButton) return false;
    if (static_cast<int>(palette.size()) <= layout.count) palette.resize(layout.count + 1, 0);
    palette[layout.count] = color;
    layout.customUsed = true;
    c = layout.CustomColumn();
    r = layout.CustomRow();
    return true;
}

// Each check moves one axis. A drop-down that would reach the bottom opens with its bottom edge on
// the picker's top; one that would reach the right edge ends at the picker's right.
void PopupPosition(const RECT& picker, int width, int height, int screenWidth, int screenHeight, int& x, int& y) {
    x = picker.left;
    y = picker.bottom;
    if (y + height >= screenHeight) y = picker.top - height;
    if (x + width >= screenWidth) x = picker.right - width;
}

}  // namespace Colors
