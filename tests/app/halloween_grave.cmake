# The grave and the witch broom on the game's own catalogue: a tap raises the grave in the middle of
# the stage, lightning strikes and breaks it, the doll's arms climb out of the earth and the doll is
# back on its feet before the grave goes; then the broom, carried fast, trails its stars.
# Screenshots of the arms out of the earth and of the broom.
include(${SRC}/support/halloween_start.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item Grave
2.2 touch-down 1 380 300
2.3 touch-up 1 380 300
3.75 dump-state ${WORK}/bolt.json
6.9 screenshot ${WORK}/arms.png
6.9 dump-state ${WORK}/arms.json
10.5 dump-state ${WORK}/back.json
12.1 select-item Broom
12.3 touch-down 2 700 300
12.5 touch-move 2 500 250
12.6 touch-move 2 300 320
12.7 touch-move 2 500 300
12.8 screenshot ${WORK}/broom.png
12.8 dump-state ${WORK}/broom.json
12.9 touch-up 2 500 300
13.0 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("grave run")
read(bolt j)
expect_json(j "1" grave bolts)
expect_json(j "true" grave clip)
read(arms j)
expect_json(j "3" grave step)
expect_json(j "2" grave piecesThrown)
string(JSON n LENGTH ${j} grave drawings)
expect("the arms and head climb out: ${n} drawings" n EQUAL 3)
read(back j)
expect_json(j "4" grave step)
expect_json(j "true" grave returned)
expect_json(j "false" grave clip)
read(broom j)
string(JSON kind TYPE ${j} grave)
expect("the grave has gone: ${kind}" kind STREQUAL "NULL")
expect_json(j "HXBroom" objects 0 class)
expect_screens(arms broom)
