# Shared compile settings and helpers for the project's libraries, tests and benchmarks.

# GCC before 13 destroys temporaries of a co_await operand twice (a lambda passed to
# engine::Wait::Until, a string argument of an awaited routine), which corrupts the heap in
# routines. The presets build with clang.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR
    "GCC ${CMAKE_CXX_COMPILER_VERSION} miscompiles coroutines (temporaries in co_await are destroyed "
    "twice). Use clang: delete this build folder and configure again with "
    "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ (or use a preset).")
endif()

add_library(qo_options INTERFACE)
target_compile_options(qo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter -ffp-contract=off -fno-fast-math
  $<$<BOOL:${QO_WERROR}>:-Werror>)
# The entity framework counts component mask bits on every component access; every x86-64
# target the game runs on (desktop, the Android x86-64 ABI) has the instruction.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  target_compile_options(qo_options INTERFACE -mpopcnt)
endif()
target_include_directories(qo_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(qo_options INTERFACE
  QO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  QO_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
  QO_VERSION="${PROJECT_VERSION}")

# qo_library(NAME DEPS...): a static library from every .cpp below the calling folder.
function(qo_library name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC qo_options ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE qo_options ${ARGN})
  endif()
endfunction()

# qo_test(NAME DEPS...): one GoogleTest executable from every .cpp below the calling folder.
function(qo_test name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE qo_options qo_test_support ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# qo_layered_libraries(PREFIX SUBDIRS... DEPS dep...): one static library PREFIX_<sub> per
# subfolder (in the order given, each linking the ones before it and DEPS), and an interface
# library PREFIX linking them all. A subfolder without sources yields an interface library.
function(qo_layered_libraries prefix)
  cmake_parse_arguments(ARG "" "" "SUBDIRS;DEPS" ${ARGN})
  set(prev ${ARG_DEPS})
  add_library(${prefix} INTERFACE)
  foreach(sub ${ARG_SUBDIRS})
    set(lib ${prefix}_${sub})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    if(srcs)
      add_library(${lib} STATIC ${srcs})
      target_link_libraries(${lib} PUBLIC qo_options ${prev})
    else()
      add_library(${lib} INTERFACE)
      target_link_libraries(${lib} INTERFACE qo_options ${prev})
    endif()
    list(APPEND prev ${lib})
    target_link_libraries(${prefix} INTERFACE ${lib})
  endforeach()
endfunction()
