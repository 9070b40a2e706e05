// The rows of the editor's view as last painted, so that a change inside one
// line repaints that row, and the rows below it only while the change opens
// or closes a comment that runs on into them.
#pragma once

#include "EditText.h"
#include "LinePainter.h"

#include <vector>

namespace ProgEditor {

struct RowRange {
    int first = 0;   // the first row painted (0 = the view's top line)
    int end = 0;     // one past the last; first == end: nothing painted
    int widest = 0;  // the widest of the painted lines, in pixels
};

class CViewRows {
public:
    // Paints the lines from topLine down, a row of lineHeight pixels each,
    // into rows rows (fewer when the text ends), and remembers each row's
    // comment state. state carries the sink, language and geometry.
    RowRange PaintAll(const CEditText& text, int topLine, int rows, int lineHeight, PaintState& state);
    // After a change inside line (the line count unchanged): repaints its row,
    // each cleared first, and the rows below while their start state changed.
    // False when the rows are not known (paint all instead).
    bool PaintChangedLine(const CEditText& text, int topLine, int line, int lineHeight, PaintState& state,
                          RowRange& painted);
    // The next paint must be a whole one.
    void Forget() { m_commentAtStart.clear(); }

private:
    void PaintRow(const CEditText& text, int row, int lineHeight, PaintState& state, RowRange& painted);

    int m_topLine = 0;
    // One entry a painted row, and one more for the state after the last:
    // whether a multi-line comment is open at the row's start.
    std::vector<char> m_commentAtStart;
};

}  // namespace ProgEditor
