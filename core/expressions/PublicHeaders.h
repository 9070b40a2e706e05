// The expression engine's public headers, read once per core namespace by
// CoreHeaders.h (no include guard).
#include "expressions/ExpressionType.h"
#include "expressions/ExpressionItem.h"
