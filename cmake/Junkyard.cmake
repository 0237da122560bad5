# Shared build settings and the helpers every module's CMakeLists.txt uses.

add_library(junkyard_options INTERFACE)
target_compile_options(junkyard_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
target_include_directories(junkyard_options INTERFACE ${PROJECT_SOURCE_DIR})
if(JUNKYARD_WERROR)
  target_compile_options(junkyard_options INTERFACE -Werror)
endif()
if(JUNKYARD_SANITIZE)
  target_compile_options(junkyard_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(junkyard_options INTERFACE -fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang 14 cannot compile coroutines with the function sanitizer (LLVM bug 49689).
    target_compile_options(junkyard_options INTERFACE -fno-sanitize=function)
  endif()
endif()
if(JUNKYARD_DEV_TOOLS)
  target_compile_definitions(junkyard_options INTERFACE JUNKYARD_DEV_TOOLS=1)
endif()
# lld links the test programs several times faster than the default linker; without it, that one.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld JUNKYARD_HAVE_LLD)
if(JUNKYARD_HAVE_LLD)
  target_link_options(junkyard_options INTERFACE -fuse-ld=lld)
endif()
# SDL's flags define it for the targets that use SDL; defining it for all keeps one precompiled header
# good for every test program (the C library's headers read it).
target_compile_definitions(junkyard_options INTERFACE _REENTRANT)

# The test programs' options: line tables are all a failing test's backtrace needs, and full debug
# info for the test programs costs most of the build; the sanitizer build also leaves the tests' own
# code unoptimised.
set(JUNKYARD_TEST_OPTIONS -g1 $<$<BOOL:${JUNKYARD_SANITIZE}>:-O0>)

# A precompiled header for the test programs: the standard library, glm, nlohmann/json and GoogleTest
# are most of what a test source parses, and one header built once serves every test program
# (junkyard_test_pch; the test programs all compile with the same options). GCC takes it only when the
# options and macros it depends on match, and CMake adds -Winvalid-pch, so with warnings as errors a
# test program that stops matching fails to build rather than quietly parsing everything again.
# The libraries' sources are small: loading the header costs them more than it saves.
# GCC before 13 drops the standard library's own "#pragma GCC diagnostic" from a precompiled header,
# and optimised code then meets libstdc++'s known -Warray-bounds false positive in std::string, so
# there the header serves the unoptimised tests of the sanitizer build only.
option(JUNKYARD_PCH "Precompile the headers every test parses" ON)
set(JUNKYARD_TEST_PCH ${JUNKYARD_PCH})
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND NOT JUNKYARD_SANITIZE)
  set(JUNKYARD_TEST_PCH OFF)
endif()

# junkyard_test_pch(): the target that builds the tests' precompiled header, once GoogleTest is found.
function(junkyard_test_pch)
  if(NOT JUNKYARD_TEST_PCH)
    return()
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/junkyard_test_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the tests' precompiled header only.\n")
  add_library(junkyard_test_pch OBJECT ${source})
  target_compile_options(junkyard_test_pch PRIVATE ${JUNKYARD_TEST_OPTIONS})
  target_link_libraries(junkyard_test_pch PRIVATE junkyard_options glm::glm nlohmann_json::nlohmann_json
                                                  GTest::gmock GTest::gtest)
  target_precompile_headers(junkyard_test_pch PRIVATE
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <deque> <filesystem> <fstream> <functional>
    <limits> <map> <memory> <optional> <set> <span> <sstream> <stdexcept> <string> <string_view>
    <type_traits> <unordered_map> <utility> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp> <gmock/gmock.h> <gtest/gtest.h>)
endfunction()

# junkyard_engine_module(<name> [DEPS <module>...] [LIBS <target>...])
# Builds engine/<name>/*.cpp into engine_<name> (alias engine::<name>).
function(junkyard_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(deps)
  foreach(dep IN LISTS ARG_DEPS)
    list(APPEND deps engine_${dep})
  endforeach()
  if(sources)
    add_library(engine_${name} STATIC ${sources})
    target_link_libraries(engine_${name} PUBLIC junkyard_options ${deps} ${ARG_LIBS})
  else()
    add_library(engine_${name} INTERFACE)
    target_link_libraries(engine_${name} INTERFACE junkyard_options ${deps} ${ARG_LIBS})
  endif()
  add_library(engine::${name} ALIAS engine_${name})
  set_property(GLOBAL APPEND PROPERTY JUNKYARD_ENGINE_MODULES engine_${name})
endfunction()

# junkyard_test(<name> LABEL <label> LIBS <target>... [ENV <VAR=value>...] [WRAPPER <command>...])
# The label names the area and the module, as in "engine-rx" or "frame-shared"; `ctest -L engine` picks an area.
# Builds every *.cpp of the current folder into one GoogleTest program. ENV adds to every test's
# environment; WRAPPER runs each test under a command (xvfb-run for the window tests).
function(junkyard_test name)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS;ENV;WRAPPER" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A test folder that holds no test yet builds nothing rather than stopping the configure.
    message(STATUS "${name}: no tests yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${JUNKYARD_TEST_OPTIONS})
  target_link_libraries(${name} PRIVATE junkyard_options junkyard_test_support ${ARG_LIBS}
                                        GTest::gmock GTest::gtest_main)
  if(JUNKYARD_TEST_PCH)
    target_precompile_headers(${name} REUSE_FROM junkyard_test_pch)
  endif()
  set(environment "JUNKYARD_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${ARG_ENV})
  # Escaped once for every list expansion on the way through the discovery script (four), so the
  # variables arrive as one ENVIRONMENT value.
  string(REPLACE ";" "\\\\\\\\\\\\\\\\;" environment "${environment}")
  set(serial)
  if(ARG_WRAPPER)
    # The wrapper runs the discovery too; one display server at a time avoids xvfb-run's race for
    # a free display number.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_WRAPPER}")
    set(serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS "${ARG_LABEL}" ENVIRONMENT "${environment}" ${serial}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every immediate sub-folder that has a CMakeLists.txt, in name order.
function(junkyard_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
