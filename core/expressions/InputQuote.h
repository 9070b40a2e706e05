// Internal: a piece of the user's text quoted in an error, cut short.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace ZelQuote {

// Characters of the text an error quotes before it is cut.
constexpr std::size_t kMaxQuoted = 40;

// text whole when it is short, else its first kMaxQuoted bytes (not ending
// inside a UTF-8 sequence) and "...".
inline std::string QuotedInput(const char* text, std::size_t length) {
    if (length <= kMaxQuoted) return std::string(text, length);
    std::size_t cut = kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text, cut) + "...";
}

inline std::string QuotedInput(const char* text) { return QuotedInput(text, std::strlen(text)); }

}  // namespace ZelQuote
