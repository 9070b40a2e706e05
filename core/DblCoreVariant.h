// Client entry point of the double-precision core's conversion between
// automation variants and values (Windows build only); include after DblCore.h.
#pragma once

#if defined(ZEL_CORE_NS)
#  error "DblCoreVariant.h is for programs that use the core; core sources include variant/SafeArray.h"
#endif

#include "DblCore.h"

#define ZEL_CORE_NS DblCore
#define ZEL_CORE_IS_AP 0
#define ZEL_CORE_API ZEL_CORE_IMPORT

#include "variant/SafeArray.h"

#undef ZEL_CORE_NS
#undef ZEL_CORE_IS_AP
#undef ZEL_CORE_API
