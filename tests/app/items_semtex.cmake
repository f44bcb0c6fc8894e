# Semtex from end to end on the real catalogue: four taps stick four charges, each wired to
# the one before (the first to the nearest screen edge); the blue wire end dragged up onto
# the red one shorts, and the charges go off one by one in the order they were placed.
# Screenshots: the wires, the short circuit's sparks.
include(${SRC}/support/common.cmake)

run_headless_script("semtex run" "2.0 raise-flag Idle
3.0 select-item Semtex
4.2 touch-down 1 160 420
4.25 touch-up 1 160 420
4.3 touch-down 2 380 300
4.35 touch-up 2 380 300
4.4 touch-down 3 620 470
4.45 touch-up 3 620 470
4.5 touch-down 4 860 330
4.55 touch-up 4 860 330
4.8 screenshot ${WORK}/wires.png
4.85 dump-state ${WORK}/placed.json
5.0 touch-down 9 1106 190
5.1 touch-move 9 1106 150
5.15 dump-state ${WORK}/low.json
5.2 touch-move 9 1106 260
5.3 touch-move 9 1106 330
5.4 touch-move 9 1106 440
5.45 screenshot ${WORK}/short.png
5.5 dump-state ${WORK}/firing.json
5.6 touch-up 9 1106 440
7.5 dump-state ${WORK}/fired.json
7.6 quit
")

read(placed j)
string(JSON n LENGTH "${j}" explosives semtex charges)
if(NOT n EQUAL 4)
  message(FATAL_ERROR "four taps place four charges: ${n}")
endif()
set(want_x 160 380 620 860)
foreach(i RANGE 3)
  list(GET want_x ${i} wx)
  string(JSON x GET "${j}" explosives semtex charges ${i} position 0)
  string(JSON v GET "${j}" explosives semtex charges ${i} wireVertices 0)
  math(EXPR lo "${wx} - 1")
  math(EXPR hi "${wx} + 1")
  if(x LESS lo OR x GREATER hi OR v LESS 8)
    message(FATAL_ERROR "charge ${i} in placing order at x ${wx} with its wire: x ${x}, ${v} wire vertices")
  endif()
endforeach()
string(JSON sx GET "${j}" explosives semtex charges 0 wireStart 0)
if(NOT sx LESS 0)
  message(FATAL_ERROR "the first wire comes from the left edge: starts at x ${sx}")
endif()
string(JSON sx GET "${j}" explosives semtex charges 1 wireStart 0)
if(sx LESS 159 OR sx GREATER 161)
  message(FATAL_ERROR "the second wire comes from the first charge: starts at x ${sx}")
endif()
read(low j)
string(JSON y GET "${j}" explosives semtex blueEnd 1)
if(y LESS 189 OR y GREATER 191 OR NOT "${j}" MATCHES "\"holdingBlueEnd\": *true")
  message(FATAL_ERROR "below its rest height the held blue end stays at 190: ${y}")
endif()
read(firing j)
string(JSON shorts GET "${j}" explosives semtex shortCircuits)
string(JSON firing GET "${j}" explosives semtex firing)
if(NOT shorts EQUAL 1 OR NOT firing)
  message(FATAL_ERROR "the blue end on the red one shorts and starts the firing: ${shorts} shorts, firing ${firing}")
endif()
read(fired j)
string(JSON n LENGTH "${j}" explosives semtex charges)
string(JSON booms GET "${j}" explosions count)
string(JSON firing GET "${j}" explosives semtex firing)
if(NOT n EQUAL 0 OR booms LESS 4 OR firing)
  message(FATAL_ERROR "every charge went off and the firing ended: ${n} left, ${booms} explosions, firing ${firing}")
endif()
expect_screens(wires short)
