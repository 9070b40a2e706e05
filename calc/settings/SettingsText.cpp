/*
 * Parses the settings file's integer texts through one template, so the 8-bit and UTF-16 overloads
 * accept exactly the same blanks, sign and digits.
 */
#include "SettingsText.h"

#include <climits>

namespace {

template <typename Char>
bool ParseDecimal(const std::basic_string<Char>& text, int& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto blank = [](Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n && blank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long number = 0;
    std::size_t digits = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        number = number * 10 + (text[i] - '0');
        // Allowing INT_MAX + 1 here lets "-2147483648" reach INT_MIN; "+2147483648" is then
        // refused by the range check below.
        if (number > static_cast<long long>(INT_MAX) + 1) return false;
    }
    while (i < n && blank(text[i])) ++i;
    // A sign alone gives no digits, and "12 3" stops with i at the "3", so both fail.
    if (digits == 0 || i != n) return false;
    if (negative) number = -number;
    if (number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace

bool ParseInt32(const std::string& text, int& value) { return ParseDecimal(text, value); }
bool ParseInt32(const std::u16string& text, int& value) { return ParseDecimal(text, value); }
