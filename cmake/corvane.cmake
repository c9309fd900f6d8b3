# Common settings of our targets: our warnings, Windows-1252 literals.
#
# Warnings are errors where they are ours to fix: the build and test scripts and CI turn
# CORVANE_WERROR on; a plain CMake build of any type leaves it off, so a newer or older compiler's
# new warnings do not stop someone building corvane.
option(CORVANE_WERROR "Treat compiler warnings as errors" OFF)
set(CORVANE_WARNINGS -Wall -Wextra -Wpedantic)
if(CORVANE_WERROR)
  list(APPEND CORVANE_WARNINGS -Werror)
endif()
# GCC before 13 raises -Wrestrict on std::string's own code at -O3 where no overlap can happen
# (GCC bug 105329); the warning is not ours to fix there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND CORVANE_WARNINGS -Wno-restrict)
endif()

# Linking some seventy executables with the default ld.bfd takes minutes on two cores; mold or
# lld takes seconds. The first one the compiler can use is taken.
option(CORVANE_FAST_LINKER "Link with mold or lld where the compiler can use them" ON)
if(CORVANE_FAST_LINKER)
  include(CheckLinkerFlag)
  foreach(linker mold lld)
    check_linker_flag(CXX -fuse-ld=${linker} CORVANE_LINKER_${linker})
    if(CORVANE_LINKER_${linker})
      add_link_options(-fuse-ld=${linker})
      break()
    endif()
  endforeach()
endif()

# Unity build: the sources of a target are compiled a batch at a time, so that the standard
# headers every source includes (most of each source's compile time) are read once per batch.
option(CORVANE_UNITY "Compile the sources of each target in batches" ON)
set(CORVANE_UNITY_BATCH 0 CACHE STRING "Sources per batch of the unity build (0: a target at once)")
if(CORVANE_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${CORVANE_UNITY_BATCH})
  # In a batch every source is an included file, where GCC takes a test fixture of an anonymous
  # namespace (the base of each TEST_F's class) for a header's type leaking its linkage.
  list(APPEND CORVANE_WARNINGS -Wno-subobject-linkage)
endif()

# A program that the range folder holds; the `programs` target builds them all.
function(corvane_range_program target)
  set_property(GLOBAL APPEND PROPERTY CORVANE_RANGE_PROGRAMS ${target})
endfunction()

function(corvane_settings target)
  target_compile_options(${target} PRIVATE ${CORVANE_WARNINGS} -fexec-charset=CP1252)
endfunction()

# corvane_library(name SOURCES ... [DEPS ...])
function(corvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  corvane_settings(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Each test case runs as a ctest test of its own, so that ctest lists every failing case. Where
# starting a process costs much (the sanitizer build), each test program runs once as one ctest
# test instead, printing only its failing cases.
option(CORVANE_TEST_PER_PROGRAM "Run each test program once instead of once per test case" OFF)

# The settings every test source is compiled with. The test sources themselves are compiled
# without optimisation: they take most of the build's time and little of the tests' (the code
# under test keeps its build type's optimisation). Position-independent as the tests of the Qt
# windows must be, so that one precompiled GoogleTest header (compiled with the same flags) serves
# every test program: reading gtest.h takes a test source at -O0 longer than the rest of it.
function(corvane_test_settings target)
  corvane_settings(${target})
  # -fPIC as Qt asks of the code that uses it, for every test.
  target_compile_options(${target} PRIVATE -O0 -fPIC)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

function(corvane_test_pch)
  if(TARGET corvane_test_pch)
    return()
  endif()
  # An executable as the tests are, so that its header is compiled with their flags.
  file(WRITE ${PROJECT_BINARY_DIR}/corvane_test_pch.cpp "// The precompiled GoogleTest header of the tests.\nint main() { return 0; }\n")
  add_executable(corvane_test_pch ${PROJECT_BINARY_DIR}/corvane_test_pch.cpp)
  corvane_test_settings(corvane_test_pch)
  target_link_libraries(corvane_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(corvane_test_pch PRIVATE <gtest/gtest.h>)
endfunction()

# corvane_test(name SOURCES ... [DEPS ...]): a GoogleTest executable registered with ctest. The
# order in which ctest starts the tests comes from the lengths measured in earlier runs
# (tests/costs): the longest first.
function(corvane_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  corvane_test_settings(${name})
  corvane_test_pch()
  target_precompile_headers(${name} REUSE_FROM corvane_test_pch)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    CORVANE_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    CORVANE_BUILD_DIR="${PROJECT_BINARY_DIR}")
  if(CORVANE_TEST_PER_PROGRAM)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 1800)
  else()
    # Value-parameterised cases are listed by their names, not by the bytes of their values.
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# Console tools follow the single-precision steps of their formulas exactly. g++ 12's SLP
# vectoriser can drop a double->float->double rounding when two of them are packed together, so
# it is kept off for the tools.
function(corvane_tool_settings target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-tree-slp-vectorize)
endfunction()
