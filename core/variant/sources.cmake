# Variants and safe arrays of the double core: core/CMakeLists.txt adds
# variant/VariantConversion.cpp to ZELCalcDblCore in the Windows build only.
