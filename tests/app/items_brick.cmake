# A data-driven item from end to end on the item fixtures (tests/items/data): the test
# brick is selected by script, a touch makes a brick in the finger, a quick swipe throws
# it at the doll; the hit costs the doll the brick's damage and pays the brick's money.
include(${SRC}/support/item_fixtures.cmake)

file(WRITE ${WORK}/run.txt "# the doll stands still; a brick is made in the finger and thrown at it
2.0 raise-flag Idle
2.5 dump-state ${WORK}/before.json
3.0 select-item TestBrick
3.2 touch-down 1 150 400
3.22 dump-state ${WORK}/held.json
3.25 touch-move 1 250 400
3.3 touch-move 1 350 400
3.35 touch-move 1 450 400
3.37 touch-up 1 450 400
3.6 screenshot ${WORK}/hit.png
4.5 dump-state ${WORK}/after.json
5.0 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("brick run")

file(READ ${WORK}/before.json before)
file(READ ${WORK}/held.json held)
file(READ ${WORK}/after.json after)
string(JSON health0 GET ${before} character health)
string(JSON money0 GET ${before} playerState money)
string(JSON controller GET ${held} playField controller)
if(NOT controller STREQUAL "HXObjectCreateController")
  message(FATAL_ERROR "select-item should install the brick's controller, got '${controller}'")
endif()
string(JSON n LENGTH ${held} objects)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "the touch should make one brick, the field holds ${n} objects")
endif()
string(JSON cls GET ${held} objects 0 class)
string(JSON taken GET ${held} objects 0 taken)
if(NOT cls STREQUAL "HXSimpleObject" OR NOT taken)
  message(FATAL_ERROR "the brick should be an HXSimpleObject held by the finger: ${cls}, taken ${taken}")
endif()
string(JSON health1 GET ${after} character health)
string(JSON money1 GET ${after} playerState money)
# Health is a real number: compare its whole part.
string(REGEX REPLACE "\\..*$" "" health0 "${health0}")
string(REGEX REPLACE "\\..*$" "" health1 "${health1}")
math(EXPR lost "${health0} - ${health1}")
if(NOT lost EQUAL 50)
  message(FATAL_ERROR "one hit of the brick costs 50 health: ${health0} -> ${health1}")
endif()
math(EXPR paid "${money1} - ${money0}")
if(NOT paid EQUAL 3)
  message(FATAL_ERROR "one hit of the brick pays 3 bucks: ${money0} -> ${money1}")
endif()
expect_screens(hit)
