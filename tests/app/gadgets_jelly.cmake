# The jelly, as a player does it: a tap on the doll would take him, so the tap goes just under
# his trunk, between his legs; the jelly is set down over him (its centre kept 6 m up, by his
# trunk), feels his trunk and traps him whole; choosing TNT keeps the jelly and the doll in it.
# Then the doll pushed into a jelly beside him is trapped too, and the jelly dragged carries him.
# Screenshots of the doll trapped in the jelly and carried in it.
include(${SRC}/support/common.cmake)
include(${SRC}/support/pixels.cmake)  # screen_points

run_headless_script("the jelly" "2.0 raise-flag Idle
3.0 select-item Jelly
3.2 touch-down 1 565 99
3.3 touch-up 1 565 99
3.35 dump-state ${WORK}/placed.json
4.5 screenshot ${WORK}/jellied.png
4.5 dump-state ${WORK}/captured.json
4.6 select-item TNT
4.8 touch-down 2 330 250
4.9 touch-move 2 330 260
5.0 touch-up 2 330 260
6.5 dump-state ${WORK}/armed.json
6.6 quit
")
expect_screens(jellied)
read(placed j)
string(JSON x GET ${j} sticky jelly center 0)
string(JSON taken GET ${j} character takenByUser)
expect("the tap under his trunk sets the jelly down over him, not taking him: centre x ${x}, taken ${taken}"
       x GREATER 18 AND x LESS 20 AND NOT taken)
read(captured j)
string(JSON state GET ${j} sticky jelly state)
string(JSON welds GET ${j} sticky jelly weldCount)
expect("he is trapped whole: state ${state}, ${welds} welds" state EQUAL 3 AND welds EQUAL 6)
read(armed j)
string(JSON state GET ${j} sticky jelly state)
string(JSON welds GET ${j} sticky jelly weldCount)
expect("choosing TNT keeps the jelly, with him in it: state ${state}, ${welds} welds" state EQUAL 3 AND welds EQUAL 6)

# Pushed into it: the jelly set down beside the doll, he is dragged into it at a player's speed
# (about 20 m/s) and let go there; he sinks in and is trapped whole. Then the jelly, taken by its
# side, is dragged up and across the room with him in it: he goes with it, at its middle.
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the doll pushed into the jelly" "2.0 raise-flag Idle
3.0 select-item Jelly
3.2 touch-down 1 250 250
3.3 touch-up 1 250 250
4.5 touch-down 2 566 159
4.6 touch-move 2 520 170
4.7 touch-move 2 460 190
4.8 touch-move 2 400 200
4.9 touch-move 2 340 210
5.0 touch-move 2 280 220
5.1 touch-move 2 254 220
5.6 touch-up 2 254 220
6.5 dump-state ${WORK}/pushed_in.json
6.6 touch-down 3 150 250
6.7 touch-move 3 200 280
6.8 touch-move 3 280 320
6.9 touch-move 3 360 350
7.0 touch-move 3 440 360
7.3 dump-state ${WORK}/carried.json
7.3 screenshot ${WORK}/carried.png
7.4 touch-up 3 440 360
8.5 dump-state ${WORK}/set_down.json
8.6 quit
")
read(pushed_in j)
string(JSON state GET ${j} sticky jelly state)
string(JSON welds GET ${j} sticky jelly weldCount)
expect("pushed into the jelly he should be trapped whole: state ${state}, ${welds} welds" state EQUAL 3 AND welds EQUAL 6)
# Within 2 m (60 points here) of the jelly's middle, and the jelly moved right past 12 m.
foreach(dump carried set_down)
  read(${dump} j)
  string(JSON state GET ${j} sticky jelly state)
  string(JSON cx GET ${j} sticky jelly center 0)
  string(JSON cy GET ${j} sticky jelly center 1)
  string(JSON tx GET ${j} character parts 5 position 0)
  string(JSON ty GET ${j} character parts 5 position 1)
  foreach(v cx cy tx ty)
    screen_points(${${v}} ${v}_points)
  endforeach()
  math(EXPR off_x "${tx_points} - ${cx_points}")
  math(EXPR off_y "${ty_points} - ${cy_points}")
  expect("${dump}: the dragged jelly should carry him at its middle: state ${state}, centre (${cx}, ${cy}), trunk (${tx}, ${ty})"
         state EQUAL 3 AND cx_points GREATER 360 AND off_x GREATER -60 AND off_x LESS 60 AND off_y GREATER -60 AND off_y LESS 60)
endforeach()
