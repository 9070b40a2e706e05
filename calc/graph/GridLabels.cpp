#include "GridLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Plot {

namespace {

constexpr int kMinDigits = 4;    // as many as the plot always showed
constexpr int kMaxDigits = 17;   // all a double holds
constexpr int kMaxExtraDecimals = 6;

// The power of ten of the last digit the step needs: 0 for 1, 2 or 5,
// -1 for 0.5 or 2.5, 2 for 300.
int LastDigitExponent(double step) {
    int exponent = static_cast<int>(std::floor(std::log10(step)));
    for (int extra = 0; extra < kMaxExtraDecimals; ++extra, --exponent) {
        const double scaled = step / std::pow(10.0, exponent);
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled) break;
    }
    return exponent;
}

}  // namespace

std::string GridLabel(double value, double step) {
    char text[40];
    const double magnitude = std::fabs(value);
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%.*g", kMinDigits, value);
        return text;
    }
    if (magnitude < step * 1e-9) return "0";
    const int leading = static_cast<int>(std::floor(std::log10(magnitude)));
    const int digits = std::clamp(leading - LastDigitExponent(step) + 1, kMinDigits, kMaxDigits);
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

bool LabelSpacer::Take(int begin, int end) {
    if (end < begin) std::swap(begin, end);
    if (m_any && begin < m_end + m_gap && end + m_gap > m_begin) return false;
    m_any = true;
    m_begin = begin;
    m_end = end;
    return true;
}

}  // namespace Plot
