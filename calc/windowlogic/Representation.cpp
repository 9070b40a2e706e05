/*
 * Looks up representation codes in one format table and turns values into text. Find masks off bit
 * 16 before searching, so every lookup ignores polar form, while the formatting calls pass that
 * bit on as the polar flag. Shows tells whether a code can render a value, and FormatForView falls
 * back to decimal when it cannot.
 */
#include "Representation.h"

#include "Errors.h"
#include "VisibleFormat.h"

#include <cstring>
#include <iterator>

namespace Representation {

namespace {

using Mode = APCore::Value::FormatMode;
constexpr Mode kSci = APCore::Value::fmScientific, kFix = APCore::Value::fmFixed;

// Only the fmAuto row goes through FormatDecimal in FormatValue; every other row hands its mode
// and digits straight to the core's Format.
const Format kFormats[] = {
    {kDecimal, "Dec", APCore::Value::fmAuto, 10},
    {kHex, "Hex", APCore::Value::fmHex, 10},
    {kOctal, "Oct", APCore::Value::fmOctal, 10},
    {kBinary, "Bin", APCore::Value::fmBinary, 10},
    {kDegrees, "DMS", APCore::Value::fmDegrees, 10},
    {ID_REPR_SCI_1, "Scn1", kSci, 1},   {ID_REPR_SCI_2, "Scn2", kSci, 2},   {ID_REPR_SCI_3, "Scn3", kSci, 3},
    {ID_REPR_SCI_4, "Scn4", kSci, 4},   {ID_REPR_SCI_5, "Scn5", kSci, 5},   {ID_REPR_SCI_6, "Scn6", kSci, 6},
    {ID_REPR_SCI_7, "Scn7", kSci, 7},   {ID_REPR_SCI_8, "Scn8", kSci, 8},   {ID_REPR_SCI_12, "Scn12", kSci, 12},
    {ID_REPR_SCI_16, "Scn16", kSci, 16}, {ID_REPR_SCI_20, "Scn20", kSci, 20},
    {ID_REPR_SCI_30, "Scn30", kSci, 30},
    {ID_REPR_FIX_0, "Fix0", kFix, 0},   {ID_REPR_FIX_1, "Fix1", kFix, 1},   {ID_REPR_FIX_2, "Fix2", kFix, 2},
    {ID_REPR_FIX_3, "Fix3", kFix, 3},   {ID_REPR_FIX_4, "Fix4", kFix, 4},   {ID_REPR_FIX_5, "Fix5", kFix, 5},
    {ID_REPR_FIX_6, "Fix6", kFix, 6},   {ID_REPR_FIX_7, "Fix7", kFix, 7},   {ID_REPR_FIX_8, "Fix8", kFix, 8},
    {ID_REPR_FIX_12, "Fix12", kFix, 12}, {ID_REPR_FIX_16, "Fix16", kFix, 16},
    {ID_REPR_FIX_20, "Fix20", kFix, 20},
    {ID_REPR_FIX_30, "Fix30", kFix, 30},
};

}  // namespace

const Format* Find(int code) {
    // Masking to the low 16 bits lets a polar code, e.g. kHex | 0x10000, find the kHex row.
    const int id = code & 0xFFFF;
    for (const Format& format : kFormats)
        if (format.code == id) return &format;
    return nullptr;
}

const Format* Table(int* count) {
    *count = static_cast<int>(std::size(kFormats));
    return kFormats;
}

const char* Caption(int code) {
    const Format* format = Find(code);
    return format != nullptr ? format->caption : "???";
}

bool IsPolar(int code) { return (code & kPolarBit) != 0; }

bool IsIntegerOnly(int code) {
    const int id = code & 0xFFFF;
    return id == kHex || id == kOctal || id == kBinary;
}

CStringA FormatDecimal(const APCore::Value& value, int digits, bool grouping, bool polar) {
    return valuetext::FormatVisible(value, digits, grouping, polar);
}

CStringA FormatValue(int code, const APCore::Value& value, bool grouping) {
    const Format* format = Find(code);
    // An unknown code formats as decimal, but the polar bit of the original code still applies.
    if (format == nullptr) format = Find(kDecimal);
    if (format->mode == APCore::Value::fmAuto) return FormatDecimal(value, format->digits, grouping, IsPolar(code));
    return value.Format(format->digits, format->mode, grouping, IsPolar(code));
}

bool Shows(int code, const APCore::Value& value) {
    const unsigned long kind = value.GetType();
    if (IsIntegerOnly(code)) return kind == APCore::Value::kInteger;
    if ((code & 0xFFFF) != kDegrees) return true;
    // Any kind other than integer or real is refused before the trial formatting below.
    if (kind != APCore::Value::kInteger && kind != APCore::Value::kReal) return false;
    try {
        value.Format(0, APCore::Value::fmDegrees, false, false);   // beyond its range it throws
        return true;
    } catch (const Error&) {
        return false;
    }
}

CStringA FormatForView(int code, const APCore::Value& value, bool grouping) {
    // The fallback keeps only the polar bit of code, so a polar hex view of a real shows as polar
    // decimal.
    if (!Shows(code, value)) return FormatValue(kDecimal | (code & kPolarBit), value, grouping);
    return FormatValue(code, value, grouping);
}

bool ApplyCommand(int& code, int command) {
    int next = command;
    if (command == kPolarCommand) {
        // Polar when already polar, or rectangular when not, leaves code untouched and reports no
        // change.
        if (IsPolar(code)) return false;
        next = code | kPolarBit;
    } else if (command == kRectangularCommand) {
        if (!IsPolar(code)) return false;
        next = code & ~kPolarBit;
    }
    // A plain command replaces the whole code: choosing Fix2 while on Fix2 changes nothing, while
    // choosing Fix2 while on polar Scn3 also drops the polar bit, since next is the bare command.
    if (next == code) return false;
    code = next;
    return true;
}

CStringA ResultAsInput(int code, const APCore::Value& value, const CStringA& shown) {
    if (IsIntegerOnly(code) && value.GetType() == APCore::Value::kInteger)
        return FormatValue(kDecimal, value, false);
    CStringA text;
    for (int i = 0; i < shown.GetLength(); ++i)
        if (shown[i] != ' ') text += shown[i];
    return text;
}

}  // namespace Representation
