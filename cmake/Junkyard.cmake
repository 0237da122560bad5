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
# good for every source (the C library's headers read it).
target_compile_definitions(junkyard_options INTERFACE _REENTRANT)

# Precompiled headers. The standard library, glm and nlohmann/json (and GoogleTest for the tests) are
# most of what each source parses, so every target reuses one header built once: junkyard_pch for the
# libraries and programs, junkyard_test_pch for the test programs (which compile with other options).
# GCC takes a precompiled header only when the options and macros it depends on match, and CMake adds
# -Winvalid-pch: with warnings as errors a target that stops matching fails to build rather than
# silently parsing everything again. fmt is left out: a few sources use it and no header does.
option(JUNKYARD_PCH "Precompile the standard and third-party headers" ON)
set(JUNKYARD_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <deque> <filesystem> <fstream> <functional>
  <limits> <map> <memory> <optional> <set> <span> <sstream> <stdexcept> <string> <string_view>
  <type_traits> <typeindex> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
# The options the test programs compile with: line tables are all a failing test's backtrace needs, and
# full debug info for the test programs costs most of the build; the sanitizer build also leaves the
# tests' own code unoptimised.
set(JUNKYARD_TEST_OPTIONS -g1 $<$<BOOL:${JUNKYARD_SANITIZE}>:-O0>)

# junkyard_pch_target(<name> [OPTIONS <option>...] [LIBS <target>...] HEADERS <header>...)
# A target that only builds the precompiled header others reuse with junkyard_use_pch().
function(junkyard_pch_target name)
  cmake_parse_arguments(ARG "" "" "OPTIONS;LIBS;HEADERS" ${ARGN})
  if(NOT JUNKYARD_PCH)
    return()
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the precompiled header only.\n")
  add_library(${name} OBJECT ${source})
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_link_libraries(${name} PRIVATE junkyard_options ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# junkyard_use_pch(<target> [TEST]): the target's sources start from junkyard_pch (junkyard_test_pch
# with TEST).
function(junkyard_use_pch target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(NOT JUNKYARD_PCH)
    return()
  endif()
  if(ARG_TEST)
    target_precompile_headers(${target} REUSE_FROM junkyard_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM junkyard_pch)
  endif()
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
    junkyard_use_pch(engine_${name})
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
  junkyard_use_pch(${name} TEST)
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
