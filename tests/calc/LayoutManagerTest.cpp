// The layout manager's arithmetic on items with fixed rectangles.
#include "LayoutManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace LayoutManager;

namespace {

// A leaf that records where it was put.
class Box : public IItem {
public:
    // Starts with the rectangle given, so a child with size 0 has its own extent to report before
    // any layout.
    Box(int left, int top, int right, int bottom) : m_rect{left, top, right, bottom} {}
    // Fills the caller's RECT and returns the same pointer; the resizer test sees a group report
    // the smallest rectangle around two of these.
    RECT* GetRect(RECT* out) override {
        *out = m_rect;
        return out;
    }
    // Only stores the rectangle, so after a layout m_rect is exactly what the group assigned.
    void SetRect(const RECT& r) override { m_rect = r; }
    RECT m_rect;
};

// One child's extent along the laid-out axis: left and right for a horizontal group, top and
// bottom for a vertical one.
struct Span {
    int start, end;
};

// Boxes added to group, laid out in r; returns their spans along the axis.
template <typename G>
std::vector<Span> Lay(G* group, std::vector<Box*> boxes, const std::vector<int>& sizes, const RECT& r,
                      bool horizontal) {
    // Every box is added before any size is set. sizes[i] goes to child i, and children past the
    // end of sizes get no size, which takes an equal share.
    for (Box* box : boxes) group->Add(box);
    for (size_t i = 0; i < sizes.size(); ++i) group->SetItemSize(static_cast<unsigned>(i), sizes[i]);
    // The layout happens here, so the spans read below hold the assigned rectangles.
    group->SetRect(r);
    std::vector<Span> spans;
    for (Box* box : boxes)
        spans.push_back(horizontal ? Span{box->m_rect.left, box->m_rect.right} : Span{box->m_rect.top, box->m_rect.bottom});
    // Only the group is deleted; no test in this file frees a box on its own.
    delete group;
    return spans;
}

void ExpectSpans(const std::vector<Span>& actual, const std::vector<Span>& expected) {
    // ASSERT stops the helper on a size mismatch before expected is indexed past the end of
    // actual.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].start, expected[i].start) << "child " << i;
        EXPECT_EQ(actual[i].end, expected[i].end) << "child " << i;
    }
}

}  // namespace

// With spacing 6 and width 90, two gaps take 12 and leave 78, so each of three children gets 26:
// 0..26, 32..58 and 64..90. The spans start at 0 and end at 90, so one-argument Margins adds no
// outer margin here.
TEST(LayoutHGroup, SplitsEquallyWithoutSizes) {
    struct Case {
        int spacing;
        std::vector<Span> expected;
    } cases[] = {
        {0, {{0, 30}, {30, 60}, {60, 90}}},
        {6, {{0, 26}, {32, 58}, {64, 90}}},
    };
    for (const Case& c : cases) {
        auto spans = Lay(new HGroup(Margins(c.spacing)), {new Box(0, 0, 5, 5), new Box(0, 0, 5, 5), new Box(0, 0, 5, 5)},
                         {}, RECT{0, 0, 90, 20}, true);
        ExpectSpans(spans, c.expected);
    }
}

// Size codes as the cases use them: 0 takes the child's own width (30), 50 is a percentage (100 of
// 200), -1 shares what is left equally, and -2 keeps the box's 40x20 shape against the 30-high
// cross extent, giving 60.
TEST(LayoutHGroup, SizesShareTheFreeSpace) {
    struct Case {
        const char* what;
        std::vector<Box*> boxes;
        std::vector<int> sizes;
        int spacing, width;
        std::vector<Span> expected;
    } cases[] = {
        {"own extent then equal share", {new Box(0, 0, 30, 10), new Box(0, 0, 5, 10)}, {0, -1}, 10, 200,
         {{0, 30}, {40, 200}}},
        {"percentage then two equal shares", {new Box(0, 0, 1, 1), new Box(0, 0, 1, 1), new Box(0, 0, 1, 1)},
         {50, -1, -1}, 0, 200, {{0, 100}, {100, 150}, {150, 200}}},
        {"aspect ratio from the cross extent", {new Box(0, 0, 40, 20), new Box(0, 0, 1, 1)}, {-2, -1}, 0, 100,
         {{0, 60}, {60, 100}}},
    };
    for (Case& c : cases) {
        auto spans = Lay(new HGroup(Margins(c.spacing)), c.boxes, c.sizes, RECT{0, 0, c.width, 30}, true);
        SCOPED_TRACE(c.what);
        ExpectSpans(spans, c.expected);
    }
}

TEST(LayoutHGroup, MarginsShiftTheChildrenAndCutTheCross) {
    Box* a = new Box(0, 0, 1, 1);
    Box* b = new Box(0, 0, 1, 1);
    HGroup* group = new HGroup(Margins(4, 3));
    // Add returns the group, which lets the calls chain.
    group->Add(a)->Add(b);
    group->SetRect(RECT{10, 20, 110, 60});   // free 100 - 4 - 6 = 90
    EXPECT_EQ(a->m_rect.left, 13);
    EXPECT_EQ(a->m_rect.right, 58);
    EXPECT_EQ(b->m_rect.left, 62);
    EXPECT_EQ(b->m_rect.right, 107);
    EXPECT_EQ(a->m_rect.top, 23);
    EXPECT_EQ(a->m_rect.bottom, 57);
    delete group;
}

// Along the vertical axis size 0 takes the box's height (25), not its width. The -2 child scales
// its 40x20 shape to the 60-wide cross extent.
TEST(LayoutVGroup, LaysOutAlongTheHeight) {
    auto spans = Lay(new VGroup(Margins(0)), {new Box(0, 0, 10, 25), new Box(0, 0, 10, 10), new Box(0, 0, 40, 20)},
                     {0, -1, -2}, RECT{0, 0, 60, 200}, false);
    // The aspect child is 60 / 2 = 30 high; the equal share 200 - 25 - 30.
    ExpectSpans(spans, {{0, 25}, {25, 170}, {170, 200}});
}

// Only child 0 gets a size. The child added after SetItemSize has none and takes the rest, 100 -
// 10 = 90, as 10..100.
TEST(LayoutVGroup, ChildrenAddedAfterTheSizesTakeAnEqualShare) {
    Box* a = new Box(0, 0, 10, 10);
    Box* late = new Box(0, 0, 10, 10);
    VGroup* group = new VGroup;
    group->Add(a);
    group->SetItemSize(0, 0);
    group->Add(late);
    group->SetRect(RECT{0, 0, 10, 100});
    EXPECT_EQ(a->m_rect.bottom, 10);
    EXPECT_EQ(late->m_rect.top, 10);
    EXPECT_EQ(late->m_rect.bottom, 100);
    delete group;
}

// Grid(4) puts four boxes in a row, so six boxes make two rows: 100 / 4 = 25 wide and 50 / 2 = 25
// high. Boxes 4 and 5 start the second row at top 25.
TEST(LayoutGrid, FillsRowByRow) {
    std::vector<Box*> boxes;
    Grid* grid = new Grid(4);
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(new Box(0, 0, 1, 1));
        grid->Add(boxes.back());
    }
    grid->SetRect(RECT{0, 0, 100, 50});
    const RECT expected[] = {{0, 0, 25, 25},  {25, 0, 50, 25},  {50, 0, 75, 25},
                             {75, 0, 100, 25}, {0, 25, 25, 50}, {25, 25, 50, 50}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(boxes[i]->m_rect.left, expected[i].left) << i;
        EXPECT_EQ(boxes[i]->m_rect.top, expected[i].top) << i;
        EXPECT_EQ(boxes[i]->m_rect.right, expected[i].right) << i;
        EXPECT_EQ(boxes[i]->m_rect.bottom, expected[i].bottom) << i;
    }
    delete grid;
}

TEST(LayoutGrid, SpacingAndMarginsAndTruncation) {
    Box* a = new Box(0, 0, 1, 1);
    Box* b = new Box(0, 0, 1, 1);
    Box* c = new Box(0, 0, 1, 1);
    Grid* grid = new Grid(3, Margins(2, 1));
    grid->Add(a)->Add(b)->Add(c);
    grid->SetRect(RECT{0, 0, 101, 12});   // column width (99 - 4) / 3 = 31.67
    // Edges are placed with fractions and cut when stored. a ends at 1 + 31.67 = 32.67, stored as
    // 32. b starts 2 later at 34.67 (34) and ends at 66.33 (66). c starts at 68.33 (68). The
    // single row fills the height between the margins of 1, giving 1..11.
    EXPECT_EQ(a->m_rect.left, 1);
    EXPECT_EQ(a->m_rect.right, 32);
    EXPECT_EQ(b->m_rect.left, 34);
    EXPECT_EQ(b->m_rect.right, 66);
    EXPECT_EQ(c->m_rect.left, 68);
    EXPECT_EQ(a->m_rect.top, 1);
    EXPECT_EQ(a->m_rect.bottom, 11);
    delete grid;
}

// After SetRect to 300x150 the growth from the 200x100 window is 100 across and 50 down. Each
// anchor value decides which edges take it: 5 and 3 leave the box alone, 10 moves it by both, 6
// moves it across, 9 moves it down, 7 and 11 stretch the width, and 13 and 14 stretch the height.
TEST(LayoutMover, KeepsDistancesToTheAnchoredEdges) {
    const RECT window = {0, 0, 200, 100};
    struct Case {
        int anchor;
        RECT start;
        RECT afterGrowth;   // window grown to 300 x 150
    } cases[] = {
        {5, {10, 10, 50, 30}, {10, 10, 50, 30}},
        {10, {150, 70, 190, 90}, {250, 120, 290, 140}},
        {7, {10, 10, 190, 30}, {10, 10, 290, 30}},
        {6, {150, 10, 190, 30}, {250, 10, 290, 30}},
        {9, {10, 70, 50, 90}, {10, 120, 50, 140}},
        {11, {10, 70, 190, 90}, {10, 120, 290, 140}},
        {13, {10, 10, 50, 90}, {10, 10, 50, 140}},
        {14, {150, 10, 190, 90}, {250, 10, 290, 140}},
        {3, {10, 10, 50, 30}, {10, 10, 50, 30}},   // not a combination that acts
    };
    for (const Case& c : cases) {
        Box* box = new Box(c.start.left, c.start.top, c.start.right, c.start.bottom);
        // A fresh mover for each case, so every anchor is measured from the same 200x100 window.
        Mover* mover = new Mover(window);
        mover->Add(box, c.anchor);
        mover->SetRect(RECT{0, 0, 300, 150});
        EXPECT_EQ(box->m_rect.left, c.afterGrowth.left) << c.anchor;
        EXPECT_EQ(box->m_rect.top, c.afterGrowth.top) << c.anchor;
        EXPECT_EQ(box->m_rect.right, c.afterGrowth.right) << c.anchor;
        EXPECT_EQ(box->m_rect.bottom, c.afterGrowth.bottom) << c.anchor;
        delete mover;
    }
}

// Before any SetRect the group reports the smallest rectangle around its children: left 10 and top
// 15 are the minima, right 60 and bottom 40 the maxima. Once placed, it reports the rectangle it
// was given.
TEST(LayoutResizer, ReportsTheChildrenBoxUntilPlaced) {
    HGroup* group = new HGroup;
    group->Add(new Box(10, 20, 30, 40))->Add(new Box(35, 15, 60, 38));
    RECT r;
    group->GetRect(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 15);
    EXPECT_EQ(r.right, 60);
    EXPECT_EQ(r.bottom, 40);
    group->SetRect(RECT{0, 0, 100, 50});
    group->GetRect(&r);
    EXPECT_EQ(r.right, 100);
    delete group;
}

// The root's outer margin of 3 puts left at 3..23, its own width of 20 coming from size 0. The gap
// of 4 starts the column at 27, and the column fills 27..97 across and 3..57 down. The default
// VGroup leaves no gap between its two boxes.
TEST(LayoutNesting, GroupsPlaceNestedGroups) {
    Box* left = new Box(0, 0, 20, 10);
    Box* top = new Box(0, 0, 10, 10);
    Box* bottom = new Box(0, 0, 10, 10);
    VGroup* column = new VGroup;
    column->Add(top)->Add(bottom);
    HGroup* root = new HGroup(Margins(4, 3));
    root->Add(left)->Add(column);
    root->SetItemSize(0, 0);
    root->SetRect(RECT{0, 0, 100, 60});
    EXPECT_EQ(left->m_rect.left, 3);
    EXPECT_EQ(left->m_rect.right, 23);
    EXPECT_EQ(top->m_rect.left, 27);
    EXPECT_EQ(top->m_rect.right, 97);
    EXPECT_EQ(top->m_rect.top, 3);
    EXPECT_EQ(bottom->m_rect.bottom, 57);
    EXPECT_EQ(top->m_rect.bottom, bottom->m_rect.top);
    delete root;
}
