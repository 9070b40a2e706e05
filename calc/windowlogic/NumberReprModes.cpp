/*
 * Translates between the automation enumeration's positions and representation command codes
 * through one table indexed by mode, so ToCode is a bounded lookup and FromCode a linear search.
 */
#include "NumberReprModes.h"

#include "CommandIds.h"

namespace NumberReprModes {

namespace {

// Indexed by the enumeration's value.
const int kCodes[kCount] = {
    // rScn1 .. rScn30
    ID_REPR_SCI_1, ID_REPR_SCI_2, ID_REPR_SCI_3, ID_REPR_SCI_4, ID_REPR_SCI_5, ID_REPR_SCI_6, ID_REPR_SCI_7,
    ID_REPR_SCI_8, ID_REPR_SCI_12, ID_REPR_SCI_16, ID_REPR_SCI_20, ID_REPR_SCI_30,
    // rFix0 .. rFix30
    ID_REPR_FIX_0, ID_REPR_FIX_1, ID_REPR_FIX_2, ID_REPR_FIX_3, ID_REPR_FIX_4, ID_REPR_FIX_5, ID_REPR_FIX_6,
    ID_REPR_FIX_7, ID_REPR_FIX_8, ID_REPR_FIX_12, ID_REPR_FIX_16, ID_REPR_FIX_20, ID_REPR_FIX_30,
    ID_REPR_HEX, ID_REPR_OCTAL, ID_REPR_BINARY, ID_REPR_DECIMAL, ID_REPR_DMS,   // rHex, rOct, rBin, rDec, rDMS
};

}  // namespace

// Mode 30 (kUnknown) and negative modes give 0 rather than reading past the table.
int ToCode(int mode) { return mode >= 0 && mode < kCount ? kCodes[mode] : 0; }

int FromCode(int code) {
    for (int mode = 0; mode < kCount; ++mode)
        if (kCodes[mode] == code) return mode;
    return kUnknown;
}

}  // namespace NumberReprModes
