// Internal: the parser's operations below Parse.
#pragma once

#include "CoreConfig.h"

#include <cstddef>
#include <string>
#include <vector>

#include "expressions/ExpressionItem.h"

namespace ZEL_CORE_NS {

// The parameter names of the user function whose body is parsed, in order;
// parameter i becomes the item code 20 + i.
using ParameterNames = std::vector<std::string>;

// Parses text (blanks removed, the degree sign read as "@") into list.
void ParseText(const ParameterNames& params, ExpressionItem& list, const char* text, std::size_t length);

// The parameter names of a prototype such as "f(x, y)": Error 167 for a
// missing bracket or an empty parameter, 265 for an invalid name.
ParameterNames ParseParameterList(const char* prototype);

// The index of the parameter named name (any case), or -1.
int FindParameter(const ParameterNames& params, const char* name);

}  // namespace ZEL_CORE_NS
