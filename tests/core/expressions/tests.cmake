# Tests of the expression engine: scanner, parser, evaluator, user-defined
# objects, in both core builds.
zel_add_core_gtest(zel_expression_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EvaluationTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EvaluatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParseTreeTest.cpp
  LIBS Stashery)

# The expression fuzzer (clang's libFuzzer with sanitizers), natively, for a
# bounded time; it builds its own instrumented copy of the core.
if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  find_program(ZEL_CLANGXX clang++)
  if(ZEL_CLANGXX)
    add_test(NAME expression_fuzzer COMMAND ${PROJECT_SOURCE_DIR}/tests/fuzz/run-fuzz.sh 60)
    set_tests_properties(expression_fuzzer PROPERTIES
      TIMEOUT 1800
      ENVIRONMENT ZEL_FUZZ_DIR=${CMAKE_BINARY_DIR}/fuzz)
  endif()
endif()
