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

# corvane_test(name SOURCES ... [DEPS ...]): a GoogleTest executable registered with ctest.
function(corvane_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  corvane_settings(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    CORVANE_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    CORVANE_BUILD_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Console tools follow the single-precision steps of their formulas exactly. g++ 12's SLP
# vectoriser can drop a double->float->double rounding when two of them are packed together, so
# it is kept off for the tools.
function(corvane_tool_settings target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-tree-slp-vectorize)
endfunction()
