# --help prints the usage first: the build information the libraries log as the program loads
# waits for a run, and a bad option prints its reason before the usage.
include(${SRC}/support/common.cmake)

run_grumbo(--help)
expect_ok("--help")
if(NOT GRUMBO_OUT MATCHES "^usage: grumbo" OR NOT GRUMBO_ERR STREQUAL "")
  message(FATAL_ERROR "--help must print its usage first and nothing else:\n${GRUMBO_ERR}${GRUMBO_OUT}")
endif()

run_grumbo(--frames)
if(NOT GRUMBO_RC EQUAL 2 OR NOT GRUMBO_ERR MATCHES "^grumbo: --frames needs a frame count\nusage: grumbo")
  message(FATAL_ERROR "a bad option must be refused with its reason, then the usage: rc ${GRUMBO_RC}\n${GRUMBO_ERR}")
endif()

# A run logs the libraries' build information before its own.
run_grumbo(--headless --frames 1)
expect_ok("one frame")
string(FIND "${GRUMBO_ERR}" "Zelkova SDK version 0.2.0\n" library)
string(FIND "${GRUMBO_ERR}" "offer wall: enabled\n" offers)
string(FIND "${GRUMBO_ERR}" "QLM WX Full compiled with" game)
if(library EQUAL -1 OR offers EQUAL -1 OR NOT library LESS game OR NOT offers LESS game)
  message(FATAL_ERROR "a run logs the libraries' build information before the game's:\n${GRUMBO_ERR}")
endif()
