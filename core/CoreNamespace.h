// Included first by every header whose declarations live in namespace
// ZEL_CORE_NS. Inside a core build (or a core test) the namespace comes from
// CoreConfig.h; a client sets it through APCore.h / DblCore.h.
//
// Such headers are read once per namespace, so instead of #pragma once they
// guard their body per namespace:
//
//   #include "CoreNamespace.h"
//   #if (ZEL_CORE_IS_AP && !defined(ZEL_AP_FOO_H)) || (!ZEL_CORE_IS_AP && !defined(ZEL_DBL_FOO_H))
//   #if ZEL_CORE_IS_AP
//   #define ZEL_AP_FOO_H
//   #else
//   #define ZEL_DBL_FOO_H
//   #endif
//   ...declarations in namespace ZEL_CORE_NS...
//   #endif
//
// Headers that do not depend on the namespace (other libraries, the standard
// library, MAPM.h) are included before that guard and keep #pragma once.
#if !defined(ZEL_CORE_NS)
#  include "CoreConfig.h"
#endif
