// Export and import markers of the two core libraries.
#pragma once

#if defined(_WIN32)
#  define ZEL_CORE_EXPORT __declspec(dllexport)
#  define ZEL_CORE_IMPORT __declspec(dllimport)
#else
#  define ZEL_CORE_EXPORT __attribute__((visibility("default")))
#  define ZEL_CORE_IMPORT __attribute__((visibility("default")))
#endif
