# The jelly, as a player does it: a tap puts it on the stage, the doll flung against it touches
# its core (a capture is asked for), and choosing TNT keeps it. Screenshot of the doll at the jelly.
include(${SRC}/support/common.cmake)

run_headless_script("the jelly" "2.0 raise-flag Idle
3.0 select-item Jelly
3.2 touch-down 1 420 250
3.3 touch-up 1 420 250
3.9 dump-state ${WORK}/placed.json
4.0 touch-down 2 700 170
4.1 touch-move 2 690 180
4.15 touch-move 2 600 210
4.2 touch-move 2 450 250
4.22 touch-up 2 450 250
5.0 dump-state ${WORK}/pushing.json
6.4 screenshot ${WORK}/jellied.png
6.4 dump-state ${WORK}/captured.json
6.5 select-item TNT
6.6 touch-down 3 330 250
6.7 touch-move 3 330 260
6.8 touch-up 3 330 260
8.0 dump-state ${WORK}/armed.json
8.1 quit
")
expect_screens(jellied)
read(placed j)
string(JSON state GET ${j} sticky jelly state)
string(JSON x GET ${j} sticky jelly center 0)
expect("a tap puts the jelly on the stage, free of the doll: state ${state}, centre x ${x}" state GREATER_EQUAL 0 AND x GREATER 5)
read(pushing j)
string(JSON need GET ${j} sticky jelly needCapture)
expect("the doll flung against it touches the core, which asks for a capture: ${need}" need)
read(armed j)
string(JSON state GET ${j} sticky jelly state)
expect("choosing TNT keeps the jelly on the stage: state ${state}" state GREATER_EQUAL 0)
