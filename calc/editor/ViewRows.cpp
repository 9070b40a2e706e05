/*
 * Paints a view's rows through PaintLine. For each row it records whether a multi-line comment is
 * open at the row's start, plus the state after the last row. PaintAll rebuilds that record.
 * PaintChangedLine uses it to start one row from the right comment state, and stops once the rows
 * below start as before.
 */
#include "ViewRows.h"

#include <algorithm>

namespace ProgEditor {

namespace {

// A single-line comment ends with its line; only a multi-line one carries on.
bool CommentCarriesOn(const PaintState& state) { return state.inComment && !state.singleLineComment; }

}  // namespace

void CViewRows::PaintRow(const CEditText& text, int row, int lineHeight, PaintState& state, RowRange& painted) {
    state.y = row * lineHeight;
    painted.widest = std::max(painted.widest, PaintLine(text.GetLine(m_topLine + row), state));
    painted.end = row + 1;
}

RowRange CViewRows::PaintAll(const CEditText& text, int topLine, int rows, int lineHeight, PaintState& state) {
    m_topLine = topLine;
    // Rows past the text's end are not painted; a top line past the end gives zero rows.
    const int count = std::max(0, std::min(rows, text.GetLineCount() - topLine));
    m_commentAtStart.assign(static_cast<std::size_t>(count) + 1, 0);
    RowRange painted;
    state.inComment = state.singleLineComment = false;
    for (int row = 0; row < count; ++row) {
        m_commentAtStart[static_cast<std::size_t>(row)] = CommentCarriesOn(state);
        PaintRow(text, row, lineHeight, state, painted);
    }
    m_commentAtStart[static_cast<std::size_t>(count)] = CommentCarriesOn(state);
    return painted;
}

bool CViewRows::PaintChangedLine(const CEditText& text, int topLine, int line, int lineHeight, PaintState& state,
                                 RowRange& painted) {
    painted = RowRange();
    const int rows = static_cast<int>(m_commentAtStart.size()) - 1;
    // An empty record (never painted, or forgotten) gives rows of -1. A scrolled view, or a text
    // now shorter than the record, also needs a whole paint.
    if (rows < 0 || topLine != m_topLine || m_topLine + rows > text.GetLineCount()) return false;
    int row = line - m_topLine;
    if (row < 0 || row >= rows) return true;   // not in view, and the view's own start does not change
    painted.first = row;
    // The row starts in its recorded state; a single-line comment never carries in.
    state.inComment = m_commentAtStart[static_cast<std::size_t>(row)] != 0;
    state.singleLineComment = false;
    for (; row < rows; ++row) {
        state.sink->ClearRow(row * lineHeight, lineHeight);
        PaintRow(text, row, lineHeight, state, painted);
        const char after = CommentCarriesOn(state);
        char& next = m_commentAtStart[static_cast<std::size_t>(row) + 1];
        if (next == after) break;
        next = after;
    }
    return true;
}

}  // namespace ProgEditor
