/*
 * Edits a formula string at a caret or around a selection and closes its open brackets, working on
 * the text alone. Each FormulaEdit method first normalises start and end with Order and then
 * leaves them matching the new text; BalanceBrackets scans the text once, counting depth.
 */
#include "FormulaEditing.h"

#include <algorithm>
#include <cstring>

namespace {

// Clamps both ends into 0..length and swaps them when reversed; e.g. start 7 and end 2 on a
// 5-character text become 2..5.
void Order(int& start, int& end, int length) {
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (end < start) std::swap(start, end);
}

}  // namespace

void FormulaEdit::InsertChar(char c) {
    Order(start, end, static_cast<int>(text.size()));
    text.erase(start, end - start);
    text.insert(text.begin() + start, c);
    end = ++start;
}

void FormulaEdit::InsertText(const char* insert, int length) {
    const int count = length < 0 ? static_cast<int>(std::strlen(insert)) : length;
    // Stops early at a NUL, even within length.
    for (int i = 0; i < count && insert[i] != 0; ++i) InsertChar(insert[i]);
}

void FormulaEdit::InsertFunction(const char* name) {
    Order(start, end, static_cast<int>(text.size()));
    std::string head = name;
    const std::size_t bracket = head.find('(');
    if (start == end) {
        // e.g. "f(x)" inserts "f(", leaving the caret inside the bracket; "sin" inserts "sin(".
        if (bracket != std::string::npos) head.erase(bracket + 1);
        else head += '(';
        InsertText(head.c_str());
        return;
    }
    if (bracket != std::string::npos) head.erase(bracket);
    // With selection "2+3" and name "f(x)", head becomes "f" and the selection is replaced by
    // "f(2+3)".
    const std::string call = head + "(" + text.substr(start, end - start) + ")";
    text.replace(start, end - start, call);
    start = end = start + static_cast<int>(call.size());
}

void FormulaEdit::WrapInParentheses() {
    Order(start, end, static_cast<int>(text.size()));
    if (start == end) {
        text = "(" + text + ")";
        start = end = static_cast<int>(text.size());
        return;
    }
    // The ")" goes in first so that start is still valid; e.g. "a+b" with "a" selected (0..1)
    // becomes "(a)+b", and end 3 selects "(a)".
    text.insert(text.begin() + end, ')');
    text.insert(text.begin() + start, '(');
    end += 2;
}

void FormulaEdit::Backspace() {
    Order(start, end, static_cast<int>(text.size()));
    if (start != end) {
        text.erase(start, end - start);
        end = start;
    } else if (start > 0) {
        // A caret at 0 deletes nothing.
        text.erase(start - 1, 1);
        end = --start;
    }
}

BracketBalance BalanceBrackets(const std::string& text) {
    BracketBalance result;
    result.text = text;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth < 0) {
            result.unmatched = static_cast<int>(i);
            return result;
        }
    }
    if (depth > 0) {
        // e.g. "((1+2" ends at depth 2 and becomes "((1+2))".
        result.text.append(static_cast<std::size_t>(depth), ')');
        result.completed = true;
    }
    return result;
}
