// Export marker of Stashery.
#pragma once

#if defined(_WIN32)
#  if defined(STASHERY_BUILD)
// Building the library exports marked items; any other Windows build imports them.
#    define STASHERY_API __declspec(dllexport)
#  else
#    define STASHERY_API __declspec(dllimport)
#  endif
#else
#  define STASHERY_API __attribute__((visibility("default")))
#endif
