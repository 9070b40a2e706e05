// Client entry point of the double-precision core (ZELCalcDblCore); see
// APCore.h for how both cores share one set of headers.
#pragma once

#if defined(ZEL_CORE_NS)
#  error "DblCore.h is for programs that use the core; core sources include the headers directly"
#endif

#include "CoreExport.h"

#define ZEL_CORE_NS DblCore
#define ZEL_CORE_IS_AP 0
#define ZEL_CORE_API ZEL_CORE_IMPORT

#include "CoreHeaders.h"

#undef ZEL_CORE_NS
#undef ZEL_CORE_IS_AP
#undef ZEL_CORE_API
