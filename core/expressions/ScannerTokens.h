// Token codes of the expression scanner (0 is the end of the text).
#pragma once

namespace ZelScanner {

enum Token : int {
    tkEnd = 0,
    tkInteger = 1,          // decimal, a glued minus included
    tkHex0x = 2,            // 0x1F
    tkOctal0 = 3,           // 017
    tkBinary0b = 4,         // 0b101
    tkHexAmp = 5,           // &H1F
    tkOctalAmp = 6,         // &O17
    tkBinaryAmp = 7,        // &B101
    tkHexDollar = 8,        // $1F
    tkOctalSuffix = 9,      // 17o
    tkBinarySuffix = 10,    // 101b
    tkReal = 11,
    tkPower = 12,           // ^
    tkRoot = 13,            // backslash
    tkPlus = 14,
    tkMinus = 15,           // binary or unary, as the parser decides
    tkUnaryMinus = 16,      // always unary
    tkMultiply = 17,
    tkDivide = 18,
    tkRemainder = 19,       // %
    tkBitAnd = 20,          // &
    tkBitOr = 21,           // |
    tkBitXor = 22,          // ||
    tkBitNot = 23,          // ~
    tkShiftLeft = 24,       // << or <
    tkShiftRight = 25,      // >> or >
    tkOpen = 26,            // (
    tkClose = 27,           // )
    tkName = 28,
    tkAssign = 29,          // =
    tkAddAssign = 30,       // +=
    tkSubAssign = 31,       // -=
    tkMulAssign = 32,       // *=
    tkDivAssign = 33,       // /=
    tkFactorial = 34,       // !
    tkFactorial2 = 35,      // !!
    tkPolar = 36,           // :
    tkComma = 37,
    tkImaginaryReal = 38,   // 2.5i
    tkImaginaryInteger = 39,// 2i
    tkOpenVector = 40,      // {
    tkCloseVector = 41,     // }
    tkDegrees = 42,         // 10@30'15"
    tkUnknown = 43,         // a character outside the language
};

}  // namespace ZelScanner
