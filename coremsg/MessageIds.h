// The ids of the library's message texts, by name (MessageTable.inc).
#pragma once

enum MessageId : unsigned int {
#define ZEL_MESSAGE(name, id, text) name = id,
#include "MessageTable.inc"
#undef ZEL_MESSAGE
};
