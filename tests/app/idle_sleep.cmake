# The doll left alone with the default seed: the idle chain walks, jumps and lies it down
# as it pleases, and two minutes of idling end in sleep. On the small phone, the quickest
# screen to draw for the long run. Screenshot: the doll asleep.
include(${SRC}/support/common.cmake)

file(WRITE ${WORK}/run.txt "60.0 dump-state ${WORK}/idle60.json
135.0 dump-state ${WORK}/asleep.json
135.0 screenshot ${WORK}/asleep.png
135.1 quit
")
run_grumbo(--headless --skip-logo --device phone --script ${WORK}/run.txt)
expect_ok("idle run")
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
png_size(${WORK}/asleep.png w h)
if(NOT w EQUAL 480 OR NOT h EQUAL 320)
  message(FATAL_ERROR "asleep.png is ${w}x${h}, want the phone's 480x320")
endif()
