// The automation enumeration NumberReprMode and the calculator's
// representation codes it stands for.
#pragma once

namespace NumberReprModes {

constexpr int kCount = 30;      // rScn1 (0) .. rDMS (29)
constexpr int kUnknown = 30;    // rUnknown: a code without a mode

// The representation code of a mode; 0 for rUnknown and modes outside 0..29.
int ToCode(int mode);
// The mode of a code; rUnknown for codes without one (the polar form included).
int FromCode(int code);
// The mode's name as scripts write it ("rScn1" .. "rUnknown"); null outside 0..30.
const char* Name(int mode);

}  // namespace NumberReprModes
