// The two ways the console takes expressions.
#pragma once

// Each argument is one expression; a result is followed by an empty line, an
// error text by one line break.
void RunArguments(int count, char* const* arguments);

// One expression per line until an empty line, the end of input or an end
// word (q, quit, exit in any case). A line starting with "'" is evaluated
// silently: only an error is written. Lines of any length are taken whole.
void RunInput();
