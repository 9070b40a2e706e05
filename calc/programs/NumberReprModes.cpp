/*
 * Translates between script representation modes and the calculator's codes through one table
 * whose row index is the mode value; a static_assert keeps the table's length equal to kCount.
 */
#include "NumberReprModes.h"

#include <iterator>

namespace NumberReprModes {

namespace {

struct Row {
    const char* name;
    int code;
};

// In mode order: the row's index is the mode's value.
const Row kRows[] = {
    {"rScn1", 32784},  {"rScn2", 32802},  {"rScn3", 32786},  {"rScn4", 32803},  {"rScn5", 32788},
    {"rScn6", 32789},  {"rScn7", 32790},  {"rScn8", 32791},  {"rScn12", 32804}, {"rScn16", 32805},
    {"rScn20", 33182}, {"rScn30", 33183}, {"rFix0", 32795},  {"rFix1", 32793},  {"rFix2", 32794},
    {"rFix3", 32796},  {"rFix4", 32797},  {"rFix5", 32798},  {"rFix6", 32799},  {"rFix7", 32800},
    {"rFix8", 32801},  {"rFix12", 32806}, {"rFix16", 32807}, {"rFix20", 33184}, {"rFix30", 33185},
    {"rHex", 32780},   {"rOct", 32781},   {"rBin", 32782},   {"rDec", 32779},   {"rDMS", 33092},
};
static_assert(std::size(kRows) == kCount, "one row for every mode");

}  // namespace

int ToCode(int mode) { return mode >= 0 && mode < kCount ? kRows[mode].code : 0; }

int FromCode(int code) {
    // Linear search: the first row with the code wins, and a code absent from the table gives
    // kUnknown.
    for (int mode = 0; mode < kCount; ++mode)
        if (kRows[mode].code == code) return mode;
    return kUnknown;
}

const char* Name(int mode) {
    // kUnknown has a name but no row, so it is checked before the range test.
    if (mode == kUnknown) return "rUnknown";
    return mode >= 0 && mode < kCount ? kRows[mode].name : nullptr;
}

}  // namespace NumberReprModes
