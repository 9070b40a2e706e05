# GoogleTest for both builds and the one function every test program goes
# through, so the build settings of test code live in one place.
if(NOT ZEL_BUILD_TESTS)
  return()
endif()
enable_testing()
if(WIN32 OR CMAKE_CROSSCOMPILING)
  # Cross-compiled once from the Debian sources.
  set(ZEL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${ZEL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # The framework's speed does not matter, its compile time does: unoptimised
  # it compiles in half the time (gtest-all: 20 s of a core against 39 s at
  # -O2 with line tables), and every test program waits for it.
  foreach(target gtest gtest_main gmock gmock_main)
    target_compile_options(${target} PRIVATE -O0 -g0)
  endforeach()
else()
  # Natively the libraries Debian ships built (libgtest-dev, libgmock-dev).
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# zel_test_code(<target>): how test code is compiled. Unoptimised: the long
# test bodies compile in less than half the time, and the work a test does is
# in the code under test, which keeps its own flags. Line tables are enough
# for the stack traces (full debug information takes most of the rest). The
# test framework's header is precompiled once, for a program of its own, and
# every test program uses it: a program's own macros (ZEL_CORE_AP, ...) do
# not reach the header, and both GCC and clang accept it beside macros it was
# made without. (No unity builds: test files keep file-local helpers of the
# same names, kNaN or Vector, which would clash.)
set(ZEL_TEST_CODE_OPTIONS "$<$<COMPILE_LANGUAGE:CXX>:-O0;-g1>")
set(ZEL_TEST_PCH "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>")
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # The program whose header the others use: nothing but the header.
  add_executable(zel_gtest_pch ${CMAKE_CURRENT_LIST_DIR}/GTestPch.cpp)
  target_link_libraries(zel_gtest_pch PRIVATE GTest::gtest)
  target_compile_options(zel_gtest_pch PRIVATE ${ZEL_TEST_CODE_OPTIONS})
  target_precompile_headers(zel_gtest_pch PRIVATE ${ZEL_TEST_PCH})
endif()
function(zel_test_code target)
  target_compile_options(${target} PRIVATE ${ZEL_TEST_CODE_OPTIONS})
  get_target_property(type ${target} TYPE)
  if(TARGET zel_gtest_pch AND type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM zel_gtest_pch)
  else()
    target_precompile_headers(${target} PRIVATE ${ZEL_TEST_PCH})
  endif()
endfunction()

function(zel_alone_limit target)
  get_test_property(${target} TIMEOUT timeout)
  math(EXPR limit "${timeout} - 15")
  set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT "ZEL_WINE_LIMIT=${limit}")
endfunction()

# zel_add_gtest(<target> SOURCES ... [LIBS ...] [TIMEOUT seconds] [ALONE]):
# one gtest program, one CTest entry under Wine (a Wine start per test case
# would cost seconds each), one entry per test case natively.
# ALONE (Windows): the program runs in a Wine session of its own, on its own
# display with its own copy of the Wine prefix, so it may run beside others
# although it starts programs, registers servers or reads every window.
function(zel_add_gtest target)
  cmake_parse_arguments(ARG "ALONE" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE ZEL_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  zel_test_code(${target})
  if(WIN32 OR CMAKE_CROSSCOMPILING)
    if(ARG_ALONE)
      add_test(NAME ${target} COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-alone.sh $<TARGET_FILE:${target}>)
      # The session ends itself before CTest's timeout would kill the script
      # and leave the session's Wine processes behind: the limit is read when
      # the folder is done, after any later change of the timeout.
      cmake_language(EVAL CODE "cmake_language(DEFER CALL zel_alone_limit [[${target}]])")
      # The long ones: started first, so the short ones fill the gaps. The
      # label lets the test command build and start them before the rest.
      set_tests_properties(${target} PROPERTIES COST 100 LABELS alone)
    else()
      add_test(NAME ${target} COMMAND ${target})
    endif()
    set_tests_properties(${target} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  else()
    gtest_discover_tests(${target} TEST_PREFIX "${target}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()
