# Tests of the expression engine: scanner, parser, evaluator, user-defined
# objects, in both core builds.
zel_add_core_gtest(zel_expression_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CompiledTermTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EvaluationTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EvaluatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParseTreeTest.cpp
  LIBS Stashery)

