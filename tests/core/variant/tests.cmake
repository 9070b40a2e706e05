# The double core's variant and safe-array conversion (Windows build only).
if(WIN32)
  zel_add_gtest(zel_variant_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/VariantConversionTest.cpp
                LIBS ZELCalcDblCore oleaut32)
  target_compile_definitions(zel_variant_tests PRIVATE ZEL_CORE_DBL=1)
  target_include_directories(zel_variant_tests PRIVATE ${PROJECT_SOURCE_DIR}/core)
endif()
