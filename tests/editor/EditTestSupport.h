// Small helpers for the editor's tests: texts from line lists and back.
#pragma once

#include "EditText.h"

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

inline void SetLines(ProgEditor::CEditText& text, const Lines& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    text.SetText(joined);
}

inline Lines GetLines(const ProgEditor::CEditText& text) {
    Lines lines;
    for (int i = 0; i < text.GetLineCount(); ++i) lines.push_back(text.GetLine(i));
    return lines;
}
