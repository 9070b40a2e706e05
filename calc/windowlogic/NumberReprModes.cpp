#include "NumberReprModes.h"

namespace NumberReprModes {

namespace {

// Indexed by the enumeration's value.
const int kCodes[kCount] = {
    32784, 32802, 32786, 32803, 32788, 32789, 32790, 32791, 32804, 32805, 33182, 33183,   // rScn1 .. rScn30
    32795, 32793, 32794, 32796, 32797, 32798, 32799, 32800, 32801, 32806, 32807, 33184, 33185,   // rFix0 .. rFix30
    32780, 32781, 32782, 32779, 33092,   // rHex, rOct, rBin, rDec, rDMS
};

}  // namespace

int ToCode(int mode) { return mode >= 0 && mode < kCount ? kCodes[mode] : 0; }

int FromCode(int code) {
    for (int mode = 0; mode < kCount; ++mode)
        if (kCodes[mode] == code) return mode;
    return kUnknown;
}

}  // namespace NumberReprModes
