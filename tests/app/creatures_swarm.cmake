# The wasps and the smoke monster from end to end on the real catalogue: the swarm follows
# the finger, and let go above the doll flies on through it, catches it and flings it about
# for 4 s while the wasps sting; the monster does the same, and after letting go wanders in
# loops. A finger held on the doll calls the monster onto him, where it waits: he is seized only
# once the finger lifts. Screenshots: the swarm round the doll, the monster holding it, the
# monster sitting on him under the finger.
include(${SRC}/support/seeded.cmake)

run_seeded("wasps run" "2.0 raise-flag Idle
1.5 select-item Wasps
2.0 touch-down 1 200 480
2.5 touch-move 1 566 480
2.6 dump-state ${WORK}/following.json
4.0 touch-move 1 566 150
4.05 touch-up 1 566 150
5.0 dump-state ${WORK}/caught.json
5.1 screenshot ${WORK}/swarm.png
9.5 dump-state ${WORK}/released.json
9.6 quit
")
read(following j)
string(JSON state GET "${j}" wasps 0 state)
string(JSON tx GET "${j}" wasps 0 target 0)
string(JSON wasps GET "${j}" wasps 0 wasps)
if(NOT state EQUAL 2 OR NOT tx EQUAL 566 OR wasps LESS 1)
  fail("the swarm follows touch-move: state ${state}, target x ${tx}, ${wasps} wasps")
endif()
read(caught j)
string(JSON state GET "${j}" wasps 0 state)
string(JSON doll GET "${j}" wasps 0 caughtDoll)
string(JSON flings GET "${j}" wasps 0 flings)
string(JSON reported ERROR_VARIABLE none GET "${j}" progression messages Wasps_On_Grumbo)
if(NOT state EQUAL 4 OR NOT doll OR flings LESS 1 OR NOT reported EQUAL 1)
  fail("let go above the doll the swarm catches it on the way and flings it: state ${state}, doll ${doll}, ${flings} flings, reported ${reported}")
endif()
read(released j)
string(JSON state GET "${j}" wasps 0 state)
string(JSON swarm_holds GET "${j}" wasps 0 holding)
string(JSON flings GET "${j}" wasps 0 flings)
if(state EQUAL 4 OR swarm_holds OR flings LESS 8)
  fail("the swarm lets go 4 s after the catch, having flung the doll every 0.4 s: state ${state}, ${flings} flings")
endif()

run_seeded("monster run" "2.0 raise-flag Idle
1.5 select-item SmokeMonster
2.0 touch-down 1 566 480
3.5 touch-move 1 566 150
3.55 touch-up 1 566 150
4.5 dump-state ${WORK}/held.json
3.95 screenshot ${WORK}/monster.png
9.0 dump-state ${WORK}/idle.json
9.1 touch-down 2 150 480
10.8 touch-up 2 150 480
12.9 dump-state ${WORK}/loop1.json
13.15 dump-state ${WORK}/loop2.json
13.2 quit
")
read(held j)
string(JSON state GET "${j}" smokeMonster state)
string(JSON doll GET "${j}" smokeMonster caughtDoll)
string(JSON made ERROR_VARIABLE none GET "${j}" progression messages SmokeMonster_Create)
string(JSON reported ERROR_VARIABLE none GET "${j}" progression messages SmokeMonster_catchGrumbo)
if(NOT state STREQUAL "holding" OR NOT doll OR NOT made EQUAL 1 OR NOT reported EQUAL 1)
  fail("the monster catches the doll it passes over when let go: ${state}, doll ${doll}, reports ${made} ${reported}")
endif()
read(idle j)
string(JSON state GET "${j}" smokeMonster state)
string(JSON hits GET "${j}" smokeMonster hits)
string(JSON leftLeg GET "${j}" smokeMonster hitsPerPart 5)
if(NOT state STREQUAL "idle" OR hits GREATER 10 OR hits LESS 8 OR NOT leftLeg EQUAL 0)
  fail("the monster shook the doll for 4 s, ten times at most, never bruising the left leg: ${state}, ${hits} hits, ${leftLeg} on the left leg")
endif()
read(loop1 j)
string(JSON x1 GET "${j}" smokeMonster position 0)
string(JSON y1 GET "${j}" smokeMonster position 1)
read(loop2 j)
string(JSON x2 GET "${j}" smokeMonster position 0)
string(JSON y2 GET "${j}" smokeMonster position 1)
string(JSON state GET "${j}" smokeMonster state)
if(NOT state STREQUAL "idle" OR (x1 EQUAL x2 AND y1 EQUAL y2))
  fail("idle, the monster wanders in loops: ${state}, (${x1}, ${y1}) then (${x2}, ${y2})")
endif()
expect_screens(swarm monster)

# ---- a finger held on the doll: the cloud sits on him and waits for the lift -----------------
run_seeded("monster waiting" "2.0 raise-flag Idle
1.5 select-item SmokeMonster
2.0 dump-state ${WORK}/standing.json
2.0 touch-down 1 567 160
3.0 dump-state ${WORK}/finger1.json
4.5 dump-state ${WORK}/finger2.json
4.5 screenshot ${WORK}/monster_waiting.png
4.6 touch-up 1 567 160
5.6 dump-state ${WORK}/lifted.json
5.7 quit
")
# The doll standing has his trunk about 5.5 m high; seized, the monster takes it up to 18 m.
read(standing j)
string(JSON trunk_y GET "${j}" character parts 5 position 1)
expect("the doll stands: his trunk ${trunk_y} m high" trunk_y GREATER 4.5 AND trunk_y LESS 6.5)
foreach(when finger1 finger2)
  read(${when} j)
  string(JSON y GET "${j}" character parts 5 position 1)
  string(JSON x GET "${j}" smokeMonster position 0)
  string(JSON state GET "${j}" smokeMonster state)
  string(REGEX REPLACE "\\..*" "" x "${x}")
  expect("${when}: the monster sits on the doll under the finger, at ${x} (${state}), and he stands: his trunk ${trunk_y} m high, now ${y} m"
         x GREATER 540 AND x LESS 594 AND NOT state STREQUAL "holding" AND y GREATER 4.5 AND y LESS 6.5)
endforeach()
read(lifted j)
string(JSON state GET "${j}" smokeMonster state)
string(JSON y GET "${j}" character parts 5 position 1)
expect("the finger lifted, the monster seizes the doll and carries him off: ${state}, his trunk ${y} m high"
       state STREQUAL "holding" AND y GREATER 8)
expect_screens(monster_waiting)
