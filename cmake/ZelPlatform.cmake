# Compiler settings and the include folder the Windows build may see.

option(ZEL_BUILD_TESTS "Build the tests" ON)
option(ZEL_SANITIZE "Build natively with address and undefined-behaviour sanitizers" OFF)
option(ZEL_SANITIZE_THREAD "Build natively with the thread sanitizer" OFF)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()

if(ZEL_SANITIZE AND NOT WIN32)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ZEL_SANITIZE_THREAD AND NOT WIN32)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(WIN32)
  # The cross build must never see /usr/include: it gets a folder holding only
  # links to the header-only pieces it needs.
  set(ZEL_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${ZEL_HOST_HEADERS})
  foreach(item boost FlexLexer.h)
    if(EXISTS /usr/include/${item} AND NOT EXISTS ${ZEL_HOST_HEADERS}/${item})
      file(CREATE_LINK /usr/include/${item} ${ZEL_HOST_HEADERS}/${item} SYMBOLIC)
    endif()
  endforeach()
  set(ZEL_BOOST_INCLUDE_DIR ${ZEL_HOST_HEADERS})
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 UNICODE _UNICODE)

  # One C++ runtime for the whole process: exceptions cross DLL boundaries.
  set(ZEL_MINGW_RUNTIME
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
  file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  file(COPY ${ZEL_MINGW_RUNTIME} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
else()
  set(ZEL_BOOST_INCLUDE_DIR /usr/include)
endif()

# zel_shared_library(<name> SOURCES ... [LIBS ...]): a deliverable DLL / .so
# whose exports are marked with <NAME>_API when <NAME>_BUILD is defined.
function(zel_shared_library name)
  cmake_parse_arguments(ARG "" "EXPORT_MACRO" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_EXPORT_MACRO)
    target_compile_definitions(${name} PRIVATE ${ARG_EXPORT_MACRO})
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "")
  if(WIN32)
    set_target_properties(${name} PROPERTIES IMPORT_PREFIX "")
  endif()
endfunction()
