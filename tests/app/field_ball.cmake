# The play field from end to end on the fixture catalogue: the test ball is selected
# by script, six taps drop six balls that fall to the ground, a seventh touch makes a
# ball and drags it (the item allows five: the two oldest go with a puff), and the
# arrow keys tilt gravity sideways.
include(${SRC}/support/common.cmake)
include(${SRC}/support/fixtures.cmake)
set(GRUMBO ${GRUMBO_FIXTURES})
fixture_catalogue(${FIXTURE_CATALOGUE})

file(WRITE ${WORK}/run.txt "# drop seven balls, then drag the last one (below the menu's top edge: tab, favourites, bucks)
3.0 select-item TestBall
3.2 touch-down 1 80 470
3.25 touch-up 1 80 470
3.3 touch-down 1 180 470
3.35 touch-up 1 180 470
3.4 touch-down 1 280 470
3.45 touch-up 1 280 470
3.5 touch-down 1 380 470
3.55 touch-up 1 380 470
3.6 touch-down 1 780 470
3.65 touch-up 1 780 470
3.7 touch-down 1 900 470
3.75 touch-up 1 900 470
6.0 dump-state ${WORK}/rest.json
# the seventh ball stays in the hand that made it and is dragged
6.1 touch-down 2 1020 470
6.2 touch-move 2 990 540
6.3 touch-move 2 950 500
6.4 touch-move 2 910 460
6.5 touch-move 2 870 430
6.6 touch-move 2 850 420
7.2 dump-state ${WORK}/held.json
7.2 screenshot ${WORK}/held.png
7.3 touch-up 2 850 420
# three presses of the right arrow turn the device 45 degrees: gravity pulls right
7.4 key right
7.45 key right
7.5 key right
7.8 dump-state ${WORK}/tilted.json
8.0 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt --dump-state ${WORK}/end.json)
expect_ok("field run")

# Balls of the item in a dump, and the one a touch drags.
function(read_balls file out_count out_taken_x out_taken_y)
  file(READ ${file} dump)
  string(JSON n LENGTH ${dump} objects)
  set(count 0)
  set(tx "")
  set(ty "")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON item GET ${dump} objects ${i} itemID)
      string(JSON cls GET ${dump} objects ${i} class)
      if(item STREQUAL "TestBall" AND cls STREQUAL "HXTestBallObject")
        math(EXPR count "${count} + 1")
        string(JSON taken GET ${dump} objects ${i} taken)
        if(taken)
          string(JSON tx GET ${dump} objects ${i} position 0)
          string(JSON ty GET ${dump} objects ${i} position 1)
        endif()
      endif()
    endforeach()
  endif()
  set(${out_count} ${count} PARENT_SCOPE)
  set(${out_taken_x} "${tx}" PARENT_SCOPE)
  set(${out_taken_y} "${ty}" PARENT_SCOPE)
endfunction()

read_balls(${WORK}/rest.json rest_count rest_x rest_y)
file(READ ${WORK}/rest.json rest)
string(JSON selected GET ${rest} playField selectedItem)
string(JSON controller GET ${rest} playField controller)
string(JSON cursor GET ${rest} playField removalPuffCursor)
if(NOT selected STREQUAL "TestBall" OR NOT controller STREQUAL "HXTestBallController")
  message(FATAL_ERROR "select-item did not install the ball: ${selected} / ${controller}")
endif()
if(NOT rest_count EQUAL 5)
  message(FATAL_ERROR "the item's limit is 5 balls, the field holds ${rest_count}")
endif()
if(NOT cursor EQUAL 1)
  message(FATAL_ERROR "the sixth ball should have pushed the oldest out with a puff, the puff cursor is ${cursor}")
endif()
string(JSON rest_y0 GET ${rest} objects 0 position 1)
if(rest_y0 GREATER 4)
  message(FATAL_ERROR "the balls should lie on the ground (1.9 m + 0.8 m), the oldest is at y ${rest_y0} m")
endif()

read_balls(${WORK}/held.json held_count held_x held_y)
file(READ ${WORK}/held.json held)
string(JSON held_cursor GET ${held} playField removalPuffCursor)
if(NOT held_count EQUAL 5 OR held_x STREQUAL "" OR NOT held_cursor EQUAL 2)
  message(FATAL_ERROR "the seventh ball should push out another with a puff and be dragged: ${held_count} balls, "
                      "dragged at '${held_x}', puff cursor ${held_cursor}")
endif()
# Under the finger at (850, 420) units = (28.3, 14) m on the 4-inch screen (30 units a metre).
if(held_x LESS 26.8 OR held_x GREATER 29.8 OR held_y LESS 12.5 OR held_y GREATER 15.5)
  message(FATAL_ERROR "the dragged ball is at (${held_x}, ${held_y}) m, not under the touch at (28.3, 14)")
endif()
string(JSON drags GET ${held} playField touches 0 drags)
if(NOT drags STREQUAL "HXTestBallObject")
  message(FATAL_ERROR "the touch should drag the ball, it drags '${drags}'")
endif()
read_balls(${WORK}/end.json end_count end_x end_y)
if(NOT end_x STREQUAL "")
  message(FATAL_ERROR "after the touch ended no ball should be held")
endif()
file(READ ${WORK}/tilted.json tilted)
string(JSON gx GET ${tilted} playField gravity 0)
string(JSON gy GET ${tilted} playField gravity 1)
if(gx LESS 44.0 OR gx GREATER 45.6 OR NOT gy EQUAL -30)
  message(FATAL_ERROR "a 45 degree tilt should give gravity (44.8, -30), got (${gx}, ${gy})")
endif()
expect_screens(held)
