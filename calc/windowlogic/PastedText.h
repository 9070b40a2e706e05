// Text of several lines put into a one-line box (pasted or dropped): the box
// would keep its first line only, so "1+2" over "*3" would silently become 3
// where 9 was meant. Its line breaks are read as blanks instead.
#pragma once

#include <string>

// True when the text holds a CR or LF.
bool HasLineBreak(const std::string& text);
// Each run of line breaks (CR LF, CR, LF and blank lines between them) becomes
// one blank; runs at the start or the end are dropped.
std::string JoinLines(const std::string& text);
