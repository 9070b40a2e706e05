/*
 * Reads the number a user types into a converter. ReadConverterInput removes blanks and grouping
 * spaces, turns commas into points, then reads either a degrees-minutes-seconds value or a plain
 * number, and throws an invalid-number Error quoting the typed text when neither form reads.
 */
#include "ConverterInput.h"

#include "Errors.h"
#include "Rational.h"

namespace Converters {
namespace {

constexpr char kNoBreakSpace = '\xA0';   // a grouping blank in the ANSI code page

constexpr char kDegreeSign = '\xB0';

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == kNoBreakSpace; }

bool IsUnsignedNumber(const std::string& text, APCore::MAPM& value) {
    // Signs are refused here so that the only sign of a degree value is the one before the
    // degrees.
    return !text.empty() && text[0] != '-' && text[0] != '+' && APCore::MAPM::parse(text.c_str(), value);
}

// The degrees-minutes-seconds form the views show: [-]D\xB0MM'S" (each part
// unsigned, minutes and seconds below 60).
bool ReadDegrees(const std::string& plain, APCore::MAPM& value) {
    const std::size_t degree = plain.find(kDegreeSign), minute = plain.find('\''), second = plain.find('"');
    if (degree == std::string::npos || minute == std::string::npos || second != plain.size() - 1 ||
        !(degree < minute && minute < second))
        return false;
    const bool negative = plain[0] == '-';
    APCore::MAPM d, m, s;
    if (!IsUnsignedNumber(plain.substr(negative ? 1 : 0, degree - (negative ? 1 : 0)), d) ||
        !IsUnsignedNumber(plain.substr(degree + 1, minute - degree - 1), m) ||
        !IsUnsignedNumber(plain.substr(minute + 1, second - minute - 1), s) || m >= 60 || s >= 60)
        return false;
    // "-12\xB030'36\"" gives 12*3600 + 30*60 + 36 = 45036 seconds, divided once to 12.51, then
    // negated to -12.51.
    value = (d * 3600 + m * 60 + s).divide(3600, kResultPlaces);   // one rounding
    if (negative) value = -value;
    return true;
}

}  // namespace

APCore::MAPM ReadConverterInput(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (char ch : text) {
        if (IsBlank(ch)) continue;
        // "1 234,5" becomes "1234.5".
        plain.push_back(ch == ',' ? '.' : ch);
    }
    APCore::MAPM value;
    const bool read = plain.find(kDegreeSign) != std::string::npos ? ReadDegrees(plain, value)
                                                                     : !plain.empty() && APCore::MAPM::parse(plain.c_str(), value);
    if (!read) throw Error(nullptr, msgInvalidNumber, text.c_str());
    return value;
}

}  // namespace Converters
