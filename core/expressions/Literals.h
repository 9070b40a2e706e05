// Internal: the values of the scanner's literals.
#pragma once

#include "CoreConfig.h"

#include <cstdint>

#include "expressions/ExpressionItem.h"

namespace ZEL_CORE_NS {

inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Appends a decimal integer literal (a glued minus included); one beyond the
// 64-bit range is appended as a real.
void AppendDecimalInteger(ExpressionItem& list, const char* text);

// The 64-bit pattern of the leading digits of text in base 8 or 16; digits
// beyond 64 bits shift out at the top.
std::uint64_t ParseDigits(const char* text, int base);

// A real literal ("1.5", "-2e3", "1e", ".5"), exact in the arbitrary-precision core.
Float ParseReal(const char* text);

// Appends the real value of a degrees-minutes-seconds literal such as 10@30'15";
// minutes or seconds of 60 or more throw Error 131 / 147.
void ParseDMSLiteral(const char* text, ExpressionItem& list);

}  // namespace ZEL_CORE_NS
