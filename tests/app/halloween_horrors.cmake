# The Halloween items on the game's own catalogue: the jack-o-lantern dropped by the doll
# burns and, five seconds on, explodes (it is gone from the field); the deadly skull leaps
# at the doll, clings to it and bites. Screenshots of the burning pumpkin and the bite.
include(${SRC}/support/halloween_start.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item JackOLantern
2.2 touch-down 1 380 300
2.3 touch-up 1 380 300
3.5 screenshot ${WORK}/lantern.png
3.5 dump-state ${WORK}/lantern.json
4.0 select-item DeadlySkull
4.2 touch-down 2 800 300
4.3 touch-up 2 800 300
7.8 screenshot ${WORK}/skull.png
7.8 dump-state ${WORK}/skull.json
8.0 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("halloween run")
read(lantern j)
expect_json(j "HXJackOLantern" objects 0 class)
read(skull j)
expect_json(j "HXDeadlySkull" objects 0 class)
expect_json(j "true" biters 0 clung)
string(JSON bites GET ${j} biters 0 bites)
expect("the skull bites: ${bites}" bites GREATER 0)
string(JSON n LENGTH ${j} objects)
expect("the pumpkin has exploded and gone: ${n} objects" n EQUAL 1)
expect_screens(lantern skull)
