// Client entry point of the arbitrary-precision core (ZELCalcAPCore).
//
// One source tree is compiled twice: with ZEL_CORE_AP=1 into namespace APCore
// (Float = MAPM) and with ZEL_CORE_DBL=1 into namespace DblCore (Float =
// double). The core's own sources and tests take the namespace from
// CoreConfig.h. A program includes APCore.h and/or DblCore.h, in any order and
// even both in one translation unit: each sets ZEL_CORE_NS, ZEL_CORE_IS_AP and
// ZEL_CORE_API, reads the namespace-dependent headers (which guard their bodies
// per namespace, see CoreNamespace.h) and clears the three macros again.
//
// Other parts of the core add their public headers through the optional
// files expressions/PublicHeaders.h and functions/PublicHeaders.h.
#pragma once

#if defined(ZEL_CORE_NS)
#  error "APCore.h is for programs that use the core; core sources include the headers directly"
#endif

#include "CoreExport.h"

#define ZEL_CORE_NS APCore
#define ZEL_CORE_IS_AP 1
#define ZEL_CORE_API ZEL_CORE_IMPORT

#include "CoreHeaders.h"

#undef ZEL_CORE_NS
#undef ZEL_CORE_IS_AP
#undef ZEL_CORE_API
