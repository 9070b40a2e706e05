// The edit actions: each change of the edited text is one of these, applied
// to the lines, kept for undo and possibly merged with the previous one.
#pragma once

#include <memory>
#include <string>

namespace ProgEditor {

class CEditText;

enum EditActionKind { kAddText = 0, kPasteText = 1, kDelText = 2, kDelSelection = 3, kReplaceSymbol = 4 };

struct TextPos {
    int line = 0;
    int column = 0;
};

class CEditAction {
public:
    virtual ~CEditAction() = default;
    virtual int GetKind() const = 0;
    virtual bool CanMerge(const CEditAction&) const { return false; }
    virtual void Merge(const CEditAction&) {}

    // Changes the lines; records the first changed line and the line-count change.
    virtual void Apply(CEditText& text) = 0;
    // Reverts Apply; returns where the caret goes.
    virtual TextPos Revert(CEditText& text) const = 0;
    // Where the caret goes after Apply as a redo.
    virtual TextPos RedoCaret() const = 0;

    // Further actions of the same undo step (owned).
    std::unique_ptr<CEditAction> m_pNext;
};

// Typed text at (line, column): one line break, or text without line breaks.
class CAddText : public CEditAction {
public:
    CAddText(int line, int column, std::string text) : m_nLine(line), m_nColumn(column), m_text(std::move(text)) {}
    int GetKind() const override { return kAddText; }
    bool CanMerge(const CEditAction& following) const override;
    void Merge(const CEditAction& following) override;
    void Apply(CEditText& text) override;
    TextPos Revert(CEditText& text) const override;
    TextPos RedoCaret() const override;

    int m_nLine, m_nColumn;
    std::string m_text;
};

// Text of any number of lines; carriage returns are dropped when it is made.
class CPasteText : public CAddText {
public:
    CPasteText(int line, int column, const std::string& text);
    int GetKind() const override { return kPasteText; }
    bool CanMerge(const CEditAction&) const override { return false; }
    void Apply(CEditText& text) override;
    TextPos Revert(CEditText& text) const override;
    TextPos RedoCaret() const override { return End(); }
    // The position after the inserted text.
    TextPos End() const;
};

// Characters from..to (inclusive) of one line; from at the line's end deletes
// the line break after it.
class CDelText : public CEditAction {
public:
    CDelText(int line, int from, int to) : m_nLine(line), m_nFrom(from), m_nTo(to) {}
    int GetKind() const override { return kDelText; }
    bool CanMerge(const CEditAction& following) const override;
    void Merge(const CEditAction& following) override;
    void Apply(CEditText& text) override;
    TextPos Revert(CEditText& text) const override;
    TextPos RedoCaret() const override { return {m_nLine, m_nFrom}; }

    int m_nLine, m_nFrom, m_nTo;
    std::string m_text;   // what was deleted ("\n" for a line break)
};

// A range, end column inclusive (may be -1: the range ends at the start of its last line).
class CDelSelection : public CEditAction {
public:
    CDelSelection(int line, int column, int endLine, int endColumn)
        : m_nLine(line), m_nColumn(column), m_nEndLine(endLine), m_nEndColumn(endColumn) {}
    int GetKind() const override { return kDelSelection; }
    void Apply(CEditText& text) override;
    TextPos Revert(CEditText& text) const override;
    TextPos RedoCaret() const override { return {m_nLine, m_nColumn}; }

    int m_nLine, m_nColumn, m_nEndLine, m_nEndColumn;
    std::string m_text;   // lines joined by "\n"
};

// One character overwritten; old character 0 means it was appended.
class CReplaceSymbol : public CEditAction {
public:
    CReplaceSymbol(char newChar, int line, int column) : m_newChar(newChar), m_nLine(line), m_nColumn(column) {}
    int GetKind() const override { return kReplaceSymbol; }
    void Apply(CEditText& text) override;
    TextPos Revert(CEditText& text) const override;
    TextPos RedoCaret() const override { return {m_nLine, m_nColumn + 1}; }

    char m_oldChar = 0;
    char m_newChar;
    int m_nLine, m_nColumn;
};

}  // namespace ProgEditor
