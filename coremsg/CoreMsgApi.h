// Export marker of ZELCalcCoreMsg.
#pragma once

#if defined(_WIN32)
#  if defined(ZELCALCCOREMSG_BUILD)
// Defined while the library itself is built, so its marked symbols are exported.
#    define ZELCOREMSG_API __declspec(dllexport)
#  else
// Client modules import them.
#    define ZELCOREMSG_API __declspec(dllimport)
#  endif
#else
#  define ZELCOREMSG_API __attribute__((visibility("default")))
#endif
