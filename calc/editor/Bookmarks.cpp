/*
 * Keeps the bookmarked lines as a sorted vector. Toggle inserts or removes a line found by binary
 * search, Next and Previous wrap around at the ends, and Move shifts lines after an edit.
 */
#include "Bookmarks.h"

#include <algorithm>

namespace ProgEditor {

void CBookmarks::Toggle(int line) {
    const auto at = std::lower_bound(m_lines.begin(), m_lines.end(), line);
    if (at != m_lines.end() && *at == line)
        m_lines.erase(at);
    else
        m_lines.insert(at, line);
}

int CBookmarks::Next(int line) const {
    if (m_lines.empty()) return -1;
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), line);
    return after != m_lines.end() ? *after : m_lines.front();
}

int CBookmarks::Previous(int line) const {
    if (m_lines.empty()) return -1;
    const auto at = std::lower_bound(m_lines.begin(), m_lines.end(), line);
    return at != m_lines.begin() ? *(at - 1) : m_lines.back();
}

// Example: with bookmarks 3 and 9, Move(5, -2) leaves 3, which lies below firstLine, and turns 9
// into 7.
void CBookmarks::Move(int firstLine, int change) {
    if (change == 0) return;
    for (int& line : m_lines)
        if (line >= firstLine) line = std::max(0, line + change);
}

}  // namespace ProgEditor
