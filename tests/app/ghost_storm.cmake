# The ghost storm from end to end on the real catalogue: the pentagram traced over four touches
# (a broken-off start, the circle, the two star strokes), once counter-clockwise with the strokes
# forwards and once clockwise with them backwards. The storm breaks 2 s after the pentagram:
# ghosts cross, possessing ghosts settle into the doll, the last knocks it out and screams; 4 s
# after the last ghost a fresh pentagram takes a new trace.
# Screenshots: the hint, the lit pentagram, the storm, the scream.
include(${SRC}/support/seeded.cmake)

file(READ ${SRC}/data/ghost_storm/counter_clockwise.txt ccw)
run_seeded("ghost storm, counter-clockwise" "2.0 raise-flag Idle
1.5 select-item GhostStorm
2.4 screenshot ${WORK}/ghost_hint.png
2.4 dump-state ${WORK}/hint.json
${ccw}
7.6 screenshot ${WORK}/ghost_pentagram.png
7.6 dump-state ${WORK}/complete.json
15.0 screenshot ${WORK}/ghost_storm.png
15.0 dump-state ${WORK}/storm.json
25.6 dump-state ${WORK}/last.json
27.0 screenshot ${WORK}/ghost_scream.png
28.6 dump-state ${WORK}/fresh.json
28.6 quit
")
read(hint j)
expect_json(j "0" ghostStorm storm figure index)
expect_json(j "false" ghostStorm storm pending)
expect_json(j "false" character takeable)
read(complete j)
expect_json(j "true" ghostStorm storm pending)
expect_json(j "1" ghostStorm storm storms)
read(storm j)
string(JSON asked GET "${j}" ghostStorm storm ghostsAsked)
string(JSON made GET "${j}" ghostStorm storm ghostsMade)
string(JSON live LENGTH "${j}" ghostStorm storm ghosts)
if(asked LESS 10 OR made LESS 10 OR live LESS 1)
  fail("the storm sends ghosts across: ${asked} asked, ${made} made, ${live} on screen")
endif()
read(last j)
expect_json(j "27" ghostStorm storm ghostsAsked)
expect_json(j "8" ghostStorm storm possessingAsked)
expect_json(j "false" ghostStorm storm pending)
expect_json(j "true" character knockedOut)
string(JSON souls GET "${j}" ghostStorm storm possessingMade)
if(souls LESS 8)
  fail("every possessing ghost was made: ${souls}")
endif()
read(fresh j)
expect_json(j "0" ghostStorm storm figure index)
expect_json(j "false" ghostStorm storm figure figures 0 complete)
expect_screens(ghost_hint ghost_pentagram ghost_storm ghost_scream)

file(READ ${SRC}/data/ghost_storm/clockwise.txt cw)
run_seeded("ghost storm, clockwise" "2.0 raise-flag Idle
1.5 select-item GhostStorm
${cw}
7.6 dump-state ${WORK}/complete.json
7.6 quit
")
read(complete j)
expect_json(j "true" ghostStorm storm pending)
expect_json(j "true" ghostStorm storm figure figures 0 complete)
expect_json(j "true" ghostStorm storm figure figures 1 reversed)
expect_json(j "true" ghostStorm storm figure figures 2 reversed)
