// Input text from a UTF-8 terminal as the core's 8-bit text.
#pragma once

#include <string>

// A line that is valid UTF-8, holds a character beyond ASCII and only
// characters of the 8-bit set (code points up to 255), becomes those 8-bit
// characters: the degree sign typed as C2 B0 becomes the byte B0. Any other
// line, 8-bit text included, is left unchanged. True when it was converted.
bool FromUtf8Terminal(std::string& line);

// The reverse for what is written back about a converted line (an error that
// quotes a character of it): each 8-bit character as its UTF-8 sequence.
void ToUtf8Terminal(std::string& text);
