// Bookmarked line numbers in ascending order.
#pragma once

#include <vector>

namespace ProgEditor {

class CBookmarks {
public:
    void Toggle(int line);
    // The first bookmark after line, else the smallest; -1 without bookmarks.
    int Next(int line) const;
    // The last bookmark before line, else the largest; -1 without bookmarks.
    int Previous(int line) const;
    void Clear() { m_lines.clear(); }
    bool HasBookmarks() const { return !m_lines.empty(); }
    // After an edit: every bookmark at or after firstLine moves by change
    // (never above line 0; two may come to one line).
    void Move(int firstLine, int change);
    const std::vector<int>& Lines() const { return m_lines; }

private:
    std::vector<int> m_lines;
};

}  // namespace ProgEditor
