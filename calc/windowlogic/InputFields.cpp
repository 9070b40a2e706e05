/*
 * Converts a script input dialog's values to and from edit-box text, splits drop-down
 * alternatives, and computes the dialog's pixel layout from the measured prompt and button sizes.
 * ComputeLayout fills a Layout once, and Row then places each row's label or control from the same
 * margin at a fixed row pitch.
 */
#include "InputFields.h"

#include "Errors.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace InputFields {

namespace {
const int kRowPitch = 26;
const int kRowHeight = 22;
const int kControlWidth = 150;
const int kButtonGap = 20;
const int kDropDownHeight = 300;
const int kRightSpare = 3;
}  // namespace

std::vector<std::string> SplitAlternatives(const std::string& alts) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    // Using start <= size lets the piece after the last "|" be read; empty pieces are skipped, so
    // "a||b" gives {"a", "b"}.
    while (start <= alts.size()) {
        std::size_t end = alts.find('|', start);
        if (end == std::string::npos) end = alts.size();
        if (end > start) entries.push_back(alts.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::string EditText(const DblCore::Value& value) {
    // The buffer starts empty, so a type handled by neither case returns "".
    char text[64] = "";
    switch (value.GetType()) {
    case DblCore::Value::kReal: std::snprintf(text, sizeof text, "%g", value.GetDouble()); break;
    case DblCore::Value::kInteger: std::snprintf(text, sizeof text, "%" PRId64, value.GetInt()); break;
    default: break;
    }
    return text;
}

DblCore::Value ReadEditText(const std::string& text) {
    // digits skips one leading "-"; only the presence of a digit is checked here, and everything
    // else is left to FromString.
    const char* digits = text.c_str() + (text.empty() || text[0] != '-' ? 0 : 1);
    // No digit at all ("" or "-") would leave the integer unset: refused as well.
    if (std::none_of(digits, text.c_str() + text.size(), [](char c) { return c >= '0' && c <= '9'; }))
        throw Error(msgInvalidNumber, static_cast<const char*>(nullptr));
    DblCore::Value value;
    value.FromString(text.c_str());
    return value;
}

Box Layout::Row(int k, bool dropDown, bool control) const {
    // Rows are 26 pixels apart and 22 high; e.g. with margin 10, row 2 starts at 62.
    const int top = margin + kRowPitch * k;
    if (!control) return Box{labelLeft, top, labelRight, top + kRowHeight};
    return Box{controlLeft, top, controlRight, top + (dropDown ? kDropDownHeight : kRowHeight)};
}

Layout ComputeLayout(int rows, int margin, int cancelBottom, int belowCancel, int buttonWidth, int promptWidth) {
    Layout layout;
    layout.margin = margin;
    layout.labelLeft = margin;
    layout.labelRight = margin + promptWidth;
    // This equals labelRight + margin, so controls start one margin to the right of the labels.
    layout.controlLeft = promptWidth + 2 * margin;
    layout.controlRight = layout.controlLeft + kControlWidth;
    layout.buttonsLeft = layout.controlRight + kButtonGap;
    layout.width = layout.buttonsLeft + buttonWidth + margin + kRightSpare;
    // The larger of the Cancel button's bottom and the last row's bottom (margin + 26 * (rows - 1)
    // + 22), plus the space kept below Cancel.
    layout.height = std::max(cancelBottom, margin + kRowPitch * rows - 4) + belowCancel;
    return layout;
}

}  // namespace InputFields
