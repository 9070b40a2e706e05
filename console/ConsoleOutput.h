// Lines on standard output and standard error. A text's own CR LF becomes one
// line break of the platform (text-mode streams on Windows add the CR).
#pragma once

#include <cstdio>
#include <string>

// Writes text, then one line break, and flushes unless told not to.
void WriteLine(std::FILE* stream, const std::string& text, bool flush = true);
// Writes one line break and flushes.
void WriteLineBreak(std::FILE* stream);
