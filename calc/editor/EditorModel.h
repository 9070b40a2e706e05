// The editor window's text with its caret, selection, overwrite mode and
// bookmarks, and what keys, typing and commands do to them. The window adds
// only painting, scrolling and the mouse's coordinates.
#pragma once

#include "Bookmarks.h"
#include "EditText.h"

#include <string>

namespace ProgEditor {

// Character codes of WM_CHAR the editor treats apart.
enum EditorChar : char { kBackspaceChar = 8, kTabChar = 9, kLineFeedChar = 10, kReturnChar = 13, kEscapeChar = 27 };

class CEditorModel {
public:
    explicit CEditorModel(int tabSize = 2, bool autoIndent = true) : m_nTabSize(tabSize), m_bAutoIndent(autoIndent) {}

    CEditText& Text() { return m_text; }
    const CEditText& Text() const { return m_text; }
    CBookmarks& Bookmarks() { return m_bookmarks; }
    const CBookmarks& Bookmarks() const { return m_bookmarks; }
    bool HasLines() const { return m_text.GetLineCount() > 0; }

    // ---- caret and selection ----
    TextPos Caret() const { return {m_nCaretLine, m_nCaretColumn}; }
    // Puts the caret inside the text (column clamped to the line).
    void SetCaret(int line, int column);
    bool HasSelection() const { return m_nSelEndLine >= 0; }
    bool IsSelectionEmpty() const;
    void RemoveSelection() { m_nSelEndLine = -1; }
    // Anchor and moving end as set.
    TextPos SelectionAnchor() const { return {m_nSelStartLine, m_nSelStartColumn}; }
    TextPos SelectionEnd() const { return {m_nSelEndLine, m_nSelEndColumn}; }
    // The selection's earlier and later end.
    void GetOrderedSelection(TextPos& start, TextPos& end) const;
    // Selects a range with the caret at its end; both ends lie in the text.
    void SelectRange(int startLine, int startColumn, int endLine, int endColumn);
    std::string GetSelectedText() const;
    bool IsInSelection(int line, int column) const;
    // Start and end of the lines first..last as a selection: (first, 0) to the
    // start of the line after last, or the end of last when it is the last line.
    void SelectLines(int first, int last);

    // Selection extension around a caret move: with the key (Shift, or the
    // left button) down the selection grows from the caret; in the margin it
    // covers whole lines. Returns true when a repaint is needed.
    bool BeginSelection(bool keyDown, bool margin);
    bool UpdateSelection(bool keyDown, bool margin);

    // ---- movement ----
    void MoveLeft(bool ctrl);
    void MoveRight(bool ctrl);
    void MoveUp();
    void MoveDown();
    void MoveHome(bool ctrl);
    void MoveEnd(bool ctrl);
    int WordLeft(int line, int column) const;
    int WordRight(int line, int column) const;
    // Double click: the word (or the one character) at the position.
    void SelectWordAt(int line, int column);

    // ---- editing ----
    void DeleteSelection(bool linked);
    void KeyDelete();
    void KeyBackspace();
    // A WM_CHAR: returns true when the text or the selection changed.
    bool TypeChar(char c, int repeat, bool shift);
    void Paste(const std::string& text);
    void SelectAll();
    void IndentSelection(bool increase);
    bool Undo();
    bool Redo();
    bool IsOverwrite() const { return m_bOverwrite; }
    void SetOverwrite(bool on) { m_bOverwrite = on; }
    // Inserts dropped text at the caret, selected; with move the current
    // selection is deleted first (one undo step). False when refused.
    bool DropText(const std::string& text, bool move);

    // ---- bookmarks ----
    void ToggleBookmark() { m_bookmarks.Toggle(m_nCaretLine); }
    // Moves the caret to the start of the next or previous bookmarked line.
    void GoToBookmark(bool next, bool shift);
    void MoveBookmarks();

    int TabSize() const { return m_nTabSize; }

    // Clears text position state after New or Open.
    void ResetPositions();

private:
    TextPos Clamp(int line, int column) const;
    void Record(CEditAction* action, bool linked) {
        if (linked)
            m_text.DoLinked(action);
        else
            m_text.Do(action);
    }

    CEditText m_text;
    CBookmarks m_bookmarks;
    int m_nSelStartLine = 0, m_nSelStartColumn = 0, m_nSelEndLine = -1, m_nSelEndColumn = 0;
    int m_nCaretLine = 0, m_nCaretColumn = 0;
    int m_nMarginAnchor = 0;
    bool m_bOverwrite = false;
    int m_nTabSize;
    bool m_bAutoIndent;
};

bool IsWordChar(unsigned char c);

}  // namespace ProgEditor
