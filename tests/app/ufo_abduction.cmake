# The UFO from end to end on the real catalogue: chosen, the saucer comes down, hovers and fires
# its beam, follows the finger's line, and the parts in the beam burn while the doll runs; at
# the knock-out the beam dies, the saucer lifts the doll off the top and leaves, and two
# seconds later the doll is back awake; a touch during the departure calls nothing, the first
# after the return calls the saucer again. Screenshot: the beam on the doll.
include(${SRC}/support/seeded.cmake)

run_seeded("ufo abduction" "2.0 select-item UFO
2.1 dump-state ${WORK}/arriving.json
7.0 touch-down 1 560 300
7.2 touch-move 1 620 300
7.4 touch-move 1 700 300
8.0 dump-state ${WORK}/firing.json
8.0 screenshot ${WORK}/ufo_beam.png
8.1 touch-up 1 700 300
8.2 character damage 5000 Fire
9.0 dump-state ${WORK}/dying.json
11.0 dump-state ${WORK}/lifting.json
15.2 touch-down 2 300 300
15.3 touch-up 2 300 300
15.3 dump-state ${WORK}/departed.json
17.8 dump-state ${WORK}/back.json
18.0 touch-down 3 300 300
18.1 touch-up 3 300 300
18.1 dump-state ${WORK}/again.json
18.2 quit
")
read(arriving j)
expect_json(j "2" ufo ufo state)
read(firing j)
expect_json(j "4" ufo ufo state)
expect_json(j "700.0" ufo ufo targetX)
expect_json(j "624.0" ufo ufo beamLength)
string(JSON burning LENGTH "${j}" ufo ufo burning)
if(burning LESS 1)
  fail("the parts in the beam burn: ${burning} burning")
endif()
string(JSON x GET "${j}" ufo ufo saucerX)
if(x LESS 600)
  fail("the saucer follows the finger toward x 700: at ${x}")
endif()
read(dying j)
expect_json(j "5" ufo ufo state)
read(lifting j)
expect_json(j "6" ufo ufo state)
expect_json(j "true" ufo ufo lifting)
read(departed j)
expect_json(j "1" ufo ufo state)
expect_json(j "false" ufo ufo restored)
read(back j)
expect_json(j "0" ufo ufo state)
expect_json(j "true" ufo ufo restored)
read(again j)
expect_json(j "2" ufo ufo state)
