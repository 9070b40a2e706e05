# Tests of Value and the core's helpers, host interfaces and constants.
zel_add_core_gtest(zel_value_tests
  SOURCES
    value/ValueCoreTest.cpp
    value/ValueArithmeticTest.cpp
    value/ValueTextTest.cpp
    value/ValuePersistenceTest.cpp
    value/HostTest.cpp
    value/FloatHelpersTest.cpp
    value/ReferenceTest.cpp)

# A program that uses both cores in one translation unit, as the calculator does.
zel_add_gtest(zel_core_client_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClientHeadersTest.cpp
  LIBS ZELCalcAPCore ZELCalcDblCore zel_test_support)
