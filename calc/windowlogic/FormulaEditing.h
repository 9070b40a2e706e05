// The edits a formula box makes at its caret or around its selection, on the
// text alone: the window control reads text and selection, calls one of
// these and writes both back. A selection runs from start to one past its
// last character; start == end is the caret.
#pragma once

#include <string>

struct FormulaEdit {
    std::string text;
    int start = 0;
    int end = 0;

    // Removes the selection (when any) and puts c at the caret; caret after it.
    void InsertChar(char c);
    // Each character as InsertChar; length < 0: the whole text.
    void InsertText(const char* text, int length = -1);
    // Without a selection: the name up to and including its first "(", else
    // the name and "("; with one: name(selection), caret after ")". A name
    // that holds its parameter list ("f(x)") is cut before its "(" first.
    void InsertFunction(const char* name);
    // Without a selection: the whole text in brackets, caret at the end; with
    // one: brackets around it, both brackets selected with it.
    void WrapInParentheses();
    // The selection, or the character before the caret.
    void Backspace();
};

// Closing brackets: unmatched < 0 when the text is balanced or completed
// (closing brackets appended); otherwise the position of the first ")" that
// has no "(" and the text is unchanged.
struct BracketBalance {
    std::string text;
    bool completed = false;   // brackets were appended
    int unmatched = -1;
};
BracketBalance BalanceBrackets(const std::string& text);
