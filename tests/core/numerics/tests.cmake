# Tests of the numerical functionals and their kernels, in both core builds.
# The kernels are internal to the core: the test links its objects.
zel_add_core_gtest(zel_numerics_kernel_tests WHITEBOX SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdaptiveIntegratorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlternatingSeriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DerivativeKernelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtrapolationTableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GaussKronrodTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KernelSamplesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RootHalvingTest.cpp)
zel_add_core_gtest(zel_numerics_functional_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DerivativeDigitsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FunctionalTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntegralMassTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntegralFarRangeTest.cpp)
