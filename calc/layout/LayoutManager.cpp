/*
 * Implements the layout tree: Window leaves read and move real controls, and groups compute their
 * children's rectangles from their own and pass them down through SetRect. Resizer-based groups
 * take a first rectangle from the children's bounding box plus margins. HGroup and VGroup split
 * their axis by sizes set with SetItemSize, Grid cuts equal cells, and Mover keeps the anchor
 * distances it recorded when each child was added.
 */
#include "LayoutManager.h"

#include <cmath>

namespace LayoutManager {

namespace {
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
}  // namespace

// ---- Window ----------------------------------------------------------------------

#if defined(_WIN32)
RECT* Window::GetRect(RECT* out) {
    // GetWindowRect gives screen coordinates; both corners are mapped into the parent's client
    // area to match what MoveWindow in SetRect expects.
    GetWindowRect(m_hWnd, out);
    HWND parent = GetParent(m_hWnd);
    POINT corners[2] = {{out->left, out->top}, {out->right, out->bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    *out = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return out;
}

void Window::SetRect(const RECT& r) { MoveWindow(m_hWnd, r.left, r.top, Width(r), Height(r), TRUE); }

Group* Group::Add(HWND control) { return Add(new Window(control)); }

Mover* Mover::Add(HWND control, int anchor) { return Add(new Window(control), anchor); }
#endif

// ---- Group -----------------------------------------------------------------------

Group::~Group() {
    // Deletes only the layout items; Window declares no destructor, so its control is left alone.
    for (IItem* child : m_children) delete child;
}

Group* Group::Add(IItem* item) {
    m_children.push_back(item);
    return this;
}

RECT* Group::GetRect(RECT* out) {
    *out = m_rect;
    return out;
}

RECT Group::ChildrenBoundingBox() {
    // Starts from an inverted box so that any child widens it; a group without children returns
    // this inverted box unchanged.
    RECT box = {10000, 10000, -10000, -10000};
    for (IItem* child : m_children) {
        RECT r;
        child->GetRect(&r);
        if (r.left < box.left) box.left = r.left;
        if (r.top < box.top) box.top = r.top;
        if (r.right > box.right) box.right = r.right;
        if (r.bottom > box.bottom) box.bottom = r.bottom;
    }
    return box;
}

RECT* Resizer::GetRect(RECT* out) {
    // A bottom of 0 means no rectangle has been stored yet; the grown box is then cached. Example:
    // children spanning {10,20,110,70} with all margins 5 give {5,15,115,75}.
    if (m_rect.bottom == 0) {
        RECT box = ChildrenBoundingBox();
        m_rect = RECT{box.left - m_margins.left, box.top - m_margins.top, box.right + m_margins.right,
                      box.bottom + m_margins.bottom};
    }
    *out = m_rect;
    return out;
}

// ---- proportional groups -----------------------------------------------------------

ProportionalResizingGroup* ProportionalResizingGroup::SetItemSize(unsigned index, int size) {
    // The first call gives every child present now an equal share; indexes past that count are
    // ignored.
    if (m_sizes.empty()) m_sizes.assign(m_children.size(), kEqualShare);
    if (index >= m_sizes.size()) return this;
    m_sizes[index] = size;
    if (size == kKeepAspect) {
        if (m_ratios.size() < m_children.size()) m_ratios.resize(m_children.size(), 0.0f);
        RECT r;
        m_children[index]->GetRect(&r);
        // The aspect is captured from the child's rectangle at this call; a zero height stores 0,
        // which later yields a zero extent.
        m_ratios[index] = Height(r) != 0 ? static_cast<float>(Width(r)) / static_cast<float>(Height(r)) : 0.0f;
    }
    return this;
}

std::vector<ProportionalResizingGroup::Span> ProportionalResizingGroup::ComputeSpans(int total, int cross,
                                                                                     int startMargin, int endMargin,
                                                                                     bool horizontal) {
    const std::size_t n = m_children.size();
    std::vector<Span> spans(n);
    if (n == 0) return spans;
    const int spacing = m_margins.spacing;
    float free = static_cast<float>(total - spacing * static_cast<int>(n - 1) - startMargin - endMargin);

    // Without sizes every child gets the same fractional share; starts round up and ends round
    // down. Example: total 100, spacing 4, three children, no margins: free 92, share 30.67, spans
    // [0,30], [35,65], [70,100].
    if (m_sizes.empty()) {
        const float share = free / static_cast<float>(n);
        float f = static_cast<float>(startMargin);
        for (std::size_t j = 0; j < n; ++j) {
            spans[j] = {static_cast<int>(std::ceil(f)), static_cast<int>(std::floor(f + share))};
            f += share + static_cast<float>(spacing);
        }
        return spans;
    }

    // A child added after the sizes were set counts as an equal share.
    auto sizeOf = [&](std::size_t j) { return j < m_sizes.size() ? m_sizes[j] : static_cast<int>(kEqualShare); };
    std::vector<float> fixed(n, 0.0f);   // extents of the size-0 and size -2 children
    // Fixed extents are taken out of the free space before any percentage is applied.
    for (std::size_t j = n; j-- > 0;) {
        const int size = sizeOf(j);
        if (size == kOwnExtent) {
            RECT r;
            m_children[j]->GetRect(&r);
            fixed[j] = static_cast<float>(horizontal ? Width(r) : Height(r));
        } else if (size == kKeepAspect) {
            const float ratio = j < m_ratios.size() ? m_ratios[j] : 0.0f;
            // A kept-aspect child is as wide as cross times its ratio in a row, or as tall as
            // cross divided by it in a column.
            const float extent = horizontal ? static_cast<float>(cross) * ratio
                                            : (ratio != 0.0f ? static_cast<float>(cross) / ratio : 0.0f);
            fixed[j] = std::floor(extent);
        } else {
            continue;
        }
        free -= fixed[j];
    }
    // Percentages are of the free space left after fixed extents, and equal-share children split
    // what the percentages leave. Example: free 200, sizes {30, -1, -1}: rest 70, count 2, share
    // 70 each, and the first child gets 60.
    int rest = 100;
    int count = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const int size = sizeOf(j);
        if (size >= 0) rest -= size;
        if (size == kEqualShare) ++count;
    }
    const float share = count != 0 ? free * static_cast<float>(rest) / 100.0f / static_cast<float>(count) : 0.0f;

    float f = static_cast<float>(startMargin);
    for (std::size_t j = 0; j < n; ++j) {
        const int size = sizeOf(j);
        // Each span's start and end are floored from one running float, so rounding does not
        // accumulate across children.
        spans[j].start = static_cast<int>(std::floor(f));
        if (size == kOwnExtent || size == kKeepAspect) f += fixed[j];
        else if (size > 0) f += free * static_cast<float>(size) / 100.0f;
        else if (size == kEqualShare) f += share;
        spans[j].end = static_cast<int>(std::floor(f));
        f += static_cast<float>(spacing);
    }
    return spans;
}

void HGroup::SetRect(const RECT& r) {
    // The cross extent passed down is the height inside the top and bottom margins, which
    // kept-aspect children scale from.
    const int cross = Height(r) - m_margins.top - m_margins.bottom;
    std::vector<Span> spans = ComputeSpans(Width(r), cross, m_margins.left, m_margins.right, true);
    for (std::size_t j = 0; j < m_children.size(); ++j)
        m_children[j]->SetRect(RECT{r.left + spans[j].start, r.top + m_margins.top, r.left + spans[j].end,
                                    r.bottom - m_margins.bottom});
    // Storing the rectangle makes later GetRect calls return it instead of the bounding box.
    m_rect = r;
}

void VGroup::SetRect(const RECT& r) {
    const int cross = Width(r) - m_margins.left - m_margins.right;
    std::vector<Span> spans = ComputeSpans(Height(r), cross, m_margins.top, m_margins.bottom, false);
    for (std::size_t j = 0; j < m_children.size(); ++j)
        m_children[j]->SetRect(RECT{r.left + m_margins.left, r.top + spans[j].start, r.right - m_margins.right,
                                    r.top + spans[j].end});
    m_rect = r;
}

// ---- Grid ------------------------------------------------------------------------

void Grid::SetRect(const RECT& r) {
    const int n = static_cast<int>(m_children.size());
    if (n == 0) return;
    // Rows round up: five children in two columns make three rows, the last holding one child in
    // its first cell.
    const int rows = (n + m_columns - 1) / m_columns;
    const float spacing = static_cast<float>(m_margins.spacing);
    const float rowHeight =
        (static_cast<float>(Height(r) - m_margins.top - m_margins.bottom) - spacing * static_cast<float>(rows - 1)) /
        static_cast<float>(rows);
    const float columnWidth = (static_cast<float>(Width(r) - m_margins.left - m_margins.right) -
                               spacing * static_cast<float>(m_columns - 1)) /
                              static_cast<float>(m_columns);
    float y = static_cast<float>(m_margins.top);
    int child = 0;
    for (int row = 0; row < rows; ++row) {
        float x = static_cast<float>(m_margins.left);
        for (int column = 0; column < m_columns && child < n; ++column, ++child) {
            m_children[child]->SetRect(RECT{r.left + static_cast<int>(x), r.top + static_cast<int>(y),
                                            r.left + static_cast<int>(x + columnWidth),
                                            r.top + static_cast<int>(y + rowHeight)});
            x += columnWidth + spacing;
        }
        y += rowHeight + spacing;
    }
}

// ---- Mover -------------------------------------------------------------------------

Group* Mover::Add(IItem* item) {
    // The plain Add keeps the child's offset from the Mover's top-left corner, with anchor left
    // and top (5).
    RECT i;
    item->GetRect(&i);
    m_children.push_back(item);
    m_anchors.push_back({i.left - m_rect.left, i.top - m_rect.top, 0, 0, kAnchorLeft | kAnchorTop});
    return this;
}

Mover* Mover::Add(IItem* item, int anchor) {
    const RECT& m = m_rect;
    RECT i;
    item->GetRect(&i);
    AnchorRecord record = {0, 0, 0, 0, anchor};
    // Anchors are sums of the Anchor bits, and only these eight are recorded. A right or bottom
    // anchor stores a signed offset from that edge, and a stretching pair also stores the distance
    // to the far edge. Example: Mover {0,0,300,200}, child {250,10,290,30}, anchor 6: dx -10, dy
    // 10.
    switch (anchor) {
    case 5: case 7: case 13:
        record.dx = i.left - m.left;
        record.dy = i.top - m.top;
        if (anchor == 7) record.rightDistance = m.right - i.right;
        if (anchor == 13) record.bottomDistance = m.bottom - i.bottom;
        break;
    case 6: case 14:
        record.dx = i.right - m.right;
        record.dy = i.top - m.top;
        if (anchor == 14) record.bottomDistance = m.bottom - i.bottom;
        break;
    case 9: case 11:
        record.dx = i.left - m.left;
        record.dy = i.bottom - m.bottom;
        if (anchor == 11) record.rightDistance = m.right - i.right;
        break;
    case 10:
        record.dx = i.right - m.right;
        record.dy = i.bottom - m.bottom;
        break;
    // Any other combination, such as 15 or 3, keeps zero offsets; SetRect then leaves that child
    // where it is.
    default: break;
    }
    m_children.push_back(item);
    m_anchors.push_back(record);
    return this;
}

RECT* Mover::GetRect(RECT* out) {
    // An unset rectangle becomes the children's bounding box. A zero-height rectangle with a
    // nonzero bottom keeps its left and top unless children reach beyond them, and takes its right
    // and bottom from the children.
    if (m_rect.bottom == 0) {
        m_rect = ChildrenBoundingBox();
    } else if (m_rect.bottom == m_rect.top) {
        RECT box = ChildrenBoundingBox();
        m_rect.left = box.left < m_rect.left ? box.left : m_rect.left;
        m_rect.top = box.top < m_rect.top ? box.top : m_rect.top;
        m_rect.right = box.right;
        m_rect.bottom = box.bottom;
    }
    *out = m_rect;
    return out;
}

void Mover::SetRect(const RECT& r) {
    for (std::size_t j = 0; j < m_children.size(); ++j) {
        const AnchorRecord& a = m_anchors[j];
        RECT i;
        m_children[j]->GetRect(&i);
        // Width and height come from the child's current rectangle, so a child keeps its size
        // except along a stretching pair. In the anchor-6 example, a new rectangle {0,0,400,250}
        // moves the child to {350,10,390,30}.
        const int w = Width(i), h = Height(i);
        switch (a.anchor) {
        case 5: case 7: case 13:
            i = RECT{r.left + a.dx, r.top + a.dy, r.left + a.dx + w, r.top + a.dy + h};
            if (a.anchor == 7) i.right = r.right - a.rightDistance;
            if (a.anchor == 13) i.bottom = r.bottom - a.bottomDistance;
            break;
        case 6: case 14:
            i = RECT{r.right + a.dx - w, r.top + a.dy, r.right + a.dx, r.top + a.dy + h};
            if (a.anchor == 14) i.bottom = r.bottom - a.bottomDistance;
            break;
        case 9: case 11:
            i = RECT{r.left + a.dx, r.bottom + a.dy - h, r.left + a.dx + w, r.bottom + a.dy};
            if (a.anchor == 11) i.right = r.right - a.rightDistance;
            break;
        case 10:
            i = RECT{r.right + a.dx - w, r.bottom + a.dy - h, r.right + a.dx, r.bottom + a.dy};
            break;
        default: break;
        }
        m_children[j]->SetRect(i);
    }
    m_rect = r;
}

}  // namespace LayoutManager
