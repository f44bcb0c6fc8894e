# Flames and liquids on the doll, headless on the 4-inch phone, on the damage fixtures: the
# test flame thrower aimed at the doll sets it burning and marks it; the test fire hose
# pushes it away and puts the fire out; gasoline poured from the test can onto the floor is
# lit at one end and the fire runs along the puddle.
include(${SRC}/support/common.cmake)
include(${SRC}/support/damage_fixtures.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.9 dump-state ${WORK}/before.json
2.9 screenshot ${WORK}/before.png
3.0 select-item TestFlameThrower
3.1 touch-down 1 380 200
3.15 touch-move 1 390 200
3.5 touch-move 1 392 198
4.0 touch-move 1 394 200
4.2 screenshot ${WORK}/flame.png
4.2 dump-state ${WORK}/flame.json
4.4 touch-up 1 394 200
4.5 select-item TestHose
4.6 touch-down 2 300 190
4.65 touch-move 2 310 190
5.2 touch-move 2 312 192
5.5 screenshot ${WORK}/hose.png
6.0 touch-move 2 314 190
6.8 touch-up 2 314 190
7.0 dump-state ${WORK}/hosed.json
7.1 select-item TestGasolineCan
7.2 touch-down 3 80 250
7.25 touch-move 3 90 250
7.6 touch-move 3 130 250
8.0 touch-move 3 170 250
8.4 touch-move 3 210 250
8.8 touch-move 3 240 250
9.0 touch-up 3 240 250
10.0 dump-state ${WORK}/poured.json
10.0 screenshot ${WORK}/poured.png
10.1 select-item TestFlameThrower
10.2 touch-down 4 150 140
10.25 touch-move 4 160 130
10.35 touch-up 4 160 130
10.7 dump-state ${WORK}/lit.json
12.6 dump-state ${WORK}/spread.json
12.6 screenshot ${WORK}/spread.png
12.7 quit
")
run_grumbo(--headless --skip-logo --seed 7 --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("fire and liquids run")
foreach(n before flame hosed poured lit spread)
  file(READ ${WORK}/${n}.json ${n})
endforeach()

string(JSON fire GET ${before} characterLife fireStateName)
if(NOT fire STREQUAL "none")
  message(FATAL_ERROR "the doll should not burn before the flame thrower comes: '${fire}'")
endif()
string(JSON fire GET ${flame} characterLife fireStateName)
string(JSON controller GET ${flame} playField controller)
if(NOT fire STREQUAL "burning" OR NOT controller STREQUAL "HXParticleSystemController")
  message(FATAL_ERROR "the flame thrower (${controller}) should set the doll burning, its fire is '${fire}'")
endif()

# The hose: the doll is pushed away from it and its fire is out.
string(JSON x0 GET ${flame} character parts 5 position 0)
string(JSON x1 GET ${hosed} character parts 5 position 0)
string(JSON fire GET ${hosed} characterLife fireStateName)
string(REGEX REPLACE "\\..*" "" x0i "${x0}")
string(REGEX REPLACE "\\..*" "" x1i "${x1}")
math(EXPR pushed "${x1i} - ${x0i}")
if(NOT fire STREQUAL "none" OR pushed LESS 1)
  message(FATAL_ERROR "the hose should push the doll (trunk from ${x0} to ${x1}) and put it out (fire '${fire}')")
endif()

# Gasoline on the floor: spots, none burning until lit, then more burn as the fire runs.
string(JSON spots GET ${poured} gasoline spotCount)
string(JSON burning GET ${poured} gasoline burningCount)
if(spots LESS 4 OR NOT burning EQUAL 0)
  message(FATAL_ERROR "poured gasoline should lie in spots (${spots}), none burning (${burning})")
endif()
string(JSON lit_n GET ${lit} gasoline burningCount)
string(JSON spread_n GET ${spread} gasoline burningCount)
string(JSON flames GET ${spread} gasoline flames)
if(lit_n LESS 1 OR NOT spread_n GREATER lit_n OR flames LESS 1)
  message(FATAL_ERROR "lit gasoline should spread along the floor: ${lit_n} burning when lit, ${spread_n} 2 s later, "
                      "${flames} flames drawn")
endif()
expect_screens(spread)
# What the fire reports into the mission slot: set on fire, put out, and gasoline lit on the floor.
foreach(m SetFireGrumbo SnuffOutGrumbo Gasoline_Fire_Ground)
  string(JSON n ERROR_VARIABLE err GET ${spread} progression messages ${m})
  if(err OR n LESS 1)
    message(FATAL_ERROR "the fire should post ${m} into the mission slot (${n})")
  endif()
endforeach()
