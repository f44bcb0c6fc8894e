# grumbo_library(NAME DEPS...): the library of every .cpp in the current folder (and
# its sub-folders), includable as <folder/File.h> from the repository root. It is a
# shared library (an object library for the fuzzers, whose coverage wants one program),
# so that every object reaches the programs: classes that register themselves by name
# (the class registry) are never dropped by the linker. Shared, the game is linked once
# and not into each of the forty test and benchmark programs.
if(GRUMBO_FUZZ)
  set(GRUMBO_LIBRARY_TYPE OBJECT)
else()
  set(GRUMBO_LIBRARY_TYPE SHARED)
  # Calls between the game's own functions may be inlined as in a program.
  add_compile_options(-fno-semantic-interposition)
endif()
# The headers nearly every source reads (the standard library, Box2D, the JSON library), parsed
# once a target and not once a file (GRUMBO_PCH, on by default).
option(GRUMBO_PCH "Precompile the headers every source reads" ON)
set(GRUMBO_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdio> <deque> <functional> <map>
    <memory> <optional> <set> <string> <string_view> <unordered_map> <vector> <box2d/box2d.h>
    <nlohmann/json.hpp>)
# grumbo_precompile(TARGET [HEADERS...]): the shared headers and any further ones of the target.
function(grumbo_precompile target)
  if(GRUMBO_PCH)
    target_precompile_headers(${target} PRIVATE ${GRUMBO_PCH_HEADERS} ${ARGN})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 reports its own std::string concatenation, inlined from a precompiled header,
      # as reaching out of bounds or overflowing its buffer (false reports it keeps quiet
      # without the header). At -O3 (a Release build) it also reports a weak handle's count,
      # copied out of an array before the array grows (cppArray::append), as used after free.
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
          -Wno-stringop-overread -Wno-restrict -Wno-use-after-free)
    endif()
  endif()
endfunction()

# The game's libraries and test programs compile their sources several to a unit (GRUMBO_UNITY,
# on by default):
# most of a unit's time goes to what every source reads (the precompiled headers, the engine's
# headers, the templates they instantiate), paid once for eight sources instead of once for each,
# which builds the game in about a third of the time. Sources of one library or test program
# therefore keep their file-local names apart (repo.file_locals checks them).
option(GRUMBO_UNITY "Compile the game's libraries several sources to a unit" ON)

function(grumbo_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  # GRUMBO_LIBRARY_EXTRA_DIRS: further folders (from the repository root) whose sources
  # belong to the same library.
  foreach(dir ${GRUMBO_LIBRARY_EXTRA_DIRS})
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${more})
  endforeach()
  if(NOT sources)
    # A folder whose classes are still to come builds as an empty library.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "// empty\n")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} ${GRUMBO_LIBRARY_TYPE} ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  grumbo_precompile(${name})
  if(GRUMBO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# Links the game's libraries into a program; list every one it needs (object
# libraries pass their objects to their direct users only).
function(grumbo_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# How much longer a test may take in this build than in the release build: the sanitizers
# run the game several times slower. Every timeout of the tests is scaled by it.
if(GRUMBO_SANITIZE OR GRUMBO_TSAN)
  set(GRUMBO_SANITIZED ON)
  set(GRUMBO_TIMEOUT_SCALE 4)
else()
  set(GRUMBO_SANITIZED OFF)
  set(GRUMBO_TIMEOUT_SCALE 1)
endif()
math(EXPR GRUMBO_UNIT_TEST_TIMEOUT "60 * ${GRUMBO_TIMEOUT_SCALE}")

# What every test's run has around it: no sound device, two threads of the software renderer;
# the ThreadSanitizer build leaves the drivers' own races out of its reports (cmake/tsan.supp).
set(GRUMBO_TEST_ENVIRONMENT "ALSOFT_DRIVERS=null;LP_NUM_THREADS=2")
if(GRUMBO_TSAN)
  list(APPEND GRUMBO_TEST_ENVIRONMENT "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp")
endif()

# grumbo_test_folder(NAME LIBS...): one GoogleTest binary of every .cpp in the folder.
function(grumbo_test_folder name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  grumbo_precompile(${name} <gtest/gtest.h> <gmock/gmock.h>)
  # The tests' own code unoptimised: it only drives the game's libraries, which keep the build's
  # optimisation and do the work, and it builds in about half the time.
  target_compile_options(${name} PRIVATE -O0)
  if(GRUMBO_UNITY)
    # Several test sources to a unit, as the libraries: a fixture of an unnamed namespace is then
    # the base of tests from an included source, which GCC warns of (harmless in one unit).
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  grumbo_link_whole(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE GRUMBO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             GRUMBO_RESOURCES="${PROJECT_BINARY_DIR}/resources")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "${GRUMBO_TEST_ENVIRONMENT};SDL_VIDEODRIVER=dummy"
                                  TIMEOUT ${GRUMBO_UNIT_TEST_TIMEOUT} LABELS ${name})
endfunction()
include(GoogleTest)
