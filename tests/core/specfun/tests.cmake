# Tests of the special-function kernels and their entry points, in both core
# builds. The kernels are internal to the core (not exported), so the
# white-box test compiles the ones it reaches into itself.
set(zel_specfun_kernels
  ${PROJECT_SOURCE_DIR}/core/specfun/SpecFramework.cpp
  ${PROJECT_SOURCE_DIR}/core/specfun/Combinatorics.cpp
  ${PROJECT_SOURCE_DIR}/core/specfun/Complex.cpp
  ${PROJECT_SOURCE_DIR}/core/specfun/GammaFunctions.cpp)
zel_add_core_gtest(zel_specfun_kernel_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SpecFrameworkTest.cpp
  ${zel_specfun_kernels})
zel_add_core_gtest(zel_specfun_entry_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GammaFamilyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DistributionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BesselTest.cpp)
