# The rope loop on the doll's neck on every device profile: drawn in the trunk's picture
# 29 points a content scale above its centre, where the head meets the trunk, whatever
# the screen. Screenshot: the doll standing tied up on the 4-inch phone.
include(${SRC}/support/common.cmake)

file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
3.0 dump-state ${WORK}/stand.json
3.0 screenshot ${WORK}/stand.png
3.1 quit
")
foreach(device phone phone-retina phone-4inch tablet)
  run_grumbo(--headless --skip-logo --device ${device} --script ${WORK}/run.txt)
  expect_ok("${device} run")
  file(RENAME ${WORK}/stand.json ${WORK}/${device}.json)
  file(RENAME ${WORK}/stand.png ${WORK}/${device}.png)
  read(${device} j)
  string(JSON scale GET "${j}" device contentScale)
  string(JSON x GET "${j}" ropes neck position 0)
  string(JSON y GET "${j}" ropes neck position 1)
  string(REGEX REPLACE "\\.0*$" "" scale "${scale}")
  math(EXPR want_y "29 * ${scale}")
  if(NOT x EQUAL 0 OR NOT y EQUAL want_y)
    message(FATAL_ERROR "${device}: the neck loop should sit at (0, ${want_y}) in the trunk's picture: (${x}, ${y})")
  endif()
  # On the doll: above the trunk's centre, on its middle line, below the head's centre.
  string(JSON dx GET "${j}" ropes neck fromTrunk 0)
  string(JSON dy GET "${j}" ropes neck fromTrunk 1)
  string(JSON head_y GET "${j}" character parts 0 position 1)
  string(JSON trunk_y GET "${j}" character parts 5 position 1)
  if(dx GREATER 0.3 OR dx LESS -0.3 OR NOT dy GREATER 1.0 OR dy GREATER 3.0)
    message(FATAL_ERROR "${device}: the neck loop should sit on the neck, (${dx}, ${dy}) m from the trunk's centre; the head is at ${head_y}, the trunk at ${trunk_y}")
  endif()
endforeach()
expect_screens(phone-4inch)
