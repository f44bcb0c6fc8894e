# The doll left alone with the default seed: the idle chain walks, jumps and lies it down
# as it pleases (a lie-down comes at about a minute), and two minutes of idling end in
# sleep. A long run: 140 s of game time. Screenshot: the doll asleep.
include(${SRC}/support/common.cmake)
set(GRUMBO_TIMEOUT 290)

run_headless_script("idle run" "60.0 dump-state ${WORK}/idle60.json
140.0 dump-state ${WORK}/asleep.json
140.0 screenshot ${WORK}/asleep.png
140.1 quit
")
read(idle60 j)
string(JSON chain GET "${j}" characterLife inactivityChain)
if(NOT chain)
  message(FATAL_ERROR "a minute alone the idle chain runs: ${chain}")
endif()
read(asleep j)
string(JSON action GET "${j}" characterLife action)
string(JSON idle GET "${j}" characterLife inactivityTime)
if(NOT action STREQUAL "Sleep")
  message(FATAL_ERROR "after two minutes of idling the doll sleeps: the action is \"${action}\", idle ${idle} s")
endif()
expect_screens(asleep)
