# GoogleTest: Debian's libgtest-dev natively, built from /usr/src/googletest
# for the Windows programs.
if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "/usr/src/googletest is missing: install Debian's googletest package")
  endif()
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# A program that dies under Wine (a stack overflow, say) can end with exit
# code 0: only gtest's own summary line counts as a pass.
function(vostrel_gtest_outcome test)
  set_tests_properties(${test} PROPERTIES
    PASS_REGULAR_EXPRESSION "\\[  PASSED  \\]"
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
endfunction()

# GoogleTest's header, parsed once per test program instead of once per file,
# in the Windows builds. Natively it did not pay: one RelWithDebInfo build on
# the shared 2-core machine took 518 s with it against 399 s without (a
# precompiled header with debug info is large, and most programs have few
# files). GCC forgets that a precompiled header's contents are system
# headers, so GCC 12's false -Warray-bounds and -Wstringop-* alarms inside std::basic_string,
# silent otherwise, are turned off where it is used.
function(vostrel_test_headers name)
  if(NOT WIN32)
    return()
  endif()
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# One test program per folder of tests/. Natively every test is its own ctest
# entry; under Wine each process start costs, so the whole program is one entry.
function(vostrel_test_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
  vostrel_test_headers(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    vostrel_gtest_outcome(${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
