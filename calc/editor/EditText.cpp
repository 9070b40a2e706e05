/*
 * Holds the program as a vector of lines and is the only place those lines change. Document
 * commands name, load and save the program through the repository. Primitive edits reshape the
 * lines and report each change with NoteChange. Do, DoLinked, Undo and Redo run edit actions after
 * BeginChange, so GetLastChange afterwards describes the whole operation. The undo stack holds one
 * head action per step, with the step's later actions chained through m_pNext, and any new action
 * clears redo.
 */
#include "EditText.h"

#include "Highlighting.h"
#include "Repository.h"

#include <algorithm>
#include <climits>

namespace ProgEditor {

// Starts with one empty line, the same state New produces.
CEditText::CEditText() : m_lines(1) {}
CEditText::~CEditText() = default;

// ---- document ----

bool CEditText::New() {
    std::string name;
    // Without a repository, or when the user cancels the name prompt, nothing changes and false is
    // returned.
    if (m_pRepository == nullptr || !m_pRepository->ChooseProgram(false, name)) return false;
    SetPath(name);
    ClearHistory();
    m_lines.assign(1, std::string());
    m_bModified = false;
    return true;
}

bool CEditText::Open() {
    std::string name;
    if (m_pRepository == nullptr || !m_pRepository->ChooseProgram(true, name)) return false;
    std::string text;
    // A failed load opens the chosen name with empty text instead of cancelling.
    if (!m_pRepository->LoadProgram(name, text)) text.clear();
    ClearHistory();
    // The history is cleared before the lines are replaced, so no undo step refers to the old
    // lines.
    SetText(text);
    SetPath(name);
    m_bModified = false;
    return true;
}

bool CEditText::Save() {
    // An unmodified program counts as saved, even when it has no name.
    if (!m_bModified) return true;
    if (m_pRepository == nullptr) return false;
    const bool named = !m_path.empty();
    if (!named) {
        std::string name;
        if (!m_pRepository->ChooseProgram(false, name)) return false;
        SetPath(name);
    }
    // GetText clears the modified flag before the write, so a failed write must set it again
    // below.
    const std::string text = GetText();
    if (m_pRepository->SaveProgram(m_path, text)) return true;
    m_bModified = true;   // nothing was written: the changes are still unsaved
    // A name chosen just now that could not be written is not kept: the
    // next Save asks for one again.
    if (!named) SetPath(std::string());
    return false;
}

std::string CEditText::GetText() {
    std::string text;
    // Every line, the last included, gets "\r\n": the lines "a" and "b" give "a\r\nb\r\n".
    for (const std::string& line : m_lines) {
        text += line;
        text += "\r\n";
    }
    m_bModified = false;
    return text;
}

void CEditText::SetText(const std::string& text) {
    // An empty text leaves no lines at all, not one empty line.
    m_lines.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string::npos) end = text.size();
        m_lines.emplace_back(text, i, end - i);
        if (end == text.size()) break;
        const char breakChar = text[end];
        i = end + 1;
        // A break of the other kind right after this one belongs to the same line end: "a\r\nb"
        // gives two lines, "a\n\nb" three. A trailing break adds no empty last line, so text
        // written by GetText reads back to the same lines.
        if (i < text.size() && (text[i] == '\r' || text[i] == '\n') && text[i] != breakChar) ++i;
    }
}

void CEditText::Clear() {
    m_lines.clear();
    ClearHistory();
    m_bModified = false;
}

void CEditText::SetPath(const std::string& name) {
    m_path = name;
    // The language follows the name and is looked up again whenever the path changes.
    m_pLanguage = FindLanguage(name);
}

std::string CEditText::GetEngineProgID() const {
    return m_pLanguage != nullptr ? m_pLanguage->m_engineProgID : std::string();
}

int CEditText::GetLineLength(int line) const {
    // Lines out of range read as length 0, so callers may probe past the end.
    if (line < 0 || line >= GetLineCount()) return 0;
    return static_cast<int>(m_lines[static_cast<std::size_t>(line)].size());
}

const std::string& CEditText::GetLine(int line) const {
    // Out-of-range lines return this shared empty string, so the reference stays valid.
    static const std::string kNone;
    if (line < 0 || line >= GetLineCount()) return kNone;
    return m_lines[static_cast<std::size_t>(line)];
}

// ---- history ----

void CEditText::ClearHistory() {
    m_undo.clear();
    m_redo.clear();
}

void CEditText::BeginChange() {
    // INT_MAX means no line has been touched yet; the first NoteChange lowers it.
    m_nLastChangedLine = INT_MAX;
    m_nLineCountChange = 0;
}

void CEditText::Do(CEditAction* action) {
    // The text takes ownership at once, so the action is freed on every path that follows.
    std::unique_ptr<CEditAction> owned(action);
    BeginChange();
    // Apply runs before the merge test because CanMerge and Revert use the text the action
    // recorded while applying.
    owned->Apply(*this);
    // Any new change makes the undone steps unreachable.
    m_redo.clear();
    // A mergeable action is folded into the previous step and then freed; its effect on the lines
    // is already applied.
    if (!m_undo.empty() && m_undo.back()->CanMerge(*owned))
        m_undo.back()->Merge(*owned);
    else
        m_undo.push_back(std::move(owned));
    m_bModified = true;
}

void CEditText::DoLinked(CEditAction* action) {
    std::unique_ptr<CEditAction> owned(action);
    BeginChange();
    owned->Apply(*this);
    m_redo.clear();
    // With no step to extend, the linked action starts a step of its own.
    if (m_undo.empty()) {
        m_undo.push_back(std::move(owned));
    } else {
        CEditAction* last = m_undo.back().get();
        while (last->m_pNext) last = last->m_pNext.get();
        last->m_pNext = std::move(owned);
    }
    m_bModified = true;
}

void CEditText::RevertChain(CEditText& text, const CEditAction& action, TextPos& caret) {
    // Recursion reverts the chain from the last action to the first, so the caret ends where the
    // head action's Revert puts it.
    if (action.m_pNext) RevertChain(text, *action.m_pNext, caret);
    caret = action.Revert(text);
}

bool CEditText::Undo(int& caretLine, int& caretColumn) {
    if (m_undo.empty()) return false;
    BeginChange();
    std::unique_ptr<CEditAction> record = std::move(m_undo.back());
    m_undo.pop_back();
    TextPos caret;
    RevertChain(*this, *record, caret);
    // The whole chain moves to redo as one step.
    m_redo.push_back(std::move(record));
    caretLine = caret.line;
    caretColumn = caret.column;
    return true;
}

bool CEditText::Redo(int& caretLine, int& caretColumn) {
    if (m_redo.empty()) return false;
    BeginChange();
    std::unique_ptr<CEditAction> record = std::move(m_redo.back());
    m_redo.pop_back();
    TextPos caret;
    // Redo reapplies the chain in order, and the caret comes from the last action.
    for (CEditAction* action = record.get(); action != nullptr; action = action->m_pNext.get()) {
        action->Apply(*this);
        caret = action->RedoCaret();
    }
    m_undo.push_back(std::move(record));
    caretLine = caret.line;
    caretColumn = caret.column;
    return true;
}

// ---- indentation ----

int CEditText::AutoIndent(int tabSize, int line) {
    // The first line has no line above to copy from.
    if (line <= 0 || line >= GetLineCount() || tabSize <= 0) return 0;
    int width = 0;
    // Measures the leading blanks of the line above in columns, with tabs advancing to the next
    // multiple of tabSize: with tabSize 4, "\t  x" gives 6.
    for (char c : GetLine(line - 1)) {
        if (c == ' ')
            ++width;
        else if (c == '\t')
            width = (width / tabSize + 1) * tabSize;
        else
            break;
    }
    if (width == 0) return 0;
    // The width is rebuilt as tabs and then spaces, so 6 with tabSize 4 becomes one tab and two
    // spaces.
    const std::string indent = std::string(static_cast<std::size_t>(width / tabSize), '\t') +
                               std::string(static_cast<std::size_t>(width % tabSize), ' ');
    // Linked to the current step, so a line break and its indentation undo together; the return
    // value is the caret column after the indent.
    DoLinked(new CAddText(line, 0, indent));
    return static_cast<int>(indent.size());
}

void CEditText::IndentLines(int first, int last) {
    for (int line = first; line <= last; ++line) {
        // The first line's tab opens a new undo step and the rest are linked to it, so one Undo
        // removes the whole indent.
        if (line == first)
            Do(new CAddText(line, 0, "\t"));
        else
            DoLinked(new CAddText(line, 0, "\t"));
    }
}

void CEditText::UnindentLines(int first, int last, int tabSize) {
    bool firstAction = true;
    for (int line = first; line <= last; ++line) {
        // Counts what one unindent removes: a leading tab, or up to tabSize leading spaces. With
        // tabSize 2, "   x" loses two spaces and "\tx" loses its tab.
        int count = 0;
        int spaces = 0;
        for (char c : GetLine(line)) {
            if (c == ' ') {
                ++count;
                if (++spaces >= tabSize) break;
            } else if (c == '\t') {
                ++count;
                break;
            } else {
                break;
            }
        }
        // Lines without leading blanks are skipped, and the first line actually changed opens the
        // undo step; if no line changes, nothing is recorded.
        if (count == 0) continue;
        if (firstAction)
            Do(new CDelText(line, 0, count - 1));
        else
            DoLinked(new CDelText(line, 0, count - 1));
        firstAction = false;
    }
}

std::string CEditText::GetRangeText(int startLine, int startColumn, int endLine, int endColumn) const {
    if (startLine == endLine) {
        const std::string& line = GetLine(startLine);
        // Columns are clamped to the line, so a range reaching past it yields less text instead of
        // failing.
        const int from = std::clamp(startColumn, 0, static_cast<int>(line.size()));
        const int to = std::clamp(endColumn, from, static_cast<int>(line.size()));
        return line.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    }
    std::string text = GetLine(startLine).substr(
        static_cast<std::size_t>(std::clamp(startColumn, 0, GetLineLength(startLine))));
    // Lines are joined by "\r\n" here, unlike the "\n" that DeleteRange returns.
    for (int line = startLine + 1; line < endLine; ++line) text += "\r\n" + GetLine(line);
    text += "\r\n";
    text += GetLine(endLine).substr(0, static_cast<std::size_t>(std::clamp(endColumn, 0, GetLineLength(endLine))));
    return text;
}

// ---- primitive edits ----

void CEditText::InsertInLine(int line, int column, const std::string& text) {
    LineRef(line).insert(static_cast<std::size_t>(column), text);
    NoteChange(line, 0);
}

void CEditText::SplitLine(int line, int column) {
    std::string& current = LineRef(line);
    std::string rest = current.substr(static_cast<std::size_t>(column));
    current.erase(static_cast<std::size_t>(column));
    // The tail after column becomes a new line below the current one.
    m_lines.insert(m_lines.begin() + line + 1, std::move(rest));
    NoteChange(line, 1);
}

bool CEditText::JoinNext(int line) {
    // On the last line there is nothing to join, and neither the lines nor the change record are
    // touched.
    if (line + 1 >= GetLineCount()) return false;
    LineRef(line) += GetLine(line + 1);
    m_lines.erase(m_lines.begin() + line + 1);
    NoteChange(line, -1);
    return true;
}

TextPos CEditText::InsertLines(int line, int column, const std::string& text) {
    // Example: "x\ny" inserted at (0, 2) in "abcd" leaves "abx", adds "ycd" below it, and returns
    // (1, 1).
    const std::size_t firstBreak = text.find('\n');
    if (firstBreak == std::string::npos) {
        InsertInLine(line, column, text);
        return {line, column + static_cast<int>(text.size())};
    }
    std::string& current = LineRef(line);
    std::string rest = current.substr(static_cast<std::size_t>(column));
    current.erase(static_cast<std::size_t>(column));
    current += text.substr(0, firstBreak);
    std::vector<std::string> added;
    std::size_t start = firstBreak + 1;
    for (std::size_t next; (next = text.find('\n', start)) != std::string::npos; start = next + 1)
        added.push_back(text.substr(start, next - start));
    const std::string lastSegment = text.substr(start);
    added.push_back(lastSegment + rest);
    m_lines.insert(m_lines.begin() + line + 1, added.begin(), added.end());
    // The line count grows by one for each line break in text.
    NoteChange(line, static_cast<int>(added.size()));
    return {line + static_cast<int>(added.size()), static_cast<int>(lastSegment.size())};
}

std::string CEditText::DeleteRange(int line, int column, int endLine, int endColumn) {
    std::string& first = LineRef(line);
    if (line == endLine) {
        // A same-line range simply erases endColumn - column characters.
        std::string removed = first.substr(static_cast<std::size_t>(column), static_cast<std::size_t>(endColumn - column));
        first.erase(static_cast<std::size_t>(column), static_cast<std::size_t>(endColumn - column));
        NoteChange(line, 0);
        return removed;
    }
    std::string removed = first.substr(static_cast<std::size_t>(column));
    for (int middle = line + 1; middle < endLine; ++middle) removed += "\n" + GetLine(middle);
    const std::string& last = GetLine(endLine);
    removed += "\n" + last.substr(0, static_cast<std::size_t>(endColumn));
    first.erase(static_cast<std::size_t>(column));
    // The first line keeps its head and takes the last line's tail, and the lines after it up to
    // endLine are removed. Deleting from (1, 2) to (3, 1) reports a change of -2.
    first += last.substr(static_cast<std::size_t>(endColumn));
    m_lines.erase(m_lines.begin() + line + 1, m_lines.begin() + endLine + 1);
    NoteChange(line, line - endLine);
    return removed;
}

}  // namespace ProgEditor
