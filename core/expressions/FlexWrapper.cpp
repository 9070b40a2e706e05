// The scanner wrapper: input straight from the text, failures as Errors.
#include "expressions/FlexWrapper.h"

#include <cstring>

#include "Errors.h"

namespace ZEL_CORE_NS {

// The base scanner gets no streams, so the text reaches it only through LexerInput; a negative
// length gives an empty text.
FlexWrapper::FlexWrapper(const char* text, int length)
    : ZelExprFlexLexer(static_cast<std::istream*>(nullptr), static_cast<std::ostream*>(nullptr)),
      m_pNext(text), m_pEnd(text + (length > 0 ? length : 0)), m_bEnded(false) {}

FlexWrapper::~FlexWrapper() = default;

int FlexWrapper::Next() {
    // Once yylex has returned 0, the flag keeps later calls from scanning again, so they return 0
    // as well.
    if (m_bEnded) return 0;
    const int token = yylex();
    if (token == 0) m_bEnded = true;
    return token;
}

// Copies at most maxSize bytes of the unread text and advances past them; returning 0 tells the
// scanner the text is used up.
int FlexWrapper::LexerInput(char* buf, int maxSize) {
    const std::ptrdiff_t left = m_pEnd - m_pNext;
    const int count = left < maxSize ? static_cast<int>(left) : maxSize;
    if (count > 0) {
        std::memcpy(buf, m_pNext, static_cast<std::size_t>(count));
        m_pNext += count;
    }
    return count;
}

void FlexWrapper::LexerError(const char* message) {
    throw Error(msgUnexpected, message);
}

std::uint64_t ParseBinaryDigits(const char* text) {
    std::uint64_t bits = 0;
    // Reading stops at the first character other than 0 or 1, so "101b" gives 5.
    for (; *text == '0' || *text == '1'; ++text) bits = (bits << 1) | static_cast<std::uint64_t>(*text - '0');
    return bits;
}

}  // namespace ZEL_CORE_NS
