// Lookup of message texts in a module's table and in the library's own.
#pragma once

#include "afxstr.h"

namespace ZelMsg {
// Fills text with the text of id and returns true when some table holds it.
bool LoadMessage(const void* module, unsigned id, CStringA& text);
}
