/*
 * Implements the editor's caret, selection, movement and editing commands on top of CEditText.
 * Caret and selection are line and column pairs. The selection keeps start and end in the order it
 * was made, with a negative end line meaning none, and is put in document order only when read.
 * Editing commands turn keystrokes into edit actions, with a linked flag when they continue a
 * deletion of the selection. Each edit then calls MoveBookmarks, so bookmarks follow the line
 * changes the text reported.
 */
#include "EditorModel.h"

#include <algorithm>

namespace ProgEditor {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Word characters decide word moves and double-click selection; every byte from 0xC0 up counts as
// one.
bool IsWordChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c >= 0xC0;
}

// ---- caret and selection ----

TextPos CEditorModel::Clamp(int line, int column) const {
    const int count = m_text.GetLineCount();
    // With no lines at all, every position collapses to (0, 0).
    if (count == 0) return {0, 0};
    // A line past the last one means the end of the text, whatever the column.
    if (line >= count) return {count - 1, m_text.GetLineLength(count - 1)};
    line = std::max(0, line);
    return {line, std::clamp(column, 0, m_text.GetLineLength(line))};
}

void CEditorModel::SetCaret(int line, int column) {
    const TextPos pos = Clamp(line, column);
    m_nCaretLine = pos.line;
    m_nCaretColumn = pos.column;
}

bool CEditorModel::IsSelectionEmpty() const {
    return m_nSelEndLine < 0 || (m_nSelStartLine == m_nSelEndLine && m_nSelStartColumn == m_nSelEndColumn);
}

void CEditorModel::GetOrderedSelection(TextPos& start, TextPos& end) const {
    start = {m_nSelStartLine, m_nSelStartColumn};
    end = {m_nSelEndLine, m_nSelEndColumn};
    // Start and end are kept in the order the user made them; the swap gives document order for
    // reading and deleting.
    if (end.line < start.line || (end.line == start.line && end.column < start.column)) std::swap(start, end);
}

void CEditorModel::SelectRange(int startLine, int startColumn, int endLine, int endColumn) {
    const TextPos start = Clamp(startLine, startColumn);
    const TextPos end = Clamp(endLine, endColumn);
    m_nSelStartLine = start.line;
    m_nSelStartColumn = start.column;
    m_nSelEndLine = end.line;
    m_nSelEndColumn = end.column;
    m_nCaretLine = end.line;
    m_nCaretColumn = end.column;
}

void CEditorModel::SelectLines(int first, int last) {
    // A whole-line selection runs from column 0 of first to column 0 of the line after last, and
    // Clamp turns a line past the end into the end of the last line. The caret is restored because
    // SelectRange moves it to the selection end.
    const int caretLine = m_nCaretLine, caretColumn = m_nCaretColumn;
    SelectRange(first, 0, last + 1, 0);
    m_nCaretLine = caretLine;
    m_nCaretColumn = caretColumn;
}

std::string CEditorModel::GetSelectedText() const {
    if (IsSelectionEmpty()) return std::string();
    TextPos start, end;
    GetOrderedSelection(start, end);
    return m_text.GetRangeText(start.line, start.column, end.line, end.column);
}

bool CEditorModel::IsInSelection(int line, int column) const {
    if (IsSelectionEmpty()) return false;
    TextPos start, end;
    GetOrderedSelection(start, end);
    if (line < start.line || line > end.line) return false;
    if (line == start.line && column < start.column) return false;
    // The end is exclusive: a position at end.column lies outside the selection.
    if (line == end.line && column >= end.column) return false;
    return true;
}

// Called before a caret move. With the selection key down and no selection yet, it anchors one at
// the caret, covering the whole line when in the margin and remembering the anchor line. Without
// the key, an existing selection is removed, and only then is the result true.
bool CEditorModel::BeginSelection(bool keyDown, bool margin) {
    if (keyDown) {
        if (IsSelectionEmpty()) {
            if (margin) {
                m_nMarginAnchor = m_nCaretLine;
                SelectLines(m_nCaretLine, m_nCaretLine);
            } else {
                m_nSelStartLine = m_nSelEndLine = m_nCaretLine;
                m_nSelStartColumn = m_nSelEndColumn = m_nCaretColumn;
            }
        }
        return false;
    }
    if (!HasSelection()) return false;
    RemoveSelection();
    return true;
}

// Called after the move: extends the selection to the new caret, or in the margin to whole lines
// between the anchor and the caret line.
bool CEditorModel::UpdateSelection(bool keyDown, bool margin) {
    if (!keyDown) return false;
    if (margin) {
        SelectLines(std::min(m_nMarginAnchor, m_nCaretLine), std::max(m_nMarginAnchor, m_nCaretLine));
    } else {
        if (!HasSelection()) {
            m_nSelStartLine = m_nCaretLine;
            m_nSelStartColumn = m_nCaretColumn;
        }
        m_nSelEndLine = m_nCaretLine;
        m_nSelEndColumn = m_nCaretColumn;
    }
    return true;
}

// ---- movement ----

int CEditorModel::WordLeft(int line, int column) const {
    // Skips blanks to the left, then one run of a single class, either word characters or other
    // non-blanks. In "foo.bar" it stops at 4 when starting from column 7, and at 3 when starting
    // from 4.
    const std::string& text = m_text.GetLine(line);
    int c = std::min(column, static_cast<int>(text.size()));
    while (c > 0 && IsBlank(text[c - 1])) --c;
    if (c == 0) return 0;
    const bool word = IsWordChar(static_cast<unsigned char>(text[c - 1]));
    while (c > 0 && !IsBlank(text[c - 1]) && IsWordChar(static_cast<unsigned char>(text[c - 1])) == word) --c;
    return c;
}

// Runs to the right and also skips the blanks after the run: in "ab  cd" it goes from 0 to 4.
int CEditorModel::WordRight(int line, int column) const {
    const std::string& text = m_text.GetLine(line);
    const int length = static_cast<int>(text.size());
    int c = column;
    while (c < length && IsBlank(text[c])) ++c;
    if (c < length) {
        const bool word = IsWordChar(static_cast<unsigned char>(text[c]));
        while (c < length && !IsBlank(text[c]) && IsWordChar(static_cast<unsigned char>(text[c])) == word) ++c;
    }
    while (c < length && IsBlank(text[c])) ++c;
    return c;
}

void CEditorModel::MoveLeft(bool ctrl) {
    // At a line's start the caret wraps to the end of the previous line, and with Ctrl goes on to
    // the start of that line's last word.
    if (m_nCaretColumn == 0) {
        if (m_nCaretLine == 0) return;
        --m_nCaretLine;
        m_nCaretColumn = m_text.GetLineLength(m_nCaretLine);
        if (ctrl) m_nCaretColumn = WordLeft(m_nCaretLine, m_nCaretColumn);
        return;
    }
    m_nCaretColumn = ctrl ? WordLeft(m_nCaretLine, m_nCaretColumn) : m_nCaretColumn - 1;
}

void CEditorModel::MoveRight(bool ctrl) {
    const int length = m_text.GetLineLength(m_nCaretLine);
    // At a line's end the caret wraps to the next line's start; with Ctrl it goes past that line's
    // first word and the blanks after it.
    if (m_nCaretColumn >= length) {
        if (m_nCaretLine + 1 >= m_text.GetLineCount()) return;
        ++m_nCaretLine;
        m_nCaretColumn = ctrl ? WordRight(m_nCaretLine, 0) : 0;
        return;
    }
    m_nCaretColumn = ctrl ? WordRight(m_nCaretLine, m_nCaretColumn) : m_nCaretColumn + 1;
}

void CEditorModel::MoveUp() {
    // SetCaret clamps the column, so moving onto a shorter line lands at its end, and the earlier
    // column is not kept.
    if (m_nCaretLine > 0) SetCaret(m_nCaretLine - 1, m_nCaretColumn);
}

void CEditorModel::MoveDown() {
    if (m_nCaretLine + 1 < m_text.GetLineCount()) SetCaret(m_nCaretLine + 1, m_nCaretColumn);
}

void CEditorModel::MoveHome(bool ctrl) {
    m_nCaretColumn = 0;
    if (ctrl) m_nCaretLine = 0;
}

void CEditorModel::MoveEnd(bool ctrl) {
    if (ctrl) m_nCaretLine = m_text.GetLineCount() - 1;
    m_nCaretColumn = m_text.GetLineLength(m_nCaretLine);
}

void CEditorModel::SelectWordAt(int line, int column) {
    RemoveSelection();
    SetCaret(line, column);
    const std::string& text = m_text.GetLine(m_nCaretLine);
    const int length = static_cast<int>(text.size());
    int from = m_nCaretColumn, to = m_nCaretColumn;
    // Past the line end nothing is selected; only the caret is set.
    if (from >= length) return;
    if (IsWordChar(static_cast<unsigned char>(text[from]))) {
        while (from > 0 && IsWordChar(static_cast<unsigned char>(text[from - 1]))) --from;
        while (to < length && IsWordChar(static_cast<unsigned char>(text[to]))) ++to;
    } else {
        // A non-word character, a blank included, selects just itself.
        ++to;
    }
    SelectRange(m_nCaretLine, from, m_nCaretLine, to);
}

// ---- editing ----

void CEditorModel::DeleteSelection(bool linked) {
    TextPos start, end;
    GetOrderedSelection(start, end);
    RemoveSelection();
    m_nCaretLine = start.line;
    m_nCaretColumn = start.column;
    // The selection end is exclusive but CDelSelection's end is inclusive, hence end.column - 1.
    // An end at column 0 gives -1, which deletes up to the start of that line.
    Record(new CDelSelection(start.line, start.column, end.line, end.column - 1), linked);
    MoveBookmarks();
}

void CEditorModel::KeyDelete() {
    if (!IsSelectionEmpty()) {
        DeleteSelection(false);
        return;
    }
    RemoveSelection();
    const int length = m_text.GetLineLength(m_nCaretLine);
    // At the very end of the text there is nothing to delete; elsewhere, a caret at a line end
    // makes CDelText delete the line break.
    if (m_nCaretLine + 1 >= m_text.GetLineCount() && m_nCaretColumn >= length) return;
    m_text.Do(new CDelText(m_nCaretLine, m_nCaretColumn, m_nCaretColumn));
    MoveBookmarks();
}

void CEditorModel::KeyBackspace() {
    if (!IsSelectionEmpty()) {
        DeleteSelection(false);
        return;
    }
    RemoveSelection();
    if (m_nCaretColumn > 0) {
        --m_nCaretColumn;
        m_text.Do(new CDelText(m_nCaretLine, m_nCaretColumn, m_nCaretColumn));
    } else if (m_nCaretLine > 0) {
        --m_nCaretLine;
        m_nCaretColumn = m_text.GetLineLength(m_nCaretLine);
        m_text.Do(new CDelText(m_nCaretLine, m_nCaretColumn, m_nCaretColumn));
    } else {
        return;
    }
    MoveBookmarks();
}

bool CEditorModel::TypeChar(char c, int repeat, bool shift) {
    if (!HasLines()) return false;
    // Escape only clears the selection, and the result says whether there was one.
    if (c == kEscapeChar) {
        const bool had = !IsSelectionEmpty();
        RemoveSelection();
        return had;
    }
    // Tab with a selection indents the selected lines, or with Shift unindents them, instead of
    // replacing them.
    if (c == kTabChar && !IsSelectionEmpty()) {
        IndentSelection(!shift);
        return true;
    }
    bool linked = false;
    // Typing over a selection deletes it first, and what is typed is then recorded as linked to
    // that deletion.
    if (!IsSelectionEmpty()) {
        DeleteSelection(false);
        linked = true;
    }
    RemoveSelection();
    // A backspace character only removes the selection here, and the result tells whether one was
    // deleted.
    if (c == kBackspaceChar) return linked;
    if (c == kReturnChar) c = kLineFeedChar;
    // A repeat count below 1 still types once.
    for (int i = 0; i < std::max(1, repeat); ++i) {
        if (c == kLineFeedChar) {
            // In overwrite mode Enter only moves to the next line: no line
            // break, so nothing to indent.
            if (!m_bOverwrite) {
                Record(new CAddText(m_nCaretLine, m_nCaretColumn, "\n"), linked);
                MoveBookmarks();
            }
            // The caret moves down in both modes, stopping at the last line.
            m_nCaretLine = std::min(m_nCaretLine + 1, m_text.GetLineCount() - 1);
            m_nCaretColumn = 0;
            // Auto-indent copies the indentation of the line above and places the caret after it.
            if (!m_bOverwrite && m_bAutoIndent) m_nCaretColumn = m_text.AutoIndent(m_nTabSize, m_nCaretLine);
            continue;
        }
        if (m_bOverwrite)
            Record(new CReplaceSymbol(c, m_nCaretLine, m_nCaretColumn), linked);
        else
            Record(new CAddText(m_nCaretLine, m_nCaretColumn, std::string(1, c)), linked);
        MoveBookmarks();
        ++m_nCaretColumn;
    }
    return true;
}

void CEditorModel::Paste(const std::string& text) {
    if (!HasLines() || text.empty()) return;
    bool linked = false;
    if (!IsSelectionEmpty()) {
        DeleteSelection(false);
        linked = true;
    }
    RemoveSelection();
    // End is read before Record, which takes over the action.
    auto* action = new CPasteText(m_nCaretLine, m_nCaretColumn, text);
    const TextPos end = action->End();
    Record(action, linked);
    m_nCaretLine = end.line;
    m_nCaretColumn = end.column;
    MoveBookmarks();
}

void CEditorModel::SelectAll() {
    if (!HasLines()) return;
    const int last = m_text.GetLineCount() - 1;
    SelectRange(0, 0, last, m_text.GetLineLength(last));
    // Everything is selected, but the caret goes to the start of the text.
    m_nCaretLine = m_nCaretColumn = 0;
}

void CEditorModel::IndentSelection(bool increase) {
    if (!HasLines()) return;
    int first, last;
    if (IsSelectionEmpty()) {
        first = last = m_nCaretLine;
    } else {
        TextPos start, end;
        GetOrderedSelection(start, end);
        // A selection inside one line is left unchanged.
        if (start.line == end.line) return;
        first = start.line;
        // A selection ending at column 0 of a line does not include that line.
        last = end.column == 0 ? end.line - 1 : end.line;
    }
    if (increase)
        m_text.IndentLines(first, last);
    else
        m_text.UnindentLines(first, last, m_nTabSize);
    SelectLines(first, last);
    // SetCaret clamps the caret, whose column may now lie past a shortened line.
    SetCaret(m_nCaretLine, m_nCaretColumn);
}

bool CEditorModel::Undo() {
    RemoveSelection();
    int line = 0, column = 0;
    // With an empty history the result is false and the caret and bookmarks stay put; the
    // selection is removed either way.
    if (!m_text.Undo(line, column)) return false;
    SetCaret(line, column);
    MoveBookmarks();
    return true;
}

bool CEditorModel::Redo() {
    RemoveSelection();
    int line = 0, column = 0;
    if (!m_text.Redo(line, column)) return false;
    SetCaret(line, column);
    MoveBookmarks();
    return true;
}

bool CEditorModel::DropText(const std::string& text, bool move) {
    if (!HasLines() || text.empty()) return false;
    // A drop inside the selection is refused.
    if (IsInSelection(m_nCaretLine, m_nCaretColumn)) return false;
    bool linked = false;
    if (move && !IsSelectionEmpty()) {
        TextPos start, end;
        GetOrderedSelection(start, end);
        TextPos caret = Caret();
        // For a move, the drop point is shifted to where it will lie after the selection is
        // deleted. A caret below the selection moves up by the removed lines, and one after the
        // end on the selection's last line moves onto the start line: selection (1, 4) to (1, 8)
        // and caret (1, 10) give (1, 6).
        if (caret.line > end.line) {
            caret.line -= end.line - start.line;
        } else if (caret.line == end.line && caret.column >= end.column) {
            caret = {start.line, start.column + caret.column - end.column};
        }
        RemoveSelection();
        // The deletion opens a new undo step and the paste is linked to it, so one Undo restores
        // both.
        m_text.Do(new CDelSelection(start.line, start.column, end.line, end.column - 1));
        MoveBookmarks();
        m_nCaretLine = caret.line;
        m_nCaretColumn = caret.column;
        linked = true;
    }
    const TextPos from = Caret();
    auto* action = new CPasteText(from.line, from.column, text);
    const TextPos to = action->End();
    Record(action, linked);
    MoveBookmarks();
    // The dropped text becomes the selection, with the caret at its end.
    m_nSelStartLine = from.line;
    m_nSelStartColumn = from.column;
    m_nSelEndLine = m_nCaretLine = to.line;
    m_nSelEndColumn = m_nCaretColumn = to.column;
    return true;
}

// ---- bookmarks ----

void CEditorModel::GoToBookmark(bool next, bool shift) {
    // Bookmarks wrap around; without bookmarks the target is -1 and nothing moves.
    const int target = next ? m_bookmarks.Next(m_nCaretLine) : m_bookmarks.Previous(m_nCaretLine);
    if (target < 0 || !HasLines()) return;
    // Going through BeginSelection and UpdateSelection lets Shift extend the selection to the
    // bookmark.
    BeginSelection(shift, false);
    // A bookmark past the last line takes the caret to the last line.
    m_nCaretLine = std::min(target, m_text.GetLineCount() - 1);
    m_nCaretColumn = 0;
    UpdateSelection(shift, false);
}

void CEditorModel::MoveBookmarks() {
    // Takes the first changed line and the line-count change of the last text operation, and
    // shifts the bookmarks at or after that line.
    int line = 0, change = 0;
    m_text.GetLastChange(line, change);
    m_bookmarks.Move(line, change);
}

void CEditorModel::ResetPositions() {
    m_nCaretLine = m_nCaretColumn = 0;
    RemoveSelection();
}

}  // namespace ProgEditor
