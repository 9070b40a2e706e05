// The program being edited: its lines, name, language, modified flag and the
// undo and redo histories. Every change goes through an edit action.
#pragma once

#include "EditActions.h"

#include <memory>
#include <string>
#include <vector>

namespace ProgEditor {

class CHighlighting;
class Repository;

class CEditText {
public:
    CEditText();
    ~CEditText();
    CEditText(const CEditText&) = delete;
    CEditText& operator=(const CEditText&) = delete;

    void SetRepository(Repository* repository) { m_pRepository = repository; }

    // Document operations; false when the user cancelled (or, for Save, the
    // program could not be written: the modified flag then stays set).
    bool New();
    bool Open();
    bool Save();
    // Every line followed by "\r\n"; clears the modified flag.
    std::string GetText();
    // Lines from a loaded program: CR, LF, CR LF and LF CR all end a line.
    void SetText(const std::string& text);
    void Clear();
    void SetPath(const std::string& name);
    const std::string& GetPath() const { return m_path; }
    const CHighlighting* GetLanguage() const { return m_pLanguage; }
    std::string GetEngineProgID() const;
    bool IsModified() const { return m_bModified; }
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    int GetLineLength(int line) const;
    const std::string& GetLine(int line) const;
    void GetLastChange(int& line, int& lineCountChange) const {
        line = m_nLastChangedLine;
        lineCountChange = m_nLineCountChange;
    }

    // Editing (positions must lie inside the text).
    void Do(CEditAction* action);
    void DoLinked(CEditAction* action);
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    bool Undo(int& caretLine, int& caretColumn);
    bool Redo(int& caretLine, int& caretColumn);
    int AutoIndent(int tabSize, int line);
    void IndentLines(int first, int last);
    void UnindentLines(int first, int last, int tabSize);
    // The range's text, end exclusive, lines joined by "\r\n".
    std::string GetRangeText(int startLine, int startColumn, int endLine, int endColumn) const;

    // Primitive edits for the actions.
    void InsertInLine(int line, int column, const std::string& text);
    void SplitLine(int line, int column);
    // Appends the next line to this one; false when there is none.
    bool JoinNext(int line);
    // Text with "\n" between lines; returns the position after it.
    TextPos InsertLines(int line, int column, const std::string& text);
    // Range end exclusive; returns the deleted text with "\n" between lines.
    std::string DeleteRange(int line, int column, int endLine, int endColumn);
    std::string& LineRef(int line) { return m_lines[static_cast<std::size_t>(line)]; }
    // Primitive edits add to the change of the current operation: its first
    // touched line and the sum of the line-count changes.
    void NoteChange(int line, int lineCountChange) {
        if (line < m_nLastChangedLine) m_nLastChangedLine = line;
        m_nLineCountChange += lineCountChange;
    }

private:
    void ClearHistory();
    void BeginChange();
    static void RevertChain(CEditText& text, const CEditAction& action, TextPos& caret);

    std::vector<std::string> m_lines;
    std::vector<std::unique_ptr<CEditAction>> m_undo;
    std::vector<std::unique_ptr<CEditAction>> m_redo;
    bool m_bModified = false;
    std::string m_path;
    const CHighlighting* m_pLanguage = nullptr;
    int m_nLastChangedLine = 0;
    int m_nLineCountChange = 0;
    Repository* m_pRepository = nullptr;
};

}  // namespace ProgEditor
