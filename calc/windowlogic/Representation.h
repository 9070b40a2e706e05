// Representation codes: how a value is turned into text. The low 16 bits of
// a code are the command id of a representation menu item; bit 16 asks for
// the polar form of complex numbers.
#pragma once

#include "APCore.h"
#include "CommandIds.h"
#include "afxstr.h"

namespace Representation {

const int kDecimal = ID_REPR_DECIMAL, kHex = ID_REPR_HEX, kOctal = ID_REPR_OCTAL, kBinary = ID_REPR_BINARY,
          kDegrees = ID_REPR_DMS;
const int kPolarCommand = ID_REPR_POLAR, kRectangularCommand = ID_REPR_RECTANGULAR;
const int kPolarBit = 0x10000;

struct Format {
    int code;                           // a menu command id
    const char* caption;                // the representation button's caption
    APCore::Value::FormatMode mode;
    int digits;
};

// The row of a code's low 16 bits, or null.
const Format* Find(int code);
// Every row, in menu order.
const Format* Table(int* count);
// "???" for a code without a row.
const char* Caption(int code);
bool IsPolar(int code);
// Hexadecimal, octal or binary: only integers can be shown.
bool IsIntegerOnly(int code);

// The value's text in the code; a code without a row formats as decimal.
// Integer-only codes on other kinds throw the core's CastError.
CStringA FormatValue(int code, const APCore::Value& value, bool grouping);
// Whether the code shows the value as it is: hexadecimal, octal and binary
// only integers, degrees-minutes-seconds only reals within its range.
bool Shows(int code, const APCore::Value& value);
// As FormatValue, but a value the code cannot show is shown in decimal
// instead of failing.
CStringA FormatForView(int code, const APCore::Value& value, bool grouping);
// The decimal form with digits after the point: fixed from 1e-4 to 1e7, the
// exponent form beyond, and for non-zero parts whose fixed form shows no
// significant digit; each part chooses for itself.
CStringA FormatDecimal(const APCore::Value& value, int digits, bool grouping, bool polar);

// A representation menu choice applied to code: polar and rectangular form
// toggle bit 16, any other command becomes the code. False (code untouched)
// when nothing changes.
bool ApplyCommand(int& code, int command);

// The text the input box gets back after an evaluation in "put result"
// mode: the shown text without blanks, except that a value shown in
// hexadecimal, octal or binary goes back in decimal (those texts carry no
// base prefix, so they would read as another number).
CStringA ResultAsInput(int code, const APCore::Value& value, const CStringA& shown);

}  // namespace Representation
