/*
 * Turns each run of CR and LF characters in pasted text into one blank.
 */
#include "PastedText.h"

namespace {
bool IsBreak(char c) { return c == '\r' || c == '\n'; }
}  // namespace

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string JoinLines(const std::string& text) {
    std::string joined;
    joined.reserve(text.size());
    bool breakPending = false;
    for (char c : text) {
        if (IsBreak(c)) {
            // Before any text nothing is pending, so leading breaks vanish; trailing ones never
            // reach a next character.
            breakPending = !joined.empty();
            continue;
        }
        if (breakPending) joined += ' ';
        breakPending = false;
        joined += c;
    }
    return joined;
}
