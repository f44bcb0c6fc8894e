# The bat swarm on the game's own catalogue: a touch starts it; slow bats grow out of the depth
# for 4 s, then a dense stream of fast bats bites the doll until it is knocked out, and the stream
# stops eight seconds later. Screenshot of the bats in perspective. While the attack shakes the
# stage from side to side, the wall and the floor go on past both edges of the screen: three
# frames in a row, each side far enough through the swing, show no black strip at either edge.
include(${SRC}/support/halloween_start.cmake)
include(${SRC}/support/pixels.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item Bats
2.2 touch-down 1 380 300
2.3 touch-up 1 380 300
4.0 dump-state ${WORK}/slow.json
6.8 screenshot ${WORK}/stream.png
6.82 screenshot ${WORK}/shake_1.png
6.84 screenshot ${WORK}/shake_2.png
6.8 dump-state ${WORK}/stream.json
14.0 dump-state ${WORK}/knocked.json
14.1 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("bats run")
read(slow j)
expect_json(j "humming" bats phase)
expect_json(j "0" bats fast)
string(JSON n GET ${j} bats bats)
expect("slow bats in the air: ${n}" n GREATER 5)
read(stream j)
expect_json(j "attacking" bats phase)
string(JSON n GET ${j} bats fast)
expect("a stream of fast bats: ${n}" n GREATER 10)
read(knocked j)
expect_json(j "true" bats stopScheduled)
string(JSON money GET ${j} playerState money)
expect("the bites paid: ${money} bucks" money GREATER 1000)
expect_screens(stream shake_1 shake_2)
# The shake swings the stage by up to half a metre (15 pixels here) at 10 Hz: in three frames
# in a row it is well out to one side at least once. The edge strips are 8 pixels wide, between
# the HUD's corners; the empty screen beyond the stage is pure black.
foreach(shot stream shake_1 shake_2)
  foreach(x 0 1128)
    probe_pixels(${WORK}/${shot}.png ${x} 100 8 440 "0,0,0,8" black)
    expect("${shot}.png: ${black_count} of ${black_pixels} pixels black at the edge from x ${x}"
           black_count LESS 40)
  endforeach()
endforeach()
