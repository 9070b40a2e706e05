// The colour grid's geometry, hits, arrow keys, colour search and where a
// drop-down opens.
#include <gtest/gtest.h>

#include "ColorTables.h"
#include "GridLayout.h"

using namespace Colors;

namespace {

// Drop-down layout: PopupRows(extra) rows holding kPresetCount + extra cells of 12 by 12 pixels
// inside 6-pixel margins, with an Other button. The expected values below step 17 pixels per cell,
// the 12 of the cell plus a 5-pixel gap.
GridLayout Dropdown(int extra = 0) {
    GridLayout g;
    g.rows = PopupRows(extra);
    g.count = kPresetCount + extra;
    g.cellWidth = 12;
    g.cellHeight = 12;
    g.marginX = g.marginY = 6;
    g.otherButton = true;
    return g;
}

GridLayout Named() {
    GridLayout g;
    g.columns = 12;
    g.rows = 12;
    g.count = kNamedColorCount;
    g.FitCells(12 * 17 + 65, 12 * 17 + 65);
    return g;
}

TEST(GridLayout, SizesAndRectangles) {
    GridLayout g = Dropdown();
    // 8 columns at the 17 pitch, plus both 6-pixel margins, less the gap after the last column:
    // 136 + 12 - 5 = 143.
    EXPECT_EQ(g.OwnWidth(), 17 * 8 + 12 - 5);
    EXPECT_EQ(g.OwnHeight(), 17 * 5 + 12 - 5 + 12 + 17);
    const RECT cell = g.CellRect(2, 1);
    EXPECT_EQ(cell.left, 6 + 2 * 17);
    EXPECT_EQ(cell.top, 6 + 17);
    // The custom cell sits at column 7 of row 5, one row past the PopupRows(0) = 5 preset rows: 6
    // + 85 + 9 = 100.
    EXPECT_EQ(g.CellRect(7, 5).top, 6 + 5 * 17 + 9);   // the custom cell, 9 lower
    const RECT other = g.OtherButtonRect();
    // The Other button keeps the 6-pixel margin at the bottom and right of the layout.
    EXPECT_EQ(other.bottom, g.OwnHeight() - 6);
    EXPECT_EQ(other.right, g.OwnWidth() - 6);

    g.noColorButton = true;   // a band on top for the no-colour button
    // The no-colour band pushes every cell down 12 + 17 = 29 pixels, so cell (0, 0) starts at 35
    // instead of 6, while the button itself ends at 22.
    EXPECT_EQ(g.CellRect(0, 0).top, 6 + 12 + 17);
    EXPECT_EQ(g.NoColorButtonRect().bottom, 6 + 16);

    GridLayout n = Named();
    EXPECT_EQ(n.cellWidth, 17);
    // PopupRows adds one row for each started block of eight extra cells: 3 and 8 extras give 5 +
    // 1, and 9 gives 5 + 2.
    EXPECT_EQ(PopupRows(0), 5);
    EXPECT_EQ(PopupRows(3), 6);
    EXPECT_EQ(PopupRows(8), 6);
    EXPECT_EQ(PopupRows(9), 7);
}

TEST(GridLayout, HitsCountOnePixelAroundAndSkipEmptyCells) {
    GridLayout g = Dropdown();
    int c = -1, r = -1;
    // Cell (3, 0) starts at x = 6 + 51 = 57. The hit at 56 shows that a pixel just outside a cell
    // still selects it.
    ASSERT_TRUE(g.HitCell(6 + 17 * 3 - 1, 6, c, r));   // one pixel left of cell (3, 0)
    EXPECT_EQ(c, 3);
    EXPECT_EQ(r, 0);
    // x = 54 lies inside the 5-pixel gap between columns 2 and 3, farther from both cells than the
    // one-pixel allowance.
    EXPECT_FALSE(g.HitCell(6 + 17 * 3 - 3, 6, c, r));   // in the gap
    // While customUsed is false, the custom cell is not a target, even when the point is well
    // inside it.
    EXPECT_FALSE(g.HitCell(g.CellRect(7, 5).left + 2, g.CellRect(7, 5).top + 2, c, r));   // custom unused

    GridLayout n = Named();
    // IndexOf counts row by row, 12 per row, so (11, 11) is 143. Only indices 0 to 138 hold
    // colours.
    const RECT empty = n.CellRect(11, 11);   // cell 143 of 139
    EXPECT_FALSE(n.HitCell(empty.left + 2, empty.top + 2, c, r));
    const RECT last = n.CellRect(6, 11);     // cell 138
    ASSERT_TRUE(n.HitCell(last.left + 2, last.top + 2, c, r));
    // 11 * 12 + 6 = 138, the last filled cell.
    EXPECT_EQ(n.IndexOf(c, r), 138);
}

TEST(GridLayout, ArrowKeysWrap) {
    struct Case { bool customUsed; GridLayout::Arrow arrow; int c, r, toC, toR; };
    // Each case lists customUsed, the arrow and the start and expected cells. The custom cell (7,
    // 5) joins the wrap only when it is used, and only in column 7. Up from (6, 0) therefore still
    // wraps to row 4.
    const Case cases[] = {
        {false, GridLayout::kLeft, 0, 0, 7, 4},   {true, GridLayout::kLeft, 0, 0, 7, 5},
        {true, GridLayout::kLeft, 7, 5, 7, 4},    {false, GridLayout::kLeft, 0, 2, 7, 1},
        {false, GridLayout::kRight, 7, 4, 0, 0},  {true, GridLayout::kRight, 7, 4, 7, 5},
        {true, GridLayout::kRight, 7, 5, 0, 0},   {false, GridLayout::kRight, 7, 1, 0, 2},
        {false, GridLayout::kUp, 3, 0, 3, 4},     {true, GridLayout::kUp, 7, 0, 7, 5},
        {true, GridLayout::kUp, 6, 0, 6, 4},      {false, GridLayout::kDown, 3, 4, 3, 0},
        {true, GridLayout::kDown, 7, 4, 7, 5},    {true, GridLayout::kDown, 7, 5, 7, 0},
    };
    for (const Case& k : cases) {
        GridLayout g = Dropdown();
        g.customUsed = k.customUsed;
        int c = k.c, r = k.r;
        // Move changes c and r in place.
        g.Move(k.arrow, c, r);
        EXPECT_EQ(c, k.toC) << k.arrow << " from " << k.c << "," << k.r;
        EXPECT_EQ(r, k.toR) << k.arrow << " from " << k.c << "," << k.r;
    }
}

// The empty cells at the end of the named grid are passed over.
TEST(GridLayout, ArrowKeysNeverStopOnAnEmptyCell) {
    GridLayout n = Named();
    int c = 0, r = 0;
    // Left from index 0 wraps to the end, skipping the empty cells 139 to 143, to land on 138.
    n.Move(GridLayout::kLeft, c, r);
    EXPECT_EQ(n.IndexOf(c, r), 138);
    n.Move(GridLayout::kRight, c, r);
    EXPECT_EQ(n.IndexOf(c, r), 0);
    c = 9, r = 10;
    n.Move(GridLayout::kDown, c, r);   // (9, 11) is empty: on to (9, 0)
    EXPECT_EQ(c, 9);
    EXPECT_EQ(r, 0);
}

TEST(GridLayout, SelectColorFindsTheFirstCellOrTakesTheCustomSlot) {
    GridLayout g = Dropdown();
    // A copy of the presets, because SelectColorIn writes an unmatched colour into the slot after
    // them.
    std::vector<COLORREF> palette(PresetColors, PresetColors + kPresetCount);
    int c = 0, r = 0;
    // A colour among the presets selects its first matching cell and leaves the custom slot
    // unused.
    ASSERT_TRUE(SelectColorIn(g, palette, Rgb(0x66, 0x66, 0x66), c, r));
    EXPECT_EQ(g.IndexOf(c, r), 15);
    EXPECT_FALSE(g.customUsed);

    // The Other button's right edge before the custom slot is taken.
    const int narrow = g.OtherButtonRect().right;
    // An unmatched colour goes to palette[40], the custom cell. The Other button then loses one
    // 17-pixel pitch to make room for that cell.
    ASSERT_TRUE(SelectColorIn(g, palette, Rgb(1, 2, 3), c, r));
    EXPECT_TRUE(g.customUsed);
    EXPECT_EQ(g.IndexOf(c, r), 40);
    EXPECT_EQ(palette[40], Rgb(1, 2, 3));
    EXPECT_EQ(g.OtherButtonRect().right, narrow - 17);
    ASSERT_TRUE(SelectColorIn(g, palette, Rgb(4, 5, 6), c, r));   // replaces it, no second narrowing
    EXPECT_EQ(palette[40], Rgb(4, 5, 6));
    EXPECT_EQ(g.OtherButtonRect().right, narrow - 17);

    // A default GridLayout has no Other button and so no custom slot. SelectColorIn returns false
    // and leaves c and r as they were.
    GridLayout child;   // no Other button: the selection stays
    std::vector<COLORREF> presets(PresetColors, PresetColors + kPresetCount);
    c = 1, r = 1;
    EXPECT_FALSE(SelectColorIn(child, presets, Rgb(1, 2, 3), c, r));
    EXPECT_EQ(c, 1);
}

TEST(GridLayout, DropdownOpensBelowOrAbove) {
    // The picker rectangle spans x 100 to 160 and y 500 to 520. Each call passes a popup of 140
    // wide and 130 or 50 high, on an 800 by 600 screen.
    const RECT picker{100, 500, 160, 520};
    int x, y;
    PopupPosition(picker, 140, 130, 800, 600, x, y);
    EXPECT_EQ(x, 100);
    // The popup's top moves to 500 - 130 = 370, just above the picker.
    EXPECT_EQ(y, 370);   // 520 + 130 reaches 600: above
    PopupPosition(picker, 140, 50, 800, 600, x, y);
    // 520 + 50 = 570 fits under 600, so the popup opens below the picker.
    EXPECT_EQ(y, 520);
    PopupPosition(RECT{700, 10, 760, 30}, 140, 50, 800, 600, x, y);
    // 700 + 140 = 840 passes the 800-pixel screen, so the popup's right edge meets the picker's
    // right edge: 760 - 140 = 620.
    EXPECT_EQ(x, 620);   // aligned to the picker's right
}

}  // namespace
