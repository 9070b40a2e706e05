// Input text from a UTF-8 terminal as the core's 8-bit text.
#pragma once

#include <string>

// A line that is valid UTF-8, holds a character beyond ASCII and only
// characters of the 8-bit set (code points up to 255), becomes those 8-bit
// characters: the degree sign typed as C2 B0 becomes the byte B0. Any other
// line, 8-bit text included, is left unchanged.
void FromUtf8Terminal(std::string& line);
