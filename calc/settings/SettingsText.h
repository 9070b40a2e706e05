// Number texts of "Settings.xml".
#pragma once

#include <string>

// A decimal 32-bit integer with an optional sign and surrounding blanks;
// false (value untouched) for anything else, overflow included.
bool ParseInt32(const std::string& text, int& value);
bool ParseInt32(const std::u16string& text, int& value);
