/*
 * Implements the edit actions on CEditText. Each Apply makes its change through the text's
 * primitive edits and records what it removed, so Revert can put it back. CanMerge and Merge let
 * consecutive typing or deleting on one line collapse into a single undo step. Typed text merges
 * while it continues at the end of the previous insert, and deletions merge while their ranges
 * touch on the same line. Line breaks stay separate actions that split or join lines.
 */
#include "EditActions.h"

#include "EditText.h"

#include <algorithm>

namespace ProgEditor {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// ---- typed text ----

bool CAddText::CanMerge(const CEditAction& following) const {
    // Only a non-empty typed insert can absorb the next one; pasted text reports kPasteText and so
    // never merges here.
    if (following.GetKind() != kAddText || m_text.empty()) return false;
    const auto& next = static_cast<const CAddText&>(following);
    if (next.m_nLine != m_nLine || next.m_text.empty()) return false;
    // The next insert must begin exactly where this one ends: "ab" typed at column 4 merges only
    // with text typed at column 6.
    if (next.m_nColumn != m_nColumn + static_cast<int>(m_text.size())) return false;
    const char last = m_text.back();
    const char first = next.m_text.front();
    // A line break is never merged, so each Enter stays its own step and Apply's check of the
    // first character still identifies it.
    if (last == '\n' || first == '\n') return false;
    return !(IsBlank(last) && !IsBlank(first));   // a new word starts a new step
}

void CAddText::Merge(const CEditAction& following) { m_text += static_cast<const CAddText&>(following).m_text; }

void CAddText::Apply(CEditText& text) {
    // A leading "\n" marks the line-break action, which splits the line instead of inserting
    // characters.
    if (!m_text.empty() && m_text.front() == '\n')
        text.SplitLine(m_nLine, m_nColumn);
    else
        text.InsertInLine(m_nLine, m_nColumn, m_text);
}

TextPos CAddText::Revert(CEditText& text) const {
    if (!m_text.empty() && m_text.front() == '\n')
        text.JoinNext(m_nLine);
    else
        text.DeleteRange(m_nLine, m_nColumn, m_nLine, m_nColumn + static_cast<int>(m_text.size()));
    // Undo leaves the caret where the typing started.
    return {m_nLine, m_nColumn};
}

TextPos CAddText::RedoCaret() const {
    // After a line break the caret starts the new line (its old column would
    // lie beyond the shortened line).
    if (!m_text.empty() && m_text.front() == '\n') return {m_nLine + 1, 0};
    return {m_nLine, m_nColumn + static_cast<int>(m_text.size())};
}

// ---- pasted text ----

// Line breaks become "\n" as a loaded program's do: CR LF, LF CR, CR or LF.
CPasteText::CPasteText(int line, int column, const std::string& text) : CAddText(line, column, std::string()) {
    m_text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            m_text += c;
            continue;
        }
        // Each CR or LF ends a line, and a directly following break of the other kind is
        // swallowed. So "a\r\nb" and "a\n\rb" both give "a\nb", while "a\n\nb" keeps two breaks.
        m_text += '\n';
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
    }
}

void CPasteText::Apply(CEditText& text) { text.InsertLines(m_nLine, m_nColumn, m_text); }

TextPos CPasteText::End() const {
    // Example: "ab\ncd" pasted at (2, 5) has one break and "cd" after it, so End is (3, 2).
    const std::size_t lastBreak = m_text.rfind('\n');
    if (lastBreak == std::string::npos) return {m_nLine, m_nColumn + static_cast<int>(m_text.size())};
    const int breaks = static_cast<int>(std::count(m_text.begin(), m_text.end(), '\n'));
    return {m_nLine + breaks, static_cast<int>(m_text.size() - lastBreak - 1)};
}

TextPos CPasteText::Revert(CEditText& text) const {
    const TextPos end = End();
    // Revert deletes exactly the pasted span, from the start position to End.
    text.DeleteRange(m_nLine, m_nColumn, end.line, end.column);
    return {m_nLine, m_nColumn};
}

// ---- deleted characters ----

bool CDelText::CanMerge(const CEditAction& following) const {
    if (following.GetKind() != kDelText) return false;
    const auto& next = static_cast<const CDelText&>(following);
    if (next.m_nLine != m_nLine) return false;
    if ((!m_text.empty() && m_text.front() == '\n') || (!next.m_text.empty() && next.m_text.front() == '\n'))
        return false;
    // Merges only when the next range touches this one, either ending just before this start or
    // starting just after this end.
    return m_nFrom == next.m_nTo + 1 || m_nTo + 1 == next.m_nFrom;
}

void CDelText::Merge(const CEditAction& following) {
    const auto& next = static_cast<const CDelText&>(following);
    if (m_nFrom == next.m_nTo + 1) {   // Backspace going on to the left
        m_nFrom = next.m_nFrom;
        // Text removed to the left goes in front, so m_text stays in column order for the single
        // insert in Revert.
        m_text = next.m_text + m_text;
    } else {
        m_nTo = next.m_nTo;
        m_text += next.m_text;
    }
}

void CDelText::Apply(CEditText& text) {
    // A start at or past the line end means the line break. JoinNext reports whether a next line
    // existed, and m_text records "\n" or nothing so Revert knows whether to split.
    if (m_nFrom >= text.GetLineLength(m_nLine)) {
        m_text = text.JoinNext(m_nLine) ? "\n" : "";
        return;
    }
    // DeleteRange takes an exclusive end, hence to + 1.
    m_text = text.DeleteRange(m_nLine, m_nFrom, m_nLine, m_nTo + 1);
}

TextPos CDelText::Revert(CEditText& text) const {
    if (m_text == "\n")
        text.SplitLine(m_nLine, m_nFrom);
    else
        text.InsertInLine(m_nLine, m_nFrom, m_text);
    return {m_nLine, m_nTo};
}

// ---- deleted range ----

void CDelSelection::Apply(CEditText& text) {
    // A one-line range starting at the line end deletes the break after that line instead.
    if (m_nLine == m_nEndLine && m_nColumn >= text.GetLineLength(m_nLine)) {
        m_text = text.JoinNext(m_nLine) ? "\n" : "";
        return;
    }
    // The end column is inclusive here; an end of -1 becomes an exclusive 0, deleting up to the
    // start of the last line.
    m_text = text.DeleteRange(m_nLine, m_nColumn, m_nEndLine, m_nEndColumn + 1);
}

TextPos CDelSelection::Revert(CEditText& text) const {
    // m_text holds the lines joined by "\n", which InsertLines splits back into lines.
    text.InsertLines(m_nLine, m_nColumn, m_text);
    // Undo puts the caret just after the restored text.
    return {m_nEndLine, m_nEndColumn + 1};
}

// ---- overwritten character ----

void CReplaceSymbol::Apply(CEditText& text) {
    std::string& line = text.LineRef(m_nLine);
    if (m_nColumn < static_cast<int>(line.size())) {
        // The overwritten character is captured at Apply time, so a redo records it again.
        m_oldChar = line[static_cast<std::size_t>(m_nColumn)];
        line[static_cast<std::size_t>(m_nColumn)] = m_newChar;
    } else {
        // Past the line end nothing is overwritten: the character is appended, and 0 tells Revert
        // to erase it.
        m_oldChar = 0;
        line += m_newChar;
    }
    // The line count is unchanged, so only the line is reported.
    text.NoteChange(m_nLine, 0);
}

TextPos CReplaceSymbol::Revert(CEditText& text) const {
    std::string& line = text.LineRef(m_nLine);
    if (m_oldChar != 0)
        line[static_cast<std::size_t>(m_nColumn)] = m_oldChar;
    else
        line.erase(static_cast<std::size_t>(m_nColumn), 1);
    text.NoteChange(m_nLine, 0);
    return {m_nLine, m_nColumn};
}

}  // namespace ProgEditor
