// UTF-16 <-> UTF-8 for the libxml2 side; unpaired surrogates become U+FFFD.
#pragma once

#include <string>

namespace ZelXml {

std::string Utf16ToUtf8(const std::u16string& text);
// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);

}  // namespace ZelXml
