/*
 * Implements Find, Replace and Replace All over the editor model's lines. A Pattern built from the
 * options either compiles a Boost ECMAScript regular expression or compares plain text byte by
 * byte through CharsMatch. SearchDown and SearchUp walk the lines from the caret, one line at a
 * time, so a match never spans two lines. Each public entry point runs its work inside Guarded,
 * which turns a runtime_error thrown while matching into an error result. Replacements are
 * recorded as deletion and insertion actions on the text, linked so that each Replace or Replace
 * All undoes in one step.
 */
#include "FindReplace.h"

#include <boost/regex.hpp>

#include <stdexcept>

namespace ProgEditor {

namespace {

// Boost's matcher keeps its backtracking state on the heap and gives up with an
// exception after a bounded number of steps (about the square of the line's
// length), so no line can exhaust the thread's stack or hang the editor.
const char kTooComplex[] = "The regular expression is too complex to search this text.";

// One match, lying on a single line, with its column and length in bytes of that line. Only
// regular-expression searches fill whole and groups, which SubstituteMatch reads for "&" and "\1"
// to "\9". At most nine groups are kept.
struct Match {
    int line = 0;
    int column = 0;
    int length = 0;
    std::string whole;
    std::string groups[9];
    int groupCount = 0;
};

// Holds a reference to the caller's options, so those must outlive it. Compile has to succeed
// before any regular-expression search, since SearchFrom and SelectionMatches use m_regex.
class Pattern {
public:
    explicit Pattern(const FindOptions& options) : m_options(options) {}

    // False, with the error and the engine's text in result, when a regular
    // expression does not compile.
    bool Compile(FindResult& result) {
        // Plain text needs no compiling, so it always succeeds.
        if (!m_options.regularExpression) return true;
        try {
            boost::regex::flag_type flags = boost::regex::ECMAScript;
            // Without matchCase the whole expression matches letters case-insensitively.
            if (!m_options.matchCase) flags |= boost::regex::icase;
            m_regex.assign(m_options.text, flags);
            return true;
        } catch (const boost::regex_error& e) {
            result.error = true;
            result.errorText = e.what();
            return false;
        }
    }

    // The first match in text from column on (the rest taken as a text of its own).
    // A match too costly to decide throws std::runtime_error.
    bool SearchFrom(const std::string& text, int column, Match& match) const {
        if (m_options.regularExpression) {
            // "^" stands for the line's start, also when the search starts later.
            boost::smatch found;
            // At column 0 nothing precedes the searched range, so the default flags apply.
            const auto flags = column > 0 ? boost::match_prev_avail : boost::match_default;
            if (!boost::regex_search(text.begin() + column, text.end(), found, m_regex, flags)) return false;
            Take(found, column, match);
            return true;
        }
        const int n = static_cast<int>(m_options.text.size());
        // A line shorter than the search text runs no iteration and finds nothing.
        for (int c = column; c + n <= static_cast<int>(text.size()); ++c)
            if (PlainAt(text, c)) {
                match.column = c;
                match.length = n;
                return true;
            }
        return false;
    }

    // Plain text going up from column down to 0.
    bool SearchUpPlain(const std::string& text, int column, Match& match) const {
        const int n = static_cast<int>(m_options.text.size());
        // The start is capped at size - n so the search text still fits; a negative start runs no
        // iteration.
        for (int c = std::min(column, static_cast<int>(text.size()) - n); c >= 0; --c)
            if (PlainAt(text, c)) {
                match.column = c;
                match.length = n;
                return true;
            }
        return false;
    }

    // The selection (one line) is a match: the plain text exactly at its
    // start, or a regular-expression match anywhere in it.
    bool SelectionMatches(const std::string& selected, Match& match) const {
        if (m_options.regularExpression) {
            boost::smatch found;
            if (!boost::regex_search(selected, found, m_regex)) return false;
            Take(found, 0, match);
            return true;
        }
        const int n = static_cast<int>(m_options.text.size());
        // The selection must be exactly as long as the search text, so the whole selection is
        // compared, not a prefix of it.
        if (static_cast<int>(selected.size()) != n) return false;
        for (int i = 0; i < n; ++i)
            if (!CharsMatch(selected[i], m_options.text[i], m_options.matchCase)) return false;
        return true;
    }

    std::string ReplacementFor(const std::string& replacement, const Match& match) const {
        // For plain text the replacement is inserted literally, with "&" and backslashes included.
        if (!m_options.regularExpression) return replacement;
        return SubstituteMatch(replacement, match.whole, match.groups, match.groupCount);
    }

private:
    // Expects c + n to lie within the text, which both callers' loop bounds keep. With wholeWord
    // the bytes on both sides must not be word characters: "cat" at column 0 of "cats" fails
    // because 's' follows.
    bool PlainAt(const std::string& text, int c) const {
        const int n = static_cast<int>(m_options.text.size());
        for (int i = 0; i < n; ++i)
            if (!CharsMatch(text[c + i], m_options.text[i], m_options.matchCase)) return false;
        if (!m_options.wholeWord) return true;
        if (c > 0 && IsWordChar(static_cast<unsigned char>(text[c - 1]))) return false;
        if (c + n < static_cast<int>(text.size()) && IsWordChar(static_cast<unsigned char>(text[c + n]))) return false;
        return true;
    }

    static void Take(const boost::smatch& found, int column, Match& match) {
        // found.position() counts from the searched start, so column is added back: a search from
        // column 5 finding at offset 2 gives column 7.
        match.column = column + static_cast<int>(found.position());
        match.length = static_cast<int>(found.length(0));
        match.whole = found.str(0);
        // Entry 0 of found is the whole match, hence size() - 1 groups; "(a)(b)" gives 2.
        match.groupCount = std::min<int>(9, static_cast<int>(found.size()) - 1);
        for (int i = 0; i < match.groupCount; ++i) match.groups[i] = found.str(i + 1);
    }

    const FindOptions& m_options;
    boost::regex m_regex;
};

// Searches down from (line, column) to the end of the text.
bool SearchDown(const CEditText& text, const Pattern& pattern, int line, int column, Match& match) {
    for (int l = line; l < text.GetLineCount(); ++l, column = 0) {
        // Lines after the first start at column 0. A start column beyond the first line's end
        // skips that line rather than indexing past it.
        if (column > text.GetLineLength(l)) continue;
        if (pattern.SearchFrom(text.GetLine(l), column, match)) {
            match.line = l;
            return true;
        }
    }
    return false;
}

bool SearchUp(const CEditText& text, const Pattern& pattern, const FindOptions& options, int line, int column,
              Match& match) {
    const int n = static_cast<int>(options.text.size());
    // For plain text the caret's own line is searched only from column - n - 1 down. With the
    // caret at 10 and a 3-character text the search starts at 6, so a match at 7 that ends at the
    // caret, like the one Find just selected, is passed over. Other lines are searched from their
    // end.
    for (int l = line; l >= 0; --l) {
        const std::string& current = text.GetLine(l);
        // A regular expression takes each line's first match.
        const bool found = options.regularExpression
                               ? pattern.SearchFrom(current, 0, match)
                               : pattern.SearchUpPlain(current, l == line ? column - n - 1 : static_cast<int>(current.size()),
                                                       match);
        if (found) {
            match.line = l;
            return true;
        }
    }
    return false;
}

bool FindMatch(CEditorModel& model, const Pattern& pattern, const FindOptions& options, Match& match) {
    // An empty text has no line to search.
    if (!model.HasLines()) return false;
    const TextPos caret = model.Caret();
    return options.up ? SearchUp(model.Text(), pattern, options, caret.line, caret.column, match)
                      : SearchDown(model.Text(), pattern, caret.line, caret.column, match);
}

// The selection when it lies on one line and is a match.
bool SelectionIsMatch(const CEditorModel& model, const Pattern& pattern, Match& match) {
    // A selection spanning lines can never be a match, since every match lies on one line.
    if (model.IsSelectionEmpty()) return false;
    TextPos start, end;
    model.GetOrderedSelection(start, end);
    if (start.line != end.line) return false;
    // For a regular expression match.column is then relative to the selection; callers take the
    // position from the selection itself.
    if (!pattern.SelectionMatches(model.GetSelectedText(), match)) return false;
    match.line = start.line;
    return true;
}

void ReplaceOne(CEditorModel& model, const FindOptions& options, const std::string& replacement, FindResult& result);
void ReplaceEvery(CEditorModel& model, const FindOptions& options, const std::string& replacement, int* count,
                  FindResult& result);

// Runs a search step; a match too costly to decide becomes the find's error
// (what was replaced before it stays, as one undo step).
template <class Step>
FindResult Guarded(Step step) {
    // Compile errors are put into result by the step itself. Only a runtime_error from matching is
    // caught here, after which found is false whatever the step had set.
    FindResult result;
    try {
        step(result);
    } catch (const std::runtime_error&) {
        result.found = false;
        result.error = true;
        result.errorText = kTooComplex;
    }
    return result;
}

}  // namespace

// Without matchCase, 'Q' and 'q' match, and so do 0xC9 and 0xE9, which fold to the same byte; any
// other pair matches only when equal.
bool CharsMatch(char a, char b, bool matchCase) {
    if (a == b) return true;
    if (matchCase) return false;
    const auto x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
    auto fold = [](unsigned char c) -> unsigned char {
        if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
        if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 0x20);
        return c;
    };
    return fold(x) == fold(y);
}

std::string UnescapeFindText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only "\t" and "\\" are escapes: "a\tb" becomes a, tab, b, while "\n" stays two
        // characters and a trailing backslash is kept.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 't' || text[i + 1] == '\\')) {
            out += text[i + 1] == 't' ? '\t' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string SubstituteMatch(const std::string& replacement, const std::string& whole, const std::string* groups,
                            int groupCount) {
    std::string out;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        // The replacement "<&>" with the whole match "ab" gives "<ab>"; "\2-\1" with groups "x"
        // and "y" gives "y-x".
        if (c == '&') {
            out += whole;
        } else if (c == '\\' && i + 1 < replacement.size()) {
            const char next = replacement[i + 1];
            if (next >= '1' && next <= '9') {
                const int group = next - '1';
                // A group number above groupCount inserts nothing but still consumes both
                // characters.
                if (group < groupCount) out += groups[group];
                ++i;
            } else if (next == '\\' || next == '&') {
                out += next;
                ++i;
            } else {
                // A backslash before any other character, or at the end, is copied, and the
                // character after it is handled on the next pass.
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

FindResult Find(CEditorModel& model, const FindOptions& options) {
    return Guarded([&](FindResult& result) {
        // An empty search text returns found false with no error.
        if (options.text.empty()) return;
        Pattern pattern(options);
        if (!pattern.Compile(result)) return;
        Match match;
        if (!FindMatch(model, pattern, options, match)) return;
        model.SelectRange(match.line, match.column, match.line, match.column + match.length);
        result.found = true;
    });
}

FindResult Replace(CEditorModel& model, const FindOptions& options, const std::string& replacement) {
    return Guarded([&](FindResult& result) { ReplaceOne(model, options, replacement, result); });
}

FindResult ReplaceAll(CEditorModel& model, const FindOptions& options, const std::string& replacement, int* count) {
    // The count is reset before the guarded run, so after an error it still tells how many
    // replacements were made.
    if (count != nullptr) *count = 0;
    return Guarded([&](FindResult& result) { ReplaceEvery(model, options, replacement, count, result); });
}

namespace {

void ReplaceOne(CEditorModel& model, const FindOptions& options, const std::string& replacement, FindResult& result) {
    if (options.text.empty()) return;
    Pattern pattern(options);
    if (!pattern.Compile(result)) return;
    Match match;
    // A selection that is a match is replaced first; then the search goes on from the caret for
    // the next one.
    if (SelectionIsMatch(model, pattern, match)) {
        const std::string text = pattern.ReplacementFor(replacement, match);
        // The unlinked deletion opens a new undo step and the insertion is linked to it, so one
        // undo removes both.
        model.DeleteSelection(false);
        const TextPos at = model.Caret();
        // An empty replacement only deletes.
        if (!text.empty()) model.Text().DoLinked(new CAddText(at.line, at.column, text));
        // The caret goes after the inserted text, so a downward search starts past the replacement
        // itself.
        model.SetCaret(at.line, at.column + static_cast<int>(text.size()));
    }
    Match next;
    if (FindMatch(model, pattern, options, next))
        model.SelectRange(next.line, next.column, next.line, next.column + next.length);
    // found is reported once the pattern compiled, whether or not anything was replaced or a next
    // match exists.
    result.found = true;
}

void ReplaceEvery(CEditorModel& model, const FindOptions& options, const std::string& replacement, int* count,
                  FindResult& result) {
    if (options.text.empty() || !model.HasLines()) return;
    Pattern pattern(options);
    if (!pattern.Compile(result)) return;
    FindOptions down = options;
    down.up = false;
    Match match;
    TextPos start, end;
    // A matching selection is the first match to replace; otherwise the first match below the
    // caret is, and with none the text is left unchanged.
    if (SelectionIsMatch(model, pattern, match)) {
        model.GetOrderedSelection(start, end);
    } else {
        const TextPos caret = model.Caret();
        if (!SearchDown(model.Text(), pattern, caret.line, caret.column, match)) return;
        start = {match.line, match.column};
        end = {match.line, match.column + match.length};
    }
    // The first recorded action opens the undo step and every later one is linked to it, so the
    // whole Replace All undoes at once.
    bool first = true;
    for (;;) {
        const std::string text = pattern.ReplacementFor(replacement, match);
        CEditText& edited = model.Text();
        // An empty match deletes nothing (a deletion at a line's end would join lines).
        if (end.column > start.column) {
            // CDelSelection receives the last matched column: a 3-character match at column 4
            // passes columns 4 to 6.
            auto* deletion = new CDelSelection(start.line, start.column, end.line, end.column - 1);
            if (first) edited.Do(deletion); else edited.DoLinked(deletion);
            first = false;
        }
        if (!text.empty()) {
            auto* insertion = new CAddText(start.line, start.column, text);
            if (first) edited.Do(insertion); else edited.DoLinked(insertion);
            first = false;
        }
        if (count != nullptr) ++*count;
        model.RemoveSelection();
        model.SetCaret(start.line, start.column + static_cast<int>(text.size()));
        model.MoveBookmarks();
        // After an empty match the search goes on one character further, so
        // it cannot find the same empty match again.
        int line = start.line;
        // An empty match at column 5 replaced by "x" resumes at 7; "ab" at column 5 replaced by
        // "xyz" resumes at 8, past the inserted text. A column past the line's end moves the
        // search to the next line's start.
        int column = start.column + static_cast<int>(text.size()) + (match.length == 0 ? 1 : 0);
        if (column > edited.GetLineLength(line)) {
            ++line;
            column = 0;
        }
        // The loop ends after the last line or when no match remains below.
        if (line >= edited.GetLineCount() || !SearchDown(edited, pattern, line, column, match)) break;
        start = {match.line, match.column};
        end = {match.line, match.column + match.length};
        // Each next match is selected before its replacement and the selection is removed after
        // it, so the loop finishes with no selection and the caret after the last replacement.
        model.SelectRange(start.line, start.column, end.line, end.column);
    }
    result.found = true;
}

}  // namespace
}  // namespace ProgEditor
