// The calculation tape without its window: entries wrapped into lines (the
// newest line at the front), the scroll position, the mouse and keyboard
// selection, and the texts for the clipboard, the text file and the input
// box. The window measures text, paints the lines and forwards input here.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Width in pixels of a text in the tape's font.
using TextMeasure = std::function<int(const std::string&)>;

// Splits text at blanks into lines narrower than maxWidth; a word wider than
// that is cut into pieces of at least one character each. Continuation lines
// keep the blank they were cut at, so joining the lines gives the text back.
// An empty text gives no line; maxWidth <= 0 leaves the text on one line.
std::vector<std::string> WrapText(const std::string& text, int maxWidth, const TextMeasure& measure);

// The expression of a tape entry: the text before its last "=", without
// trailing blanks; false when there is no "=" after the first character.
bool ExpressionOfEntry(const std::string& text, std::string& expression);

struct TapeLine {
    bool first = false;      // the first line of its entry
    bool selected = false;   // picked with the mouse
    int bottom = 0;          // lowest pixel row at the last painting; kNotShown when not shown
    int entry = 0;           // entry number; kSeparatorEntry for a separator
    std::string text;
};

class TapeModel {
public:
    static const char kSeparator[];
    static constexpr int kSeparatorEntry = -10;
    static constexpr int kNotShown = -1000;
    static constexpr int kTextIndent = 13;   // left edge of a line's text

    // One entry, wrapped to width - kTextIndent; scroll and keyboard selection reset.
    void AddEntry(const std::string& text, int width, const TextMeasure& measure);
    void Clear();
    // The entries' texts, oldest first (the lines of each joined).
    std::vector<std::string> Entries() const;
    std::string ClipboardText() const;   // entries on lines of their own, CR LF after the last
    std::string FileText() const;        // every entry followed by CR LF

    // Scrolling: true when the position changed.
    bool ScrollBy(int delta);
    bool ScrollToNewest();
    bool ScrollToOldest();
    bool ScrollToThumb(int thumb);
    // A scroll bar request (SB_* codes); true when the position changed.
    bool OnScrollRequest(int code, int thumb);
    void EnsureEntryVisible(int entry);

    // Mouse: selects the entry of the line under y (client row); true when
    // something was selected. Release: the selected lines' text, oldest first.
    bool SelectAt(int y);
    std::string TakeMouseSelection();

    // Keyboard (Ctrl+Up, Ctrl+Down): true when the selection changed.
    bool SelectPreviousEntry();
    bool SelectNextEntry();
    // The keyboard-selected entry's text (empty when none); the selection ends.
    std::string TakeSelectedEntry();

    // Whether a line is drawn highlighted.
    bool IsHighlighted(const TapeLine& line) const {
        return line.entry >= 0 && (line.selected || line.entry == m_selectedEntry);
    }

    std::deque<TapeLine> m_lines;   // newest at the front
    int m_scroll = 0;               // lines hidden below the bottom edge
    int m_visible = 1;              // lines shown by the last painting, at least 1
    int m_selectedEntry = -1;
    int m_entryCounter = 0;

private:
    std::string EntryText(int entry) const;
    int LineCount() const { return static_cast<int>(m_lines.size()); }
};
