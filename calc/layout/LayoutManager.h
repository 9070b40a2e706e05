// Layout of a resizable dialog's controls: a tree of items whose leaves are
// control windows and whose groups place their children side by side
// (HGroup), one under another (VGroup), in a grid (Grid) or at fixed
// distances from chosen edges (Mover). The window builds the tree once and
// hands each new client rectangle to the root's SetRect. Groups own their
// children; deleting the root deletes the tree but not the controls.
#pragma once

#include "WinTypes.h"

#include <vector>

namespace LayoutManager {

class IItem {
public:
    virtual ~IItem() = default;
    // The item's rectangle in the parent window's client coordinates.
    virtual RECT* GetRect(RECT* out) = 0;
    virtual void SetRect(const RECT& r) = 0;
    virtual void Reserved() {}
};

#if defined(_WIN32)
// A control window.
class Window : public IItem {
public:
    explicit Window(HWND control) : m_hWnd(control) {}
    RECT* GetRect(RECT* out) override;
    void SetRect(const RECT& r) override;   // MoveWindow with repainting

private:
    HWND m_hWnd;
};
#endif

class Group : public IItem {
public:
    Group() = default;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    ~Group() override;

#if defined(_WIN32)
    Group* Add(HWND control);
#endif
    virtual Group* Add(IItem* item);   // takes ownership
    RECT* GetRect(RECT* out) override;

protected:
    // Smallest rectangle holding every child's GetRect.
    RECT ChildrenBoundingBox();

    std::vector<IItem*> m_children;
    RECT m_rect = {0, 0, 0, 0};
};

struct Margins {
    Margins() = default;
    explicit Margins(int spacing) : spacing(spacing) {}
    Margins(int spacing, int all) : spacing(spacing), left(all), top(all), right(all), bottom(all) {}
    int spacing = 0;   // gap between neighbouring children
    int left = 0, top = 0, right = 0, bottom = 0;
};

class Resizer : public Group {
public:
    explicit Resizer(const Margins& margins) : m_margins(margins) {}
    // Until a rectangle is stored: the children's bounding box grown by the margins.
    RECT* GetRect(RECT* out) override;

protected:
    Margins m_margins;
};

// Item sizes along the group's axis.
enum ItemSize {
    kOwnExtent = 0,       // the child's own width (HGroup) or height (VGroup)
    kEqualShare = -1,     // an equal share of what the percentages leave
    kKeepAspect = -2,     // follows from the cross extent and the child's shape
};                        // 1 ... 100: that percentage of the free space

class ProportionalResizingGroup : public Resizer {
public:
    using Resizer::Resizer;
    // Call after every child is added; the first call sets every size to -1.
    ProportionalResizingGroup* SetItemSize(unsigned index, int size);

protected:
    struct Span {
        int start, end;
    };
    // Start and end offsets of every child along the axis, from the group's start.
    std::vector<Span> ComputeSpans(int total, int cross, int startMargin, int endMargin, bool horizontal);

    std::vector<int> m_sizes;
    std::vector<float> m_ratios;   // width / height of the -2 children
};

class HGroup : public ProportionalResizingGroup {
public:
    explicit HGroup(const Margins& margins = Margins()) : ProportionalResizingGroup(margins) {}
    void SetRect(const RECT& r) override;
};

class VGroup : public ProportionalResizingGroup {
public:
    explicit VGroup(const Margins& margins = Margins()) : ProportionalResizingGroup(margins) {}
    void SetRect(const RECT& r) override;
};

// Children fill equal cells row by row.
class Grid : public Resizer {
public:
    Grid(int columns, const Margins& margins = Margins()) : Resizer(margins), m_columns(columns < 1 ? 1 : columns) {}
    void SetRect(const RECT& r) override;

private:
    int m_columns;
};

// Anchors of a Mover child.
enum Anchor { kAnchorLeft = 1, kAnchorRight = 2, kAnchorTop = 4, kAnchorBottom = 8 };

// Keeps each child at fixed distances from the edges its anchor names; a
// child anchored to both left and right (or top and bottom) stretches.
class Mover : public Group {
public:
    explicit Mover(const RECT& r) { m_rect = r; }
    using Group::Add;
#if defined(_WIN32)
    Mover* Add(HWND control, int anchor);
#endif
    Group* Add(IItem* item) override;   // anchored left and top
    Mover* Add(IItem* item, int anchor);
    RECT* GetRect(RECT* out) override;
    void SetRect(const RECT& r) override;

private:
    struct AnchorRecord {
        int dx, dy, rightDistance, bottomDistance, anchor;
    };
    std::vector<AnchorRecord> m_anchors;
};

}  // namespace LayoutManager
