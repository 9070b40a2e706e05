// Namespace, export marker and real type of the core being compiled: the core
// sources and the core tests are compiled with ZEL_CORE_AP=1 (namespace APCore,
// Float = MAPM) or ZEL_CORE_DBL=1 (namespace DblCore, Float = double).
// A program that uses a core includes APCore.h and/or DblCore.h instead.
#pragma once

#if defined(ZEL_CORE_AP) && ZEL_CORE_AP && defined(ZEL_CORE_DBL) && ZEL_CORE_DBL
#  error "ZEL_CORE_AP and ZEL_CORE_DBL are exclusive"
#elif defined(ZEL_CORE_AP) && ZEL_CORE_AP
#  define ZEL_CORE_NS APCore
#  define ZEL_CORE_IS_AP 1
#elif defined(ZEL_CORE_DBL) && ZEL_CORE_DBL
#  define ZEL_CORE_NS DblCore
#  define ZEL_CORE_IS_AP 0
#else
#  error "compile the core with ZEL_CORE_AP=1 or ZEL_CORE_DBL=1, or include APCore.h / DblCore.h"
#endif

#include "CoreExport.h"

#if defined(ZEL_CORE_BUILD)
#  define ZEL_CORE_API ZEL_CORE_EXPORT
#else
#  define ZEL_CORE_API ZEL_CORE_IMPORT
#endif
