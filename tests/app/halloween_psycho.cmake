# The axe psycho on the game's own catalogue: a tap sends him in from the side away from the doll
# (it stands right of the middle: he comes from the left), he pens it and hacks at it for bucks,
# then runs off and is gone. Screenshot of a swing.
include(${SRC}/support/halloween_start.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item Psycho
2.2 touch-down 1 380 300
2.3 touch-up 1 380 300
2.6 dump-state ${WORK}/in.json
3.6 screenshot ${WORK}/swing.png
3.6 dump-state ${WORK}/swing.json
9.0 dump-state ${WORK}/end.json
9.1 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("psycho run")
read(in j)
expect_json(j "1" psycho 0 direction)
expect_json(j "1" psycho 0 state)
expect_json(j "119" psycho 0 pen kind)
read(swing j)
expect_json(j "2" psycho 0 state)
string(JSON bites GET ${j} psycho 0 bites)
expect("he hacks at the doll: ${bites} bites" bites GREATER 3)
string(JSON paid GET ${j} psycho 0 paid)
expect("he pays for the bites: ${paid}" paid GREATER 20)
read(end j)
string(JSON n LENGTH ${j} psycho)
expect("he has run off and gone: ${n} left" n EQUAL 0)
expect_screens(swing)
