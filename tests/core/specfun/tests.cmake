# Tests of the special-function kernels and their entry points, in both core
# builds. The kernels are internal to the core (not exported): the white-box
# test links the core's objects.
zel_add_core_gtest(zel_specfun_kernel_tests WHITEBOX SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SpecFrameworkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeteredSeriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RisingSeriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BesselKernelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComplexWorkingNumberTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UInt128Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WideFloatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GammaKernelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GammaRaisedDigitsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WideMeteredSeriesTest.cpp)
zel_add_core_gtest(zel_specfun_entry_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GammaFamilyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DistributionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BesselTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettledDigitsTest.cpp)
# Kernels on several threads at once (the thread sanitizer's tree builds only
# this program and the core it links).
zel_add_core_gtest(zel_thread_tests WHITEBOX SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ThreadCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SharedConstantsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExpressionThreadsTest.cpp
  LIBS Stashery)
