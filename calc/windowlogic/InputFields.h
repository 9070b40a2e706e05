// The fields of a script's input dialog without the window: their records,
// the texts the controls start with and give back, and the dialog's layout.
#pragma once

#include "DblCore.h"

#include <string>
#include <vector>

namespace InputFields {

enum Kind { kEditBox = 0, kCheckBox = 1, kComboBox = 2 };

struct Field {
    Kind kind = kEditBox;
    std::string prompt;        // the label left of the control
    std::string destination;   // the script's global variable that receives the value
    DblCore::Value value;      // the first value, then the user's
    std::vector<std::string> alternatives;   // the entries of a drop-down list
};

// The entries of alts, cut at every "|"; empty pieces are skipped.
std::vector<std::string> SplitAlternatives(const std::string& alts);

// An edit box's first text: a real as "%g", an integer in decimal; a value
// that is neither (a complex number, a vector) starts empty.
std::string EditText(const DblCore::Value& value);

// The number typed into an edit box: digits with an optional leading "-" and
// at most one "." or ","; anything else, an empty box too, throws Error
// "Invalid number".
DblCore::Value ReadEditText(const std::string& text);

struct Box {
    int left, top, right, bottom;
};

// Where the controls of n rows go, in client pixels of the dialog.
struct Layout {
    int labelLeft, labelRight;   // every row's label
    int controlLeft, controlRight;
    int buttonsLeft;             // OK and Cancel keep their width, height and top
    int width, height;           // the dialog window's new size
    // Row k's label or control (a drop-down list reaches 300 pixels down for its list).
    Box Row(int k, bool dropDown, bool control) const;
    int margin;
};

// margin: the OK button's top; cancelBottom: the Cancel button's bottom;
// belowCancel: the window's height minus cancelBottom; buttonWidth: the
// Cancel button's width; promptWidth: the widest prompt's text width.
Layout ComputeLayout(int rows, int margin, int cancelBottom, int belowCancel, int buttonWidth, int promptWidth);

}  // namespace InputFields
