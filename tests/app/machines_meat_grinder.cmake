# The meat grinder from end to end on the real catalogue: it rides in while a finger holds the
# doll up by the head; let down into the hopper the doll is seized; a finger circling the
# crank's bolt clockwise grinds: the screw turns, strands of mince are pushed out and fall,
# each full turn pays; after 24 turns the grinder resets and the doll comes back 5 s later.
# Screenshots: the doll in the hopper, grinding with the strands out, the doll back.
include(${SRC}/support/common.cmake)
include(${SRC}/support/circles.cmake)

# The doll is taken by the head where it stands at the start, carried up over the stage while
# the grinder is chosen and rides in, and let down into the hopper.
set(script "2.0 raise-flag Idle
1.5 touch-down 1 566 268
1.6 touch-move 1 566 350
1.7 touch-move 1 560 450
1.8 touch-move 1 545 540
1.9 touch-move 1 530 580
2.0 touch-move 1 525 590
2.5 select-item MeatGrinder
3.6 dump-state ${WORK}/arrived.json
3.7 touch-move 1 525 560
3.8 touch-move 1 525 520
3.9 touch-move 1 525 480
4.0 touch-move 1 525 450
4.1 touch-move 1 525 430
4.6 touch-up 1 525 430
")
# A finger that lands on the crank's circle 45 degrees from the grip (100 points from it, more
# than the grip's 30 points at scale 2) and circles clockwise does not turn the crank.
string(APPEND script "4.65 dump-state ${WORK}/crank_rest.json\n")
circle_lines(script 29 200 212 130 180 -30 10 4700 17)
string(APPEND script "5.4 dump-state ${WORK}/seized.json
5.4 screenshot ${WORK}/grinder_seized.png
")
# The crank's grip rests up and to the left of its bolt at (200, 212), 130 points out: the
# finger takes it there (135 degrees) and circles clockwise, 30 degrees a frame, 8 turns,
# then 16 more.
circle_lines(script 30 200 212 130 130 -30 96 5500 17)
string(APPEND script "7.3 dump-state ${WORK}/grinding.json
7.3 screenshot ${WORK}/grinder_grinding.png
")
circle_lines(script 31 200 212 130 130 -30 200 7500 17)
string(APPEND script "11.2 dump-state ${WORK}/reset.json
16.6 dump-state ${WORK}/back.json
16.6 screenshot ${WORK}/grinder_back.png
17.0 select-item Buzzsaw
18.0 dump-state ${WORK}/gone.json
18.1 quit
")
file(WRITE ${WORK}/run.txt "${script}")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("meat grinder run")

read(seized seized)
string(JSON st GET ${seized} traps meatGrinder stateName)
string(JSON money0 GET ${seized} playerState money)
read(crank_rest rest)
string(JSON crank_rest GET ${rest} traps crank rotation)
string(JSON crank0 GET ${seized} traps crank rotation)
string(JSON turns0 GET ${seized} traps meatGrinder turns)
if(NOT st STREQUAL "grinding")
  fail("the doll dropped into the hopper is seized: ${st}")
endif()
if(NOT crank0 EQUAL crank_rest OR NOT turns0 EQUAL 0)
  fail("a finger away from the grip turns nothing: crank ${crank_rest} -> ${crank0}, turns ${turns0}")
endif()
read(grinding grinding)
string(JSON turns GET ${grinding} traps meatGrinder turns)
string(JSON paidTurns GET ${grinding} traps meatGrinder turnsPaid)
string(JSON strands GET ${grinding} traps meatGrinder strands)
string(JSON screw GET ${grinding} traps meatGrinder screwRotation)
string(JSON crank GET ${grinding} traps crank rotation)
string(JSON money1 GET ${grinding} playerState money)
math(EXPR paid "${money1} - ${money0}")
if(turns LESS 6 OR NOT paidTurns EQUAL turns OR strands LESS 1 OR paid LESS 15)
  fail("circling the crank clockwise grinds and pays per turn: ${turns} turns, ${paidTurns} paid, ${strands} strands, ${paid} bucks")
endif()
if(NOT screw EQUAL crank)
  fail("the screw shows the crank's rotation: screw ${screw}, crank ${crank}")
endif()
read(reset reset)
string(JSON st GET ${reset} traps meatGrinder stateName)
string(JSON out GET ${reset} traps meatGrinder outOfScreen)
if(NOT st STREQUAL "waiting" OR NOT out)
  fail("after 24 turns the grinder waits again with the doll still away: ${st}, out of screen ${out}")
endif()
read(back back)
string(JSON out GET ${back} traps meatGrinder outOfScreen)
string(JSON ko GET ${back} character knockedOut)
string(JSON x GET ${back} character parts 5 position 0)
if(out OR ko OR x LESS 25)
  fail("5 s after the reset the doll is back awake at 0.8 of the width: out ${out}, knocked out ${ko}, x ${x}")
endif()
read(gone gone)
string(JSON n LENGTH ${gone} traps)
if(NOT n EQUAL 0)
  fail("another item takes grinder and crank away: ${n} entries left")
endif()
expect_screens(grinder_seized grinder_grinding grinder_back)
