# Tests of the function library (entry points and dispatch tables).
zel_add_core_gtest(zel_function_tests
  SOURCES
    functions/ReferenceDataTest.cpp
    functions/ErrorCasesTest.cpp
    functions/BehaviourTest.cpp
    functions/FunctionTablesTest.cpp
    functions/EllipticErfBehaviourTest.cpp
    functions/ExactPointsTest.cpp
    functions/HypergeometricBehaviourTest.cpp)
