#include "ConverterInput.h"

#include "Errors.h"

namespace Converters {
namespace {

constexpr char kNoBreakSpace = '\xA0';   // a grouping blank in the ANSI code page

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == kNoBreakSpace; }

}  // namespace

APCore::MAPM ReadConverterInput(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (char ch : text) {
        if (IsBlank(ch)) continue;
        plain.push_back(ch == ',' ? '.' : ch);
    }
    APCore::MAPM value;
    if (plain.empty() || !APCore::MAPM::parse(plain.c_str(), value))
        throw Error(nullptr, msgInvalidNumber, text.c_str());
    return value;
}

}  // namespace Converters
