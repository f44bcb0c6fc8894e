# The shock, snow and bubble fixtures of tests/damage/data on the doll: a taser held on
# the trunk shocks it (black silhouettes, the skeleton flashing in blue, sparks, jerks),
# the shock that ends is followed by a short aftershock; a snowball covers the head, and a
# finger sliding over it shakes snow off that falls; the bubble maker sends bubbles up.
include(${SRC}/support/common.cmake)
include(${SRC}/support/damage_fixtures.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.9 dump-state ${WORK}/before.json
3.0 select-item TestSnowball
3.2 touch-down 2 540 280
3.25 touch-up 2 540 280
3.6 screenshot ${WORK}/snow.png
3.6 dump-state ${WORK}/snow.json
3.7 touch-down 3 515 280
3.75 touch-move 3 530 280
3.8 touch-move 3 545 280
3.85 touch-move 3 560 280
3.9 touch-up 3 560 280
3.95 screenshot ${WORK}/snowfall.png
3.95 dump-state ${WORK}/snowfall.json
4.0 select-item TestBubbleMaker
4.1 touch-down 4 900 500
4.15 touch-up 4 900 500
5.4 screenshot ${WORK}/bubbles.png
5.4 dump-state ${WORK}/bubbles.json
5.5 select-item TestTaser
5.6 touch-down 1 568 175
6.0 screenshot ${WORK}/shock1.png
6.0 dump-state ${WORK}/shock1.json
6.05 screenshot ${WORK}/shock2.png
6.4 touch-up 1 568 175
6.5 dump-state ${WORK}/ended.json
7.25 dump-state ${WORK}/aftershock.json
7.8 dump-state ${WORK}/after.json
7.9 quit")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("shock, snow and bubbles run")
foreach(n before shock1 ended aftershock after snow snowfall bubbles)
  file(READ ${WORK}/${n}.json ${n})
endforeach()

string(JSON on GET ${shock1} shock on)
string(JSON lying GET ${shock1} shock lying)
string(JSON black GET ${shock1} shock parts 5 black)
string(JSON sparks GET ${shock1} shock parts 0 sparks)
string(JSON flashes GET ${shock1} shock boneFlashes)
string(JSON jerks GET ${shock1} shock jerks)
string(JSON draws GET ${shock1} shock blackDraws)
if(NOT on EQUAL 1 OR NOT lying OR NOT black OR NOT sparks OR flashes LESS 1 OR jerks LESS 5 OR draws LESS 6)
  message(FATAL_ERROR "the taser should shock the doll: on ${on}, lying ${lying}, black ${black}, sparks ${sparks}, "
                      "flashes ${flashes}, jerks ${jerks}, silhouette drawings ${draws}")
endif()
string(JSON controller GET ${shock1} playField controller)
if(NOT controller STREQUAL "HXTestTaserController")
  message(FATAL_ERROR "select-item should install the taser's controller, got '${controller}'")
endif()
string(JSON on GET ${ended} shock on)
string(JSON pending GET ${ended} shock pendingCalls)
if(NOT on EQUAL 0 OR NOT pending EQUAL 2)
  message(FATAL_ERROR "the shock should end with the aftershock pending: on ${on}, pending ${pending}")
endif()
string(JSON on GET ${aftershock} shock on)
string(JSON black GET ${aftershock} shock parts 0 black)
if(NOT on EQUAL 1 OR NOT black)
  message(FATAL_ERROR "0.6 s later an aftershock: on ${on}, black ${black}")
endif()
string(JSON on GET ${after} shock on)
string(JSON pending GET ${after} shock pendingCalls)
if(NOT on EQUAL 0 OR NOT pending EQUAL 0)
  message(FATAL_ERROR "the aftershock ends after 0.3 s and schedules none: on ${on}, pending ${pending}")
endif()

# Part 1 is the head.
string(JSON busy GET ${snow} snow parts 1 snow busy)
string(JSON busy2 GET ${snowfall} snow parts 1 snow busy)
string(JSON falling GET ${snowfall} snow parts 1 snow falling)
if(busy LESS 30 OR NOT busy2 LESS busy OR falling LESS 1)
  message(FATAL_ERROR "snow should stick on the head (${busy} pieces) and fall off when shaken (${busy2} left, "
                      "${falling} falling)")
endif()

string(JSON active GET ${bubbles} bubbles active)
string(JSON made GET ${bubbles} bubbles bubblesAdded)
if(NOT active OR made LESS 6)
  message(FATAL_ERROR "the bubble maker should start the bubbles: active ${active}, ${made} bubbles")
endif()
expect_screens(bubbles)
