/*
 * Paints one line as runs of language colours. PaintLine splits the line at tabs, moves the pen to
 * each tab stop and hands each piece to a PiecePainter. The painter walks its piece and draws
 * plain text lazily: m_pending marks the first character not yet drawn, and each coloured word or
 * comment start first flushes the plain run before it. Comment and text-constant state lives in
 * the shared PaintState, so it carries across the tab pieces of a line, and multi-line comments
 * carry on to the next line.
 */
#include "LinePainter.h"

#include <cstring>

namespace ProgEditor {

namespace {

class PiecePainter {
public:
    PiecePainter(const char* text, int length, PaintState& state) : m_text(text), m_length(length), m_state(state) {}

    // Each turn either looks for a comment's end, paints a word or scans non-word characters. A
    // single-line comment, or a multi-line one whose end is not in this piece, stops the scan, and
    // the final Draw below paints the rest.
    void Paint() {
        while (m_pos < m_length) {
            if (m_state.inComment) {
                if (m_state.singleLineComment || !EndComment()) break;
                continue;
            }
            if (IsIdentChar(static_cast<unsigned char>(m_text[m_pos])))
                Word();
            else
                Other();
        }
        // Flushes everything from m_pending to the piece's end; inComment decides whether that
        // tail gets comment or plain colours.
        Draw(m_pending, m_length, m_state.inComment ? m_state.settings->comments : m_state.settings->plain);
    }

private:
    // In a multi-line comment: true when its end mark was found in the piece.
    bool EndComment() {
        const auto& ends = m_state.language->m_commentEnds;
        for (int p = m_pos; p < m_length; ++p) {
            if (const int n = MatchAnyMark(m_text, m_length, p, ends)) {
                // The comment, up to and including its end mark, is drawn in comment colours, and
                // plain scanning resumes after it.
                Draw(m_pending, p + n, m_state.settings->comments);
                m_state.inComment = false;
                m_pos = m_pending = p + n;
                return true;
            }
        }
        return false;
    }

    // Finds the word's end. Inside a text constant, or without a language, the word simply stays
    // in the pending plain run.
    void Word() {
        int end = m_pos;
        while (end < m_length && IsIdentChar(static_cast<unsigned char>(m_text[end]))) ++end;
        const CHighlighting* language = m_state.language;
        if (m_state.inTextConstant || language == nullptr) {
            m_pos = end;
            return;
        }
        // Only words the language knows get their own run; the filter depends on what stands just
        // before the word.
        const WordNode* node = FindWord(*language, m_text + m_pos, end - m_pos, Filter());
        if (node == nullptr) {
            m_pos = end;
            return;
        }
        // Where a comment mark also begins at a known word, the word keeps its own colours.
        // Setting m_pos to the piece's end then makes Paint draw the rest of the piece as comment.
        bool commentStarted = false;
        if (MatchAnyMark(m_text, m_length, m_pos, language->m_singleLineComments)) {
            m_state.inComment = m_state.singleLineComment = commentStarted = true;
        } else if (MatchAnyMark(m_text, m_length, m_pos, language->m_commentStarts)) {
            m_state.inComment = commentStarted = true;
        }
        Draw(m_pending, m_pos, m_state.settings->plain);
        Draw(m_pos, end, *node->colors);
        m_pending = end;
        m_pos = commentStarted ? m_length : end;
    }

    // At the piece start the word is free-standing. Right after a prefix character only constants
    // count. Right after a class-member mark (for example "." in "obj.x") member words count;
    // otherwise the word is free-standing.
    int Filter() const {
        if (m_pos == 0) return kFreeStanding;
        const CHighlighting& language = *m_state.language;
        if (language.m_prefixes.find(m_text[m_pos - 1]) != std::string::npos) return kOnlyConstants;
        // If only blanks precede the word, the member-mark search is skipped.
        bool onlyBlanks = true;
        for (int i = 0; i < m_pos; ++i)
            if (m_text[i] != ' ') onlyBlanks = false;
        if (!onlyBlanks) {
            for (const std::string& mark : language.m_classMembers) {
                const int start = m_pos - static_cast<int>(mark.size());
                if (start >= 0 && MatchMark(m_text, m_length, start, mark)) return kAfterMember;
            }
        }
        return kFreeStanding;
    }

    // Scans non-word characters, tracking text constants and spotting comment starts. It returns
    // at the next word character or where a comment begins; the plain run is flushed later.
    void Other() {
        const CHighlighting* language = m_state.language;
        while (m_pos < m_length) {
            const unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
            if (m_state.inTextConstant) {
                // The constant ends only at its own opening character, and only when the escape
                // string does not directly precede it. Everything inside, words included, stays
                // plain.
                if (c == static_cast<unsigned char>(m_state.textDelimiter) && !AfterEscape()) m_state.inTextConstant = false;
                ++m_pos;
                continue;
            }
            if (IsIdentChar(c)) return;
            // Without a language, only a double quote opens a constant.
            const bool delimiter = language != nullptr ? MatchAnyMark(m_text, m_length, m_pos, language->m_delimiters) != 0
                                                       : c == '"';
            if (delimiter) {
                m_state.inTextConstant = true;
                m_state.textDelimiter = m_text[m_pos++];
                continue;
            }
            // Comment marks count only outside text constants; the branch above consumes
            // characters inside one.
            if (language != nullptr && !m_state.singleLineComment) {
                if (MatchAnyMark(m_text, m_length, m_pos, language->m_singleLineComments)) {
                    // The plain text before the mark is flushed, so the comment colour begins
                    // exactly at the mark. Paint then stops and draws the rest in comment colours.
                    Draw(m_pending, m_pos, m_state.settings->plain);
                    m_pending = m_pos;
                    m_state.inComment = m_state.singleLineComment = true;
                    return;
                }
                if (const int n = MatchAnyMark(m_text, m_length, m_pos, language->m_commentStarts)) {
                    Draw(m_pending, m_pos, m_state.settings->plain);
                    m_pending = m_pos;
                    // Skips past the start mark, so EndComment looks for the end only after it.
                    m_pos += n;
                    m_state.inComment = true;
                    return;
                }
            }
            ++m_pos;
        }
    }

    // True when the escape string stands right before m_pos; an empty escape never matches.
    bool AfterEscape() const {
        const std::string& escape = m_state.language != nullptr ? m_state.language->m_escape : std::string();
        const int n = static_cast<int>(escape.size());
        return n > 0 && m_pos >= n && std::memcmp(m_text + m_pos - n, escape.data(), static_cast<std::size_t>(n)) == 0;
    }

    // Each run advances the shared pen x by its measured width, so runs and tab pieces line up.
    void Draw(int from, int to, const ColorPair& colors) {
        if (to <= from) return;
        m_state.sink->DrawRun(m_state.x, m_state.y, m_text + from, to - from, colors);
        m_state.x += m_state.sink->TextWidth(m_text + from, to - from);
    }

    const char* m_text;
    int m_length;
    PaintState& m_state;
    int m_pos = 0;
    int m_pending = 0;
};

}  // namespace

// Each line starts at the margin less the horizontal scroll. Text constants and single-line
// comments never carry over from the previous line; multi-line comments do.
int PaintLine(const std::string& line, PaintState& state) {
    const int start = state.margin - state.horizontalOffset;
    state.x = start;
    state.inTextConstant = false;
    if (state.inComment && state.singleLineComment) state.inComment = state.singleLineComment = false;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        const std::size_t end = tab == std::string::npos ? line.size() : tab;
        PiecePainter(line.data() + from, static_cast<int>(end - from), state).Paint();
        if (tab == std::string::npos) break;
        // Tab stops are measured from the line start. With start 14, tab width 32 and the pen at
        // 54 (40 pixels in), (40 / 32 + 1) * 32 = 64, so the next stop is at 78.
        const int tabWidth = state.tabWidth > 0 ? state.tabWidth : 1;
        state.x = start + ((state.x - start) / tabWidth + 1) * tabWidth;
        from = tab + 1;
    }
    // The width excludes the margin and the scroll offset.
    return state.x - start;
}

}  // namespace ProgEditor
