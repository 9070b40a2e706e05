#include "RangeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Plot {

namespace {

constexpr int kMaxDigits = 17;   // all a double holds
constexpr double kPlainFrom = 1e-4, kPlainBelow = 1e15;   // written without an exponent

// "1e+300" as "1e300", "2.5e-07" as "2.5e-7": as a user types them.
std::string PlainExponent(const char* text) {
    std::string s(text);
    const std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    std::size_t digits = e + 1;
    if (s[digits] == '+') s.erase(digits, 1);
    else if (s[digits] == '-') ++digits;
    while (digits + 1 < s.size() && s[digits] == '0') s.erase(digits, 1);
    return s;
}

}  // namespace

std::string RangeText(double bound, double span) {
    char text[40];
    const double tolerance = std::fabs(span) * kRangeTextTolerance;
    if (std::isfinite(bound) && std::fabs(bound) <= tolerance) return "0";
    for (int digits = 1; digits < kMaxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, bound);
        if (std::fabs(std::strtod(text, nullptr) - bound) > tolerance) continue;
        // Those digits without an exponent where the number is of a usual size.
        const double magnitude = std::fabs(bound);
        if (std::strchr(text, 'e') != nullptr && magnitude >= kPlainFrom && magnitude < kPlainBelow) {
            const int leading = static_cast<int>(std::floor(std::log10(magnitude)));
            std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - leading), bound);
        }
        return PlainExponent(text);
    }
    std::snprintf(text, sizeof text, "%.*g", kMaxDigits, bound);
    return PlainExponent(text);
}

}  // namespace Plot
