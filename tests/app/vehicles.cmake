# The ride-on vehicles, as a player does it with the game's own catalogue. The skateboard: a tap
# puts it on the stage and, riderless, it rolls to the middle when its countdown (three calls a
# frame) runs out. The bike: one touch makes it under the finger and drags it. The Mars rover: it
# comes at 70 % of the width; a finger on its laser head burns the doll and pays, on its gun head
# fires the gun, four taps on its pod from one place launch four rockets whose kicks roll it
# right, level, on its wheels; on its handle drags it; another item removes it.
# The screenshots show the board, the dragged bike, the beam cut at the doll and a rocket.
include(${SRC}/support/common.cmake)

run_headless_script("board and bike" "2.0 raise-flag Idle
4 select-item Scate
4.2 touch-down 1 400 300
4.3 touch-up 1 400 300
5.5 dump-state ${WORK}/board.json
5.5 screenshot ${WORK}/board.png
11.5 dump-state ${WORK}/pushed.json
11.6 select-item Bike
11.8 touch-down 2 300 200
12.2 touch-move 2 250 280
12.6 touch-move 2 200 240
12.8 screenshot ${WORK}/bike.png
12.8 dump-state ${WORK}/bike.json
12.9 touch-up 2 200 240
13.2 dump-state ${WORK}/bikeoff.json
13.3 quit
")
read(board j)
string(JSON time GET ${j} vehicles board actionTime)
string(JSON w1 GET ${j} vehicles board wheel1OnGround)
string(JSON w2 GET ${j} vehicles board wheel2OnGround)
expect("the board should stand on both wheels, its countdown three times a frame: ${time}, ${w1} ${w2}"
       w1 AND w2 AND time GREATER 16.0 AND time LESS 16.2)
read(pushed j)
string(JSON pushes GET ${j} vehicles board pushes)
string(JSON x GET ${j} vehicles board position 0)
expect("riderless, the board should have pushed itself towards the middle: ${pushes} pushes, x ${x}"
       pushes EQUAL 1 AND x GREATER 14)
read(bike j)
string(JSON dragged GET ${j} vehicles bike dragged)
string(JSON x GET ${j} vehicles bike position 0)
string(JSON n LENGTH ${j} vehicles)
expect("one touch makes the bike and drags it, and the board went with its item: dragged ${dragged}, x ${x}, ${n} vehicles"
       dragged AND x LESS 9 AND n EQUAL 1)
read(bikeoff j)
string(JSON dragged GET ${j} vehicles bike dragged)
expect("the lifted finger lets the bike go: ${dragged}" NOT dragged)

file(REMOVE_RECURSE ${WORK}/data)  # a first launch again, as the probe of these points was
run_headless_script("rover" "2.0 raise-flag Idle
4 select-item MarsRover
4.2 touch-down 1 300 400
4.3 touch-up 1 300 400
7 dump-state ${WORK}/idle.json
7.1 touch-down 2 595 222
7.4 touch-move 2 560 215
8 touch-move 2 540 210
8.2 screenshot ${WORK}/beam.png
8.2 dump-state ${WORK}/beam.json
8.3 touch-up 2 540 210
8.5 dump-state ${WORK}/beamoff.json
8.6 touch-down 3 716 273
9 touch-move 3 620 330
10 dump-state ${WORK}/gun.json
10.1 touch-up 3 620 330
10.3 dump-state ${WORK}/gunoff.json
10.4 touch-down 4 867 218
10.45 touch-up 4 867 218
10.5 screenshot ${WORK}/rocket.png
10.6 touch-down 5 867 218
10.65 touch-up 5 867 218
10.8 touch-down 6 867 218
10.85 touch-up 6 867 218
11 touch-down 7 867 218
11.05 touch-up 7 867 218
11.1 dump-state ${WORK}/salvo.json
13.5 dump-state ${WORK}/settled.json
13.6 touch-down 8 889 176
14 touch-move 8 700 250
14.2 dump-state ${WORK}/drag.json
14.3 touch-up 8 650 250
14.4 select-item Candy
14.6 dump-state ${WORK}/gone.json
14.7 quit
")
read(idle j)
string(JSON x GET ${j} vehicles rover position 0)
string(JSON state GET ${j} vehicles rover curState)
expect("the rover stands idle right of the middle: x ${x}, state ${state}" x GREATER 25 AND state EQUAL 0)
read(beam j)
string(JSON state GET ${j} vehicles rover curState)
string(JSON on GET ${j} vehicles rover laserOn)
string(JSON hits GET ${j} vehicles rover laserHits)
string(JSON length GET ${j} vehicles rover beamLength)
expect("a finger on the laser head fires the beam into the doll beside it: state ${state}, on ${on}, hits ${hits}, length ${length}"
       state EQUAL 2 AND on AND hits GREATER 30 AND length GREATER 20)
read(beamoff j)
string(JSON on GET ${j} vehicles rover laserOn)
string(JSON state GET ${j} vehicles rover curState)
expect("the lifted finger stops the beam: on ${on}, state ${state}" NOT on AND state EQUAL 0)
read(gun j)
string(JSON state GET ${j} vehicles rover curState)
string(JSON gun GET ${j} vehicles rover gun)
string(JSON recoils GET ${j} vehicles rover recoils)
expect("a finger on the gun head fires the gun, which kicks back: state ${state}, gun ${gun}, recoils ${recoils}"
       state EQUAL 1 AND gun AND recoils GREATER 0)
read(gunoff j)
string(JSON gun GET ${j} vehicles rover gun)
expect("the lifted finger takes the gun away: ${gun}" NOT gun)
read(salvo j)
string(JSON launched GET ${j} vehicles rover rocketsLaunched)
string(JSON count GET ${j} vehicles rover rocketCount)
string(JSON x0 GET ${j} vehicles rover position 0)
expect("four taps on the pod from one place launch four rockets: ${launched} launched, salvo ${count}"
       launched EQUAL 4 AND count EQUAL 4)
read(settled j)
string(JSON x GET ${j} vehicles rover position 0)
string(JSON angle GET ${j} vehicles rover angle)
expect("the kicks pushed the rover right, where it stands level: x ${x} from ${x0}, angle ${angle}"
       x GREATER x0 AND x LESS 33 AND angle GREATER -0.05 AND angle LESS 0.05)
read(drag j)
string(JSON state GET ${j} vehicles rover curState)
string(JSON dragged GET ${j} vehicles rover dragged)
expect("a finger at the handle drags the rover: state ${state}, dragged ${dragged}" state EQUAL 3 AND dragged)
read(gone j)
string(JSON n LENGTH ${j} vehicles)
expect("another item removes the rover: ${n} vehicles left" n EQUAL 0)
expect_screens(board bike beam rocket)
