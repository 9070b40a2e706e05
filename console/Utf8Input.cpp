#include "Utf8Input.h"

#include <cstddef>

bool FromUtf8Terminal(std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) < 0x80) ++i;
    if (i == line.size()) return false;   // ASCII: nothing to convert
    // The line stays as it was when a sequence turns out not to be 8-bit
    // text in UTF-8.
    std::string converted(line, 0, i);
    for (; i < line.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(line[i]);
        if (lead < 0x80) {
            converted += static_cast<char>(lead);
            continue;
        }
        // Two-byte sequences C2 80 to C3 BF are the code points 128 to 255;
        // anything else beyond ASCII is not 8-bit text in UTF-8.
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 == line.size()) return false;
        const unsigned char trail = static_cast<unsigned char>(line[i + 1]);
        if ((trail & 0xC0) != 0x80) return false;
        converted += static_cast<char>(((lead & 0x03) << 6) | (trail & 0x3F));
        ++i;
    }
    line.swap(converted);
    return true;
}

void ToUtf8Terminal(std::string& text) {
    std::string converted;
    converted.reserve(text.size());
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            converted += c;
            continue;
        }
        converted += static_cast<char>(0xC0 | (byte >> 6));
        converted += static_cast<char>(0x80 | (byte & 0x3F));
    }
    text.swap(converted);
}
