# The sticky things, as a player does it with the game's own catalogue. Strips of tape pulled over
# the doll weld it to the backdrop; one over nothing goes behind it; a fourth pops the oldest.
# Then a glue blob set down on the wall catches the doll dragged against it, and a soda bottle
# thrown at the right wall pops and flies. Screenshots of the taped doll, the glued doll and the
# soda in flight.
include(${SRC}/support/common.cmake)

run_headless_script("the tape" "2.0 raise-flag Idle
3.0 select-item AdhesiveTape
3.2 touch-down 1 430 200
3.3 touch-move 1 500 205
3.4 touch-move 1 600 210
3.5 touch-move 1 700 215
3.55 dump-state ${WORK}/pulling.json
3.6 touch-up 1 700 215
3.8 touch-down 2 450 120
3.9 touch-move 2 700 110
4.0 touch-up 2 700 110
4.2 touch-down 3 100 500
4.3 touch-move 3 300 520
4.4 touch-up 3 300 520
4.5 dump-state ${WORK}/three.json
4.6 touch-down 4 450 80
4.7 touch-move 4 700 80
4.8 touch-up 4 700 80
5.5 screenshot ${WORK}/taped.png
5.5 dump-state ${WORK}/taped.json
5.6 quit
")
expect_screens(taped)
read(pulling j)
string(JSON pulled GET ${j} sticky stripsPulled)
string(JSON laid LENGTH ${j} sticky strips)
expect("a strip follows the finger before it is laid: pulled ${pulled}, laid ${laid}" pulled EQUAL 1 AND laid EQUAL 0)
read(three j)
string(JSON n LENGTH ${j} sticky strips)
string(JSON joints GET ${j} sticky strips 0 joints)
string(JSON z0 GET ${j} sticky strips 0 z)
string(JSON behind GET ${j} sticky strips 2 joints)
string(JSON z2 GET ${j} sticky strips 2 z)
expect("three strips: the first welds the doll in front of it, the one over nothing lies behind: ${n} strips, joints ${joints} z ${z0}, then ${behind} z ${z2}"
       n EQUAL 3 AND joints GREATER 0 AND z0 EQUAL 510 AND behind EQUAL 0 AND z2 EQUAL 300)
read(taped j)
string(JSON n LENGTH ${j} sticky strips)
string(JSON last GET ${j} sticky strips 2 joints)
string(JSON first GET ${j} sticky strips 0 rotation)
expect("a fourth strip pops the oldest and welds the legs: ${n} strips, the last with ${last} joints, the first left turned ${first}"
       n EQUAL 3 AND last GREATER 0 AND first GREATER 0)

file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the glue and the soda" "2.0 raise-flag Idle
3.0 select-item SuperGlue
3.2 touch-down 1 200 300
3.9 touch-up 1 200 300
4.2 dump-state ${WORK}/blob.json
4.5 touch-down 2 570 170
4.8 touch-move 2 400 250
5.1 touch-move 2 250 300
5.4 touch-move 2 200 300
5.8 dump-state ${WORK}/caught.json
6.0 touch-up 2 200 300
6.5 screenshot ${WORK}/glued.png
7.0 select-item SodaWater
7.2 touch-down 3 150 500
7.4 touch-move 3 300 500
7.45 touch-move 3 600 520
7.5 touch-move 3 900 540
7.55 touch-move 3 1100 550
7.57 touch-up 3 1100 550
7.65 dump-state ${WORK}/thrown.json
8.3 screenshot ${WORK}/soda.png
8.3 dump-state ${WORK}/flying.json
8.4 quit
")
expect_screens(glued soda)
read(blob j)
string(JSON hard GET ${j} sticky blobs 0 hard)
string(JSON used GET ${j} sticky blobs 0 used)
expect("set down, the blob hardens and holds nothing yet: hard ${hard}, used ${used}" hard AND NOT used)
read(caught j)
string(JSON used GET ${j} sticky blobs 0 used)
expect("dragged against it, the doll is caught: used ${used}" used)
read(thrown j)
string(JSON flying GET ${j} sticky sodas 0 flying)
expect("thrown, the bottle has not popped before it hits: flying ${flying}" NOT flying)
read(flying j)
string(JSON flying GET ${j} sticky sodas 0 flying)
string(JSON energy GET ${j} sticky sodas 0 energy)
string(JSON thrust GET ${j} sticky sodas 0 thrust)
expect("at the wall it pops and flies at full thrust: flying ${flying}, energy ${energy}, thrust ${thrust}"
       flying AND energy LESS 1 AND energy GREATER 0.9 AND thrust EQUAL 1)

# The water bottle: set down it rests with its water below a level surface; dragged and tipped,
# the pendulum keeps the surface within its band.
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the water bottle" "2.0 raise-flag Idle
3.0 select-item 5GalBottle
3.2 touch-down 1 250 300
3.3 touch-up 1 250 300
6.0 dump-state ${WORK}/rest.json
6.2 touch-down 2 250 330
6.5 touch-move 2 330 380
6.8 touch-move 2 420 420
7.4 screenshot ${WORK}/tipped.png
7.4 dump-state ${WORK}/tipped.json
7.5 quit
")
expect_screens(tipped)
read(rest j)
string(JSON band GET ${j} sticky bottles 0 surfaceBand)
string(JSON pendulum GET ${j} sticky bottles 0 pendulumAngle)
expect("at rest the pendulum hangs straight down and the surface lies in its band: band ${band}, pendulum ${pendulum}"
       band LESS 0.55 AND pendulum GREATER -0.05 AND pendulum LESS 0.05)
read(tipped j)
string(JSON n LENGTH ${j} sticky bottles 0 surface)
expect("dragged, the bottle keeps its eleven surface points: ${n}" n EQUAL 11)
