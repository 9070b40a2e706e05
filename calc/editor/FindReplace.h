// Find and replace in the edited text: plain text (letter case, whole words)
// or regular expressions (Boost.Regex's ECMAScript syntax, which holds every
// token the dialogs insert: . [] [^] ^ $ () | * + and \t). A search whose
// matching would cost too much ends with an error instead.
#pragma once

#include "EditorModel.h"

#include <string>

namespace ProgEditor {

struct FindOptions {
    std::string text;
    bool matchCase = false;
    bool wholeWord = false;
    bool up = false;
    bool regularExpression = false;
};

struct FindResult {
    bool found = false;
    bool error = false;          // the pattern does not compile
    std::string errorText;
};

// Selects the next match from the caret, caret at its end.
FindResult Find(CEditorModel& model, const FindOptions& options);
// Replaces the selection when it is a match, then finds the next one.
FindResult Replace(CEditorModel& model, const FindOptions& options, const std::string& replacement);
// Replaces every match from the caret down as one undo step; returns the count.
FindResult ReplaceAll(CEditorModel& model, const FindOptions& options, const std::string& replacement,
                      int* count = nullptr);

// "\t" becomes a tab and "\\" one backslash (the Find dialog's escapes).
std::string UnescapeFindText(const std::string& text);
// The replacement with "&" as the whole match, "\1".."\9" as its groups, and
// "\\", "\&" as a backslash and an ampersand.
std::string SubstituteMatch(const std::string& replacement, const std::string& whole,
                            const std::string* groups, int groupCount);
// The editor's letter comparison: ASCII letters, and 0xC0-0xDF with 0xE0-0xFF.
bool CharsMatch(char a, char b, bool matchCase);

}  // namespace ProgEditor
