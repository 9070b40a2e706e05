// The automation enumeration NumberReprMode (rScn1 = 0 ... rDMS = 29,
// rUnknown = 30) and the representation codes its values stand for.
#pragma once

namespace NumberReprModes {

const int kCount = 30;     // the modes with a code
const int kUnknown = 30;   // rUnknown: a code outside the table

// The representation code of mode, or 0 when mode is outside 0 to 29.
int ToCode(int mode);
// The mode whose code is exactly code (a polar code matches none), else kUnknown.
int FromCode(int code);

}  // namespace NumberReprModes
