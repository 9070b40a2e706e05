// Values of the literals the scanner finds.
#include "expressions/Literals.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Errors.h"
#include "NumberTraits.h"
#include "expressions/InputQuote.h"

namespace ZEL_CORE_NS {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Whether a real literal's decimal exponent (of its d.ddd form) lies above
// the number's range: the number cannot be made, and MAPM would only warn.
bool BeyondRange(const char* text) {
    constexpr std::int64_t kCap = std::int64_t(1) << 40;   // far beyond the range, far from overflow
    if (*text == '-' || *text == '+') ++text;
    std::int64_t order = -1;
    bool nonzero = false;
    for (; *text >= '0' && *text <= '9'; ++text) {
        nonzero = nonzero || *text != '0';
        if (nonzero && order < kCap) ++order;
    }
    if (*text == '.') {
        for (++text; *text >= '0' && *text <= '9'; ++text) {
            if (*text != '0') nonzero = true;
            else if (!nonzero && order > -kCap) --order;
        }
    }
    if (!nonzero || (*text != 'e' && *text != 'E')) return false;
    ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    std::int64_t exponent = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (exponent < kCap) exponent = exponent * 10 + (*text - '0');
    return order + (negative ? -exponent : exponent) > static_cast<std::int64_t>(fmath::kMaxLog10);
}

}  // namespace

void AppendDecimalInteger(ExpressionItem& list, const char* text) {
    const bool negative = *text == '-';
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    std::uint64_t magnitude = 0;
    for (const char* p = text + (negative ? 1 : 0); *p >= '0' && *p <= '9'; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (magnitude > (limit - digit) / 10) {
            list.AddValue(ParseReal(text));   // beyond 64 bits: a real
            return;
        }
        magnitude = magnitude * 10 + digit;
    }
    const long long value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    list.AddValue(value);
}

std::uint64_t ParseDigits(const char* text, int base) {
    const int shift = base == 16 ? 4 : 3;
    std::uint64_t bits = 0;
    for (int digit; (digit = DigitValue(*text)) < base; ++text)
        bits = (bits << shift) | static_cast<std::uint64_t>(digit);
    return bits;
}

Float ParseReal(const char* text) {
    // The scanner passes only valid texts; a number beyond the decimal's
    // exponent range is refused, never read as MAPM's 0 (the double's
    // infinity is refused by what takes it).
    Float value;
    if ((fmath::kRangeTestedFirst && BeyondRange(text)) || !fmath::ParseNumberText(text, value))
        throw Error(msgInvalidExpression, ZelQuote::QuotedInput(text).c_str());
    return value;
}

void ParseDMSLiteral(const char* literal, ExpressionItem& list) {
    Float value(0);
    const char* p = literal;
    for (int part = 0; part < 3 && *p != '\0'; ++part) {
        const char* start = p;
        while (*p != '\0' && *p != '@' && *p != '\'' && *p != '"') ++p;
        if (*p == '\0') break;
        const Float number = p == start ? Float(0) : ParseReal(std::string(start, p).c_str());
        switch (*p) {
        case '@':
            value = number;
            break;
        case '\'':
            if (!(number < Float(60))) throw Error(msgMinutesBeyond60, ZelQuote::QuotedInput(literal).c_str());
            value = value + number / Float(60);
            break;
        default:
            if (!(number < Float(60))) throw Error(msgSecondsBeyond60, ZelQuote::QuotedInput(literal).c_str());
            value = value + number / Float(3600);
            break;
        }
        ++p;
    }
    list.AddValue(value);
}

}  // namespace ZEL_CORE_NS
