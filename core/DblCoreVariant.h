// Client entry point of the double core's conversions between values and
// automation variants (Windows build); see DblCore.h.
#pragma once

#include "DblCore.h"

#if defined(ZEL_CORE_NS)
#  error "DblCoreVariant.h is for programs that use the core"
#endif

#define ZEL_CORE_NS DblCore
#define ZEL_CORE_IS_AP 0
#define ZEL_CORE_API ZEL_CORE_IMPORT

#include "variant/SafeArray.h"

#undef ZEL_CORE_NS
#undef ZEL_CORE_IS_AP
#undef ZEL_CORE_API
