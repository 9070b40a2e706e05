#include "RangeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Plot {

namespace {

constexpr int kMaxDigits = 17;                            // all a double holds
constexpr double kPlainFrom = 1e-4, kPlainBelow = 1e15;   // written without an exponent

bool IsZeroAt(double bound, double tolerance) { return std::isfinite(bound) && std::fabs(bound) <= tolerance; }

bool IsPlain(double bound) {
    const double magnitude = std::fabs(bound);
    return magnitude >= kPlainFrom && magnitude < kPlainBelow;
}

// The fewest significant digits of bound that read back within tolerance.
int DigitsNeeded(double bound, double tolerance) {
    char text[40];
    for (int digits = 1; digits < kMaxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, bound);
        if (std::fabs(std::strtod(text, nullptr) - bound) <= tolerance) return digits;
    }
    return kMaxDigits;
}

// Places after the point that show that many significant digits of a plain bound.
int Decimals(double bound, int digits) {
    const int leading = static_cast<int>(std::floor(std::log10(std::fabs(bound))));
    return std::max(0, digits - 1 - leading);
}

std::string Fixed(double bound, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, bound);
    return text;
}

// "1e+300" as "1e300", "2.5e-07" as "2.5e-7": as a user types them.
std::string WithExponent(double bound, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, bound);
    std::string s(text);
    const std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    std::size_t at = e + 1;
    if (s[at] == '+') s.erase(at, 1);
    else if (s[at] == '-') ++at;
    while (at + 1 < s.size() && s[at] == '0') s.erase(at, 1);
    return s;
}

}  // namespace

std::string RangeText(double bound, double span) {
    const double tolerance = std::fabs(span) * kRangeTextTolerance;
    if (IsZeroAt(bound, tolerance)) return "0";
    const int digits = DigitsNeeded(bound, tolerance);
    return IsPlain(bound) ? Fixed(bound, Decimals(bound, digits)) : WithExponent(bound, digits);
}

RangeTextPair RangeTexts(double lo, double hi) {
    const double span = hi - lo, tolerance = std::fabs(span) * kRangeTextTolerance;
    if (IsZeroAt(lo, tolerance) || IsZeroAt(hi, tolerance) || !IsPlain(lo) || !IsPlain(hi))
        return {RangeText(lo, span), RangeText(hi, span)};
    const int decimals = std::max(Decimals(lo, DigitsNeeded(lo, tolerance)), Decimals(hi, DigitsNeeded(hi, tolerance)));
    return {Fixed(lo, decimals), Fixed(hi, decimals)};
}

}  // namespace Plot
