# Test code is compiled unoptimised, in every build type: its compilation is
# most of a build's time, and its run little of a test's, which is spent in
# the code under test. What ships, and the libraries the tests link, keep the
# build type's flags. (-O0 comes last, after the build type's -O2 or -O3.)
function(vostrel_test_code target)
  target_compile_options(${target} PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/Od,-O0>)
endfunction()

# A test program's files are compiled a batch at a time, each batch one
# source that includes them (a unity build): a file alone spends most of its
# time on GoogleTest's and the standard library's headers. Helpers in
# anonymous namespaces then share a batch: two files' helpers need names of
# their own. 0 puts a program in one batch.
set(VOSTREL_TEST_UNITY_BATCH 8 CACHE STRING "Files of a test program compiled together")
function(vostrel_test_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VOSTREL_TEST_UNITY_BATCH})
endfunction()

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
  vostrel_test_code(gtest)
  vostrel_test_code(gtest_main)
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

# GoogleTest's header, parsed once for the window tests in the Windows
# builds, which precompile windows.h too and have the most files. The other
# test programs, compiled a few files at a time, do without: there a
# precompiled header cost more than it saved (generating gtest's took about
# 6 s, and it saved about 1.3 s a file, under MinGW at -O0), and natively it
# never paid. GCC forgets that a precompiled header's contents are system
# headers, so GCC 12's false -Warray-bounds and -Wstringop-* alarms inside
# std::basic_string, silent otherwise, are turned off where it is used.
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
  target_link_libraries(${name} PRIVATE ${arg_LIBS} vostrel_test_support GTest::gtest GTest::gtest_main)
  vostrel_test_code(${name})
  vostrel_test_unity(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    vostrel_gtest_outcome(${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
