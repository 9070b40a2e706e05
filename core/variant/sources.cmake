# Variants and safe arrays of the double core (Windows build). Paths relative to core/.
list(APPEND ZEL_CORE_SOURCES
  variant/VariantConversion.cpp
)
