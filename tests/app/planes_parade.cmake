# The planes parade from end to end on the real catalogue: a tap sends three smoking planes on a
# straight line through it while the doll dances; a route released while they fly waits and is
# flown once they are gone; a zigzag drawn slowly with one finger, across the end of another
# formation's flight, is flown whole once the finger lifts: a smooth route (no turn above 10
# degrees) up and down the field as drawn. Screenshot: the formation over the doll.
include(${SRC}/support/seeded.cmake)

set(zigzag "6.5 touch-down 3 150 200\n")
foreach(i RANGE 13)
  math(EXPR tenths "67 + 2 * ${i}")
  string(REGEX REPLACE "([0-9])$" ".\\1" at "${tenths}")
  math(EXPR x "210 + 60 * ${i}")
  math(EXPR odd "${i} % 2")
  if(odd)
    set(y 200)
  else()
    set(y 420)
  endif()
  string(APPEND zigzag "${at} touch-move 3 ${x} ${y}\n")
endforeach()
string(APPEND zigzag "9.5 touch-up 3 990 200\n")
set(flight "")
foreach(tenths RANGE 96 130 2)
  string(REGEX REPLACE "([0-9])$" ".\\1" at "${tenths}")
  string(APPEND flight "${at} dump-state ${WORK}/zigzag${tenths}.json\n")
endforeach()
run_seeded("planes parade" "2.0 select-item INDPlanesParade
2.5 touch-down 1 568 320
2.6 touch-up 1 568 320
2.6 dump-state ${WORK}/tap.json
3.0 touch-down 2 200 200
3.1 touch-move 2 500 260
3.2 touch-up 2 500 260
3.2 dump-state ${WORK}/released.json
3.4 screenshot ${WORK}/planes_parade.png
4.5 dump-state ${WORK}/released_flown.json
${zigzag}9.3 dump-state ${WORK}/drawing.json
${flight}13.2 quit
")
read(tap j)
expect_json(j "true" planes parade flying)
expect_json(j "1" planes parade formations)
expect_json(j "0" planes parade collected)
read(released j)
expect_json(j "1" planes parade formations)
string(JSON pending GET "${j}" planes parade pending)
expect("a route released while a formation flies waits for it: ${pending} points" pending GREATER 1)
read(released_flown j)
expect_json(j "true" planes parade flying)
expect_json(j "2" planes parade formations)
read(drawing j)
expect_json(j "false" planes parade flying)  # the flight that began with the touch is over
expect_json(j "true" planes parade tracking)
string(JSON drawn GET "${j}" planes parade collected)
expect("what the finger draws is kept whole while it is down: ${drawn} points" drawn GREATER 100)
read(zigzag96 j)
expect_json(j "true" planes parade flying)
expect_json(j "4" planes parade formations)
string(JSON turn GET "${j}" planes parade maxTurn)
if(turn GREATER 10.001 OR turn LESS 9.9)
  fail("the zigzag is flown with turns cut to 10 degrees: ${turn}")
endif()
string(JSON n GET "${j}" planes parade routeLength)
if(n LESS 150)
  fail("the whole drawing is flown, extended beyond the field at both ends: ${n} points")
endif()
# What shows: the lead plane goes up and down the field as the finger did, more than once.
set(turns 0)
set(last_y "")
set(going "")
foreach(tenths RANGE 96 130 2)
  read(zigzag${tenths} j)
  string(JSON y ERROR_VARIABLE none GET "${j}" planes parade y)
  if(none OR y STREQUAL "NOTFOUND")
    continue()
  endif()
  if(NOT last_y STREQUAL "")
    if(y GREATER last_y)
      set(now up)
    else()
      set(now down)
    endif()
    if(NOT going STREQUAL "" AND NOT now STREQUAL going)
      math(EXPR turns "${turns} + 1")
    endif()
    set(going ${now})
  endif()
  set(last_y ${y})
endforeach()
expect("the formation flies the zigzag as drawn, turning up and down ${turns} times" turns GREATER 2)
