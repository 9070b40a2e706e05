// Paints one line of program text in highlighting colours: words of the
// language by kind, comments (also over lines) and text constants.
#pragma once

#include "Highlighting.h"

#include <string>

namespace ProgEditor {

// Where the runs of a line go: a device context in the window, a recorder in tests.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual int TextWidth(const char* text, int length) = 0;
    virtual void DrawRun(int x, int y, const char* text, int length, const ColorPair& colors) = 0;
    // A row about to be painted again: its old text goes.
    virtual void ClearRow(int y, int height) {}
};

// One paint pass, from the top visible line down.
struct PaintState {
    TextSink* sink = nullptr;
    const CHighlighting* language = nullptr;
    const CEditSettings* settings = nullptr;
    int x = 0;
    int y = 0;
    int horizontalOffset = 0;
    int margin = 0;
    int tabWidth = 1;   // pixels
    bool inComment = false;
    bool singleLineComment = false;
    bool inTextConstant = false;
    char textDelimiter = '"';   // the character that opened the text constant
};

// Paints line at state.y; returns the line's width in pixels.
int PaintLine(const std::string& line, PaintState& state);

}  // namespace ProgEditor
