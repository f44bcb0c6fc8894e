# The popcorn box by touches: a tap puts the parcel on the floor; from 2 s on it pops point by
# point, bulging and growing, then bursts into popcorn and seeds, and the seeds pop after it.
# Screenshots of the puffed parcel and of the burst.
include(${SRC}/support/bucks_start.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item PopcornBox
2.2 touch-down 1 300 300
2.3 touch-up 1 300 300
3.9 dump-state ${WORK}/quiet.json
8.9 screenshot ${WORK}/popcorn_parcel.png
8.9 dump-state ${WORK}/puffed.json
10.6 screenshot ${WORK}/popcorn_burst.png
10.6 dump-state ${WORK}/burst.json
11.8 dump-state ${WORK}/seeds.json
11.9 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("popcorn box run")
read(quiet j)
expect_json(j 0 blasts popcornBox1 pops)
expect_json(j 96 blasts popcornBox1 candidatesLeft)
read(puffed j)
expect_json(j false blasts popcornBox1 exploded)
string(JSON pops GET "${j}" blasts popcornBox1 pops)
string(JSON left GET "${j}" blasts popcornBox1 candidatesLeft)
string(JSON sy GET "${j}" blasts popcornBox1 spriteScale 1)
expect("the parcel has popped (${pops} pops, ${left} points left)" pops GREATER 10 AND left LESS 96 AND left GREATER 0)
expect("the parcel has grown (scale ${sy})" sy GREATER 0.6)
read(burst j)
expect_json(j PopcornBox explosions explosions 0 itemID)
string(JSON parcels LENGTH "${j}" blasts)
expect("the parcel has gone (${parcels} left)" parcels EQUAL 0)
count_class("${j}" HXPopcorn popcorn)
count_class("${j}" HXPopcornSeed seeds)
expect("the burst throws popcorn and seeds (${popcorn}, ${seeds})" popcorn GREATER 3 AND seeds GREATER 0)
read(seeds j)
expect_json(j PopcornSeed explosions explosions 1 itemID)
expect_screens(popcorn_parcel popcorn_burst)
