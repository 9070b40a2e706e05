// The function library's public headers, read once per core namespace by
// CoreHeaders.h (no include guard).
#include "functions/FunctionTables.h"
