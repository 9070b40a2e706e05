/*
 * Keeps the tape as a deque of wrapped lines, newest at index 0, each tagged with its entry
 * number, so higher indexes are older lines and m_scroll counts lines hidden below the bottom.
 * AddEntry wraps and pushes; Entries, EntryText and TakeMouseSelection walk the deque backwards to
 * rebuild text oldest first. Mouse selection flags lines through the bottom rows the painter
 * stored; keyboard selection keeps one entry number. Scroll positions stay between 0 and the line
 * count minus m_visible.
 */
#include "TapeModel.h"

#include <algorithm>

// AddEntry compares each text to this exact string; a match gets kSeparatorEntry and is never
// highlighted.
const char TapeModel::kSeparator[] = "-----------------------";

namespace {

// Scroll bar request codes (as the platform numbers them).
enum ScrollCode { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbTrack = 5, kTop = 6, kBottom = 7 };

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int maxWidth, const TextMeasure& measure) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    if (maxWidth <= 0) {
        lines.push_back(text);
        return lines;
    }
    // Words: each runs from its first character up to the next blank after it.
    std::vector<std::string> words;
    // The search starts at start + 1 so the blank opening each later word stays on it; e.g. "1 +
    // 2" gives "1", " +" and " 2".
    for (std::size_t start = 0; start < text.size();) {
        std::size_t next = text.find(' ', start + 1);
        if (next == std::string::npos) next = text.size();
        words.push_back(text.substr(start, next - start));
        start = next;
    }
    std::string line;
    for (std::string word : words) {
        if (measure(line + word) < maxWidth) {
            line += word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        // A single character is never cut further, so a character wider than maxWidth still takes
        // its own line and the loop ends.
        while (measure(word) >= maxWidth && word.size() > 1) {
            // The longest front piece below the maximum, but never empty.
            std::size_t length = 1;
            while (length < word.size() && measure(word.substr(0, length + 1)) < maxWidth) ++length;
            lines.push_back(word.substr(0, length));
            word.erase(0, length);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool ExpressionOfEntry(const std::string& text, std::string& expression) {
    const std::size_t equals = text.rfind('=');
    // An "=" at position 0 leaves no expression, so it counts as absent.
    if (equals == std::string::npos || equals == 0) return false;
    std::string before = text.substr(0, equals);
    while (!before.empty() && before.back() == ' ') before.pop_back();
    expression = before;
    return true;
}

void TapeModel::AddEntry(const std::string& text, int width, const TextMeasure& measure) {
    // Only numbered entries advance the counter, so entry numbers run from 0 to m_entryCounter - 1
    // without gaps.
    const int entry = text == kSeparator ? kSeparatorEntry : m_entryCounter++;
    const std::vector<std::string> wrapped = WrapText(text, width - kTextIndent, measure);
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        TapeLine line;
        line.first = i == 0;
        line.entry = entry;
        line.text = wrapped[i];
        // Pushing each piece to the front in order puts the entry's first line oldest: lines A, B,
        // C end at indexes 2, 1, 0.
        m_lines.push_front(std::move(line));
    }
    m_scroll = 0;
    m_selectedEntry = -1;
}

void TapeModel::Clear() {
    m_lines.clear();
    m_scroll = 0;
    m_selectedEntry = -1;
    m_entryCounter = 0;
}

std::vector<std::string> TapeModel::Entries() const {
    std::vector<std::string> entries;
    std::string collected;
    bool any = false;
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        if (it->first && any) {
            entries.push_back(collected);
            collected.clear();
        }
        collected += it->text;
        any = true;
    }
    if (any) entries.push_back(collected);
    return entries;
}

std::string TapeModel::ClipboardText() const {
    std::string text;
    for (const std::string& entry : Entries()) {
        if (!text.empty()) text += "\r\n";
        text += entry;
    }
    return text + "\r\n";
}

std::string TapeModel::FileText() const {
    std::string text;
    for (const std::string& entry : Entries()) text += entry + "\r\n";
    return text;
}

bool TapeModel::ScrollBy(int delta) {
    const int n = LineCount();
    if (n <= m_visible) return false;
    const int next = std::clamp(m_scroll + delta, 0, n - m_visible);
    if (next == m_scroll) return false;
    m_scroll = next;
    return true;
}

bool TapeModel::ScrollToNewest() {
    const bool changed = m_scroll != 0;
    m_scroll = 0;
    return changed;
}

bool TapeModel::ScrollToOldest() {
    const int next = std::max(0, LineCount() - m_visible);
    const bool changed = next != m_scroll;
    m_scroll = next;
    return changed;
}

bool TapeModel::ScrollToThumb(int thumb) {
    // The thumb counts from the oldest end, so it is inverted: with 10 lines, 4 visible and thumb
    // 0, the scroll becomes 6 and the oldest lines show.
    const int next = std::clamp(LineCount() - m_visible - thumb, 0, std::max(0, LineCount() - m_visible));
    const bool changed = next != m_scroll;
    m_scroll = next;
    return changed;
}

bool TapeModel::OnScrollRequest(int code, int thumb) {
    switch (code) {
    case kLineUp: return ScrollBy(1);
    case kLineDown: return ScrollBy(-1);
    case kPageUp: return ScrollBy(m_visible);
    case kPageDown: return ScrollBy(-m_visible);
    case kThumbTrack: return ScrollToThumb(thumb);
    case kTop: return ScrollToOldest();
    case kBottom: return ScrollToNewest();
    default: return false;
    }
}

void TapeModel::EnsureEntryVisible(int entry) {
    int first = -1, last = -1;
    // An entry's lines are contiguous, so the search stops at the first line past the run.
    for (int i = 0; i < LineCount(); ++i) {
        if (m_lines[i].entry == entry) {
            if (first < 0) first = i;
            last = i;
        } else if (first >= 0) {
            break;
        }
    }
    if (first < 0) return;
    if (first < m_scroll) m_scroll = first;
    // When the entry is taller than the window, this second rule wins and the entry's first,
    // oldest lines show.
    if (last > m_scroll + m_visible - 1) m_scroll = last - (m_visible - 1);
}

bool TapeModel::SelectAt(int y) {
    for (TapeLine& line : m_lines) line.selected = false;
    int hit = -1;
    // Scanning from the oldest, topmost line, the hit is the first shown line whose bottom lies
    // below y; kNotShown lines are skipped.
    for (int i = LineCount() - 1; i >= 0; --i) {
        const TapeLine& line = m_lines[i];
        if (line.bottom == kNotShown) continue;
        if (line.bottom > y) {
            hit = i;
            break;
        }
    }
    // A click below every shown line, or on a separator, selects nothing, though earlier mouse
    // flags are already cleared.
    if (hit < 0 || m_lines[hit].entry < 0) return false;
    const int entry = m_lines[hit].entry;
    EnsureEntryVisible(entry);
    for (int i = hit; i < LineCount(); ++i) {   // towards the older lines, up to the entry's first
        m_lines[i].selected = true;
        if (m_lines[i].first) break;
    }
    // Newer lines of the same entry are marked up to, but not including, the next entry's first
    // line.
    for (int i = hit - 1; i >= 0 && !m_lines[i].first && m_lines[i].entry == entry; --i) m_lines[i].selected = true;
    return true;
}

std::string TapeModel::TakeMouseSelection() {
    std::string text;
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        if (!it->selected) continue;
        text += it->text;
        it->selected = false;
    }
    return text;
}

bool TapeModel::SelectPreviousEntry() {
    if (m_selectedEntry < 0) {
        if (m_entryCounter == 0) return false;
        // With no keyboard selection, Ctrl+Up starts at the newest entry; at entry 0 it stops.
        m_selectedEntry = m_entryCounter - 1;
    } else if (m_selectedEntry > 0) {
        --m_selectedEntry;
    } else {
        return false;
    }
    EnsureEntryVisible(m_selectedEntry);
    return true;
}

bool TapeModel::SelectNextEntry() {
    if (m_selectedEntry < 0 || m_selectedEntry + 1 >= m_entryCounter) return false;
    ++m_selectedEntry;
    EnsureEntryVisible(m_selectedEntry);
    return true;
}

std::string TapeModel::EntryText(int entry) const {
    std::string text;
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it)
        if (it->entry == entry) text += it->text;
    return text;
}

std::string TapeModel::TakeSelectedEntry() {
    if (m_selectedEntry < 0) return std::string();
    const std::string text = EntryText(m_selectedEntry);
    m_selectedEntry = -1;
    return text;
}
