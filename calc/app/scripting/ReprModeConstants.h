// The names of the enumeration NumberReprMode (rScn1 .. rUnknown) as a
// dispatch object, for script engines that cannot add the type library:
// given as a global-members item, scripts read the same names either way.
#pragma once

#include <oaidl.h>

// A new object with one reference; caseSensitive for JScript.
IDispatch* CreateReprModeConstants(bool caseSensitive);
