// Colour texts of the colour selection dialog: "#RRGGBB" codes, colour names,
// the initial text's normal form and the value read-outs.
#pragma once

#include <string>

#include "WinTypes.h"

namespace Colors {

// "#RRGGBB" in upper case.
std::string ColorCode(COLORREF color);

// At most 7 characters, a 7-character code starts with "#", the rest are hex
// digits (the first may be "#"); "" and "#" are valid.
bool IsValidColorCode(const std::string& text);
// A valid code, padded with "0" on the left to 6 digits.
COLORREF ParseColorCode(const std::string& text);

// The system colours as the program read them at start.
using SystemColorSource = COLORREF (*)(int index);

// A name of the named colours, then of the system colours (case-blind):
// false when no colour has that name. systemRow: the system row, or -1.
bool ColorOfName(const std::string& name, SystemColorSource system, COLORREF& color, int* systemRow = nullptr);
// The first named colour with that value, or "".
std::string NameOfColor(COLORREF color);
// The first system row with that colour, or -1.
int SystemRowOfColor(COLORREF color, SystemColorSource system);

// The initial text in its normal form: "#abc" -> "#a0b0c0", rgb(...) -> a
// code, a colour name as it is, anything else "".
std::string NormalizeColorText(const std::string& text, SystemColorSource system);

// OK in code mode: "#" put in front when missing and "0" after it to 7
// characters; false when the result is no valid code.
bool CompleteColorCode(std::string& text);

// "hex: %02x     dec: %d     %d%%" of a channel.
std::string ChannelText(int value);

}  // namespace Colors
