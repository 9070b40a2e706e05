// The generated scanner over one expression text.
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#define yyFlexLexer ZelExprFlexLexer
#include <FlexLexer.h>
#undef yyFlexLexer

namespace ZEL_CORE_NS {

class FlexWrapper : public ZelExprFlexLexer {
public:
    // The scanner reads the text in place: it must outlive the scanner.
    FlexWrapper(const char* text, int length);
    ~FlexWrapper() override;
    FlexWrapper(const FlexWrapper&) = delete;
    FlexWrapper& operator=(const FlexWrapper&) = delete;

    // The next token code; 0 at the end of the text and on every later call.
    int Next();
    // The token's text (NUL-terminated) and length, until the next call.
    const char* Text() const { return YYText(); }
    int Length() const { return YYLeng(); }

protected:
    int LexerInput(char* buf, int maxSize) override;
    // The scanner's own failures (memory, input) end the parse with an Error.
    void LexerError(const char* message) override;

private:
    const char* m_pNext;
    const char* m_pEnd;
    bool m_bEnded;
};

// The 64-bit pattern of the leading binary digits of text; digits beyond 64
// shift out at the top.
std::uint64_t ParseBinaryDigits(const char* text);

}  // namespace ZEL_CORE_NS
