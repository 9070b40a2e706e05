// Internal: lookup in the table of built-in identifiers.
#pragma once

#include "CoreConfig.h"

#include <cstddef>

#include "expressions/ExpressionItem.h"

namespace ZEL_CORE_NS {

// The item code of a built-in identifier (any case), or -1.
int FindBuiltinName(const char* name, std::size_t length);

// Whether the first `length` characters of a equal b, which ends there (ASCII case ignored).
bool EqualsIgnoreCase(const char* a, std::size_t length, const char* b);

}  // namespace ZEL_CORE_NS
