// One expression text through the core.
#pragma once

#include <string>

// Parses and calculates text. On success output is the result with 20 digits
// after the point in automatic notation and the result is true; on an Error of
// the core output is the error's text and the result is false.
bool Evaluate(const std::string& text, std::string& output);
