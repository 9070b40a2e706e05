// Value text: Format in every representation mode, and FromString.
// Format works on copies and never changes the Value; the text grows in a
// string, and the buffer form refuses a text that does not fit.
#include "CoreConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ValueInternals.h"
#include "Values.h"
#include "VisibleFormat.h"

namespace ZEL_CORE_NS {

using namespace detail;

namespace {

// The longest fixed-point text of one number; longer ones are written in
// exponent form (a fixed 1e5000 would fill pages).
constexpr std::size_t kMaxFixedLength = 1200;
// Digits after the point that a text may ask for.
constexpr int kMaxPrecision = 1000;
// The automatic form writes numbers beyond these bounds in exponent form, as
// C's %g does: a small number in fixed form would show few of its digits.
constexpr double kAutoFixedAbove = 1e-4;       // 1e-4 itself is fixed
constexpr double kAutoFixedUpTo = 10000000.0;  // 1e7 too
// Degrees are formatted through a 64-bit integer count of whole degrees.
constexpr double kMaxDegrees = 9007199254740992.0;   // 2^53

const char kDegreeSign = '\xB0';

void AppendGrouped(CStringA& out, const char* digits, std::size_t groupSize, char separator) {
    const std::size_t n = std::strlen(digits);
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0 && (n - i) % groupSize == 0) out += separator;
        out += digits[i];
    }
}

// ---- integers ------------------------------------------------------------------

void AppendInteger(CStringA& out, std::int64_t n, Value::FormatMode mode, bool grouping) {
    const std::uint64_t bits = static_cast<std::uint64_t>(n);
    char digits[72];
    switch (mode) {
    case Value::fmBinary: {
        int count = 0;
        char reversed[64];
        std::uint64_t b = bits;
        do {
            reversed[count++] = static_cast<char>('0' + (b & 1));
            b >>= 1;
        } while (b != 0);
        for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
        digits[count] = 0;
        if (grouping) AppendGrouped(out, digits, 4, ' ');
        else out += digits;
        return;
    }
    case Value::fmHex:
        std::snprintf(digits, sizeof digits, "%llx", static_cast<unsigned long long>(bits));
        if (grouping) AppendGrouped(out, digits, 2, ' ');
        else out += digits;
        return;
    case Value::fmOctal:
        std::snprintf(digits, sizeof digits, "%llo", static_cast<unsigned long long>(bits));
        if (grouping) AppendGrouped(out, digits, 3, ' ');
        else out += digits;
        return;
    default: {
        const std::uint64_t magnitude = n < 0 ? 0 - bits : bits;
        std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(magnitude));
        if (n < 0) out += '-';
        if (grouping) AppendGrouped(out, digits, 3, ' ');
        else out += digits;
        return;
    }
    }
}

// ---- one real number ------------------------------------------------------------

// Removes the "0"s and a "." just before the "e" (never the first character).
void TrimMantissa(std::string& text) {
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return;
    std::size_t end = e;
    while (end > 1 && (text[end - 1] == '0' || text[end - 1] == '.')) --end;
    text.erase(end, e - end);
}

// Removes trailing "0"s of a fraction and then a "." left at the end.
void TrimFraction(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '0') --end;
    if (end > 0 && text[end - 1] == '.') --end;
    text.erase(end);
}

#if ZEL_CORE_IS_AP
bool UseExponentForm(const Float& x, int precision, Value::FormatMode mode, bool grouping) {
    if (mode == Value::fmScientific) return true;
    if (mode == Value::fmAuto && !x.isZero()) {
        Float rounded = x.abs();
        RoundParts(rounded);
        static const Float fixedAbove = fmath::KeptForProcess(Float(kAutoFixedAbove));
        static const Float fixedUpTo = fmath::KeptForProcess(Float(kAutoFixedUpTo));
        if (rounded > fixedUpTo || rounded < fixedAbove) return true;
    }
    return x.fixPtStringLength(precision, grouping ? ' ' : 0, grouping ? 3 : 0) > kMaxFixedLength;
}

std::string FloatText(const Float& x, int precision, Value::FormatMode mode, bool grouping) {
    std::string text;
    if (UseExponentForm(x, precision, mode, grouping)) {
        text = x.toString(precision);
        TrimMantissa(text);
    } else {
        text = grouping ? x.toFixPtStringEx(precision, '.', ' ', 3) : x.toFixPtString(precision);
        TrimFraction(text);
    }
    return text;
}
#else
// "%.*e" with the exponent written with at least three digits ("1.5e+003")
// whatever the C runtime does.
std::string ExponentText(double x, int precision) {
    char buffer[kMaxPrecision + 32];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, x);
    std::string text(buffer);
    const std::size_t e = text.find('e');
    if (e == std::string::npos || e + 2 > text.size()) return text;   // inf, nan
    std::string exponent = text.substr(e + 2);
    while (exponent.size() < 3) exponent.insert(0, "0");
    text.replace(e + 2, std::string::npos, exponent);
    return text;
}

std::string FloatText(double x, int precision, Value::FormatMode mode, bool /*grouping*/) {
    if (x == 0) x = 0;   // no negative zero
    const double magnitude = std::fabs(x);
    const bool autoExponent = x != 0 && (magnitude > kAutoFixedUpTo || magnitude < kAutoFixedAbove);
    bool exponentForm = mode == Value::fmScientific || (mode == Value::fmAuto && autoExponent) || !std::isfinite(x);
    std::string text;
    if (!exponentForm) {
        const int length = std::snprintf(nullptr, 0, "%.*f", precision, x);
        if (length < 0 || static_cast<std::size_t>(length) > kMaxFixedLength) {
            exponentForm = true;   // too long for a fixed text
        } else {
            text.resize(static_cast<std::size_t>(length) + 1);
            std::snprintf(&text[0], text.size(), "%.*f", precision, x);
            text.resize(static_cast<std::size_t>(length));
            TrimFraction(text);
            if (text == "-0") text = "0";
        }
    }
    if (exponentForm) {
        text = ExponentText(x, precision);
        TrimMantissa(text);
    }
    return text;
}
#endif

// ---- degrees, minutes and seconds ---------------------------------------------------

void AppendDegrees(CStringA& out, double x) {
    if (!(std::fabs(x) < kMaxDegrees)) ThrowUnexpected(868);
    const bool negative = x < 0;
    const double a = std::fabs(x);
    std::int64_t d = static_cast<std::int64_t>(std::floor(a));
    const double m = (a - static_cast<double>(d)) * 60;
    int mi = static_cast<int>(std::floor(m));
    if (m > mi && (mi + 1) - m < 0.00001) ++mi;
    double s = (m - mi) * 60;
    if (s < 0.001) s = 0;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%02.3g", s);
    if (std::strtod(seconds, nullptr) >= 60) {   // rounded up to a whole minute
        std::snprintf(seconds, sizeof seconds, "00");
        ++mi;
    }
    if (mi >= 60) {
        mi -= 60;
        ++d;
    }
    const bool zero = d == 0 && mi == 0 && std::strtod(seconds, nullptr) == 0;
    char text[96];
    std::snprintf(text, sizeof text, "%s%lld%c%02d'%s\"", negative && !zero ? "-" : "",
                  static_cast<long long>(d), kDegreeSign, mi, seconds);
    out += text;
}

}  // namespace

// ---- dispatch -------------------------------------------------------------------------

void Value::AppendText(CStringA& out, int precision, FormatMode mode, bool grouping, bool polar) const {
    if (mode == fmBinary || mode == fmHex || mode == fmOctal) {
        // The integer modes read the Value cast to an integer (a vector gives its leftover integer).
        if (m_nType == kReal) throw CastError(msgRealToInteger);
        if (m_nType == kComplex) throw CastError(msgComplexToReal);
        AppendInteger(out, m_nValue, mode, grouping);
        return;
    }
    if (mode == fmDegrees) {
        if (m_nType == kComplex && !fmath::IsZero(m_fIm)) throw CastError(msgComplexToReal);
        const Float x = m_nType == kInteger   ? fmath::FromInt(m_nValue)
                        : m_nType == kComplex ? m_fRe
                                              : m_fValue;   // a vector: its leftover real field
        AppendDegrees(out, fmath::ToDouble(x));
        return;
    }
    switch (m_nType) {
    case kInteger: AppendInteger(out, m_nValue, mode, grouping); return;
    case kReal: out += FloatText(m_fValue, precision, mode, grouping).c_str(); return;
    case kComplex: {
        auto text = [&](const Float& x) { return FloatText(x, precision, mode, grouping); };
        if (polar) {
            out += text(CMod()).c_str();
            out += " : ";
            out += text(CArg()).c_str();
            return;
        }
        // The forms follow each part as it is shown, not its exact value.
        valuetext::AppendComplexText(out, text(m_fRe).c_str(), text(m_fIm).c_str());
        return;
    }
    case kVector: {
        out += '{';
        bool first = true;
        for (const Value& item : *m_pVector) {
            if (!first) out += ", ";
            first = false;
            item.AppendText(out, precision, mode, grouping, polar);
        }
        out += '}';
        return;
    }
    default: ThrowUnexpected(827);
    }
}

CStringA Value::Format(int precision, FormatMode mode, bool grouping, bool polar) const {
    if (precision < 0) precision = 0;
    if (precision > kMaxPrecision) precision = kMaxPrecision;
    CStringA text;
    AppendText(text, precision, mode, grouping, polar);
    return text;
}

void Value::Format(char* buffer, unsigned size, int precision, FormatMode mode, bool grouping,
                   bool polar) const {
    if (buffer == nullptr || size == 0) ThrowUnexpected(830);
    buffer[0] = 0;
    const CStringA text = Format(precision, mode, grouping, polar);
    const unsigned length = static_cast<unsigned>(text.GetLength());
    if (length >= size) ThrowUnexpected(884);
    std::memcpy(buffer, text.GetString(), length + 1);
}

// ---- reading a number ----------------------------------------------------------------------

void Value::FromString(const CStringA& text) { FromString(text.GetString()); }

void Value::FromString(const char* text) {
    if (text == nullptr) text = "";
    const char* digits = text[0] == '-' ? text + 1 : text;
    int separators = 0;
    char separator = 0;
    for (const char* p = digits; *p != 0; ++p) {
        if (*p >= '0' && *p <= '9') continue;
        if ((*p == '.' || *p == ',') && separators == 0) {
            ++separators;
            separator = *p;
            continue;
        }
        throw Error(msgInvalidNumber, static_cast<const char*>(nullptr));
    }
    if (separators != 0) {
        std::string plain(text);
        if (separator == ',') plain[plain.find(',')] = '.';
        *this = std::strtod(plain.c_str(), nullptr);   // a real through the double
        return;
    }
    if (*digits == 0) {   // "" or "-": no digits; the integer field stays
        SetType(kInteger);
        return;
    }
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    if (errno != ERANGE) {
        Set(static_cast<std::int64_t>(n));
        return;
    }
    // Beyond 64 bits: a real (exact to 101 digits in the arbitrary-precision build).
    Float x;
    fmath::ParseNumberText(text, x);
    *this = Value(x);
}

}  // namespace ZEL_CORE_NS
