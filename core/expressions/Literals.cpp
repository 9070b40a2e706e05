// Values of the literals the scanner finds.
#include "expressions/Literals.h"

#include <cstdlib>
#include <string>

#include "Errors.h"

namespace ZEL_CORE_NS {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

#if ZEL_CORE_IS_AP
// A real literal whose mantissa has a nonzero digit and whose exponent is not
// negative: it cannot be 0.
bool Overflows(const char* text) {
    bool nonzero = false;
    for (; *text != '\0' && *text != 'e' && *text != 'E'; ++text) nonzero = nonzero || (*text >= '1' && *text <= '9');
    return nonzero && *text != '\0' && text[1] != '-';
}
#endif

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
#if ZEL_CORE_IS_AP
    // The scanner passes only valid texts; a number beyond MAPM's exponent
    // range reads as 0, which is refused rather than shown.
    MAPM value;
    if (!MAPM::parse(text, value) || (value.isZero() && Overflows(text))) throw Error(msgInvalidExpression, text);
    return value;
#else
    return std::strtod(text, nullptr);
#endif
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
            if (!(number < Float(60))) throw Error(msgMinutesBeyond60, literal);
            value = value + number / Float(60);
            break;
        default:
            if (!(number < Float(60))) throw Error(msgSecondsBeyond60, literal);
            value = value + number / Float(3600);
            break;
        }
        ++p;
    }
    list.AddValue(value);
}

}  // namespace ZEL_CORE_NS
