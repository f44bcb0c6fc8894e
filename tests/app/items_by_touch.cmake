# Items played by touches on the real catalogue, each for what a player sees of it. The bouncing
# mine thrown onto the floor digs in to the floor's face with its top above the bricks, and the
# doll dropped onto it makes it leap out and blow up in the air. The piranha's throw shows its
# preview on the screen while the finger aims. Claws swiped straight through the doll cut him at
# every speed from 1500 to 3500 points a second (slower swipes never outgrow the strokes' 1250
# points a second of shrinking), on a 4-inch and a retina phone.
include(${SRC}/support/common.cmake)
include(${SRC}/support/pixels.cmake)  # screen_points

# ---- the bouncing mine ------------------------------------------------------------------------
run_headless_script("the bouncing mine" "2.0 raise-flag Idle
3.0 select-item BouncingMine
3.1 touch-down 1 300 300
3.2 touch-move 1 300 280
3.3 touch-up 1 300 280
5.0 dump-state ${WORK}/mine_dug.json
5.0 screenshot ${WORK}/mine_dug.png
5.1 touch-down 2 566 159
5.3 touch-move 2 450 300
5.5 touch-move 2 300 330
5.9 touch-move 2 300 330
6.0 touch-up 2 300 330
7.5 dump-state ${WORK}/mine_blown.json
7.6 quit
")
expect_screens(mine_dug)
read(mine_dug j)
string(JSON floor GET ${j} physics groundHeight)
string(JSON state GET ${j} explosives mines 0 state)
string(JSON type GET ${j} explosives mines 0 bodyType)
string(JSON y GET ${j} explosives mines 0 position 1)
# Its centre on the floor's face (within a frame of its digging), so its upper half shows.
expect("the mine should dig in to the floor's face at ${floor} m, its top above it: state ${state}, type ${type}, centre at ${y} m"
       state EQUAL 1 AND type EQUAL 0 AND y GREATER 1.4 AND y LESS 2.2)
read(mine_blown j)
string(JSON booms GET ${j} explosions count)
expect("the doll dropped onto the mine should set it off: ${booms} explosions" booms EQUAL 1)
string(JSON by GET ${j} explosions explosions 0 centre 1)
expect("the mine should leap out and blow up in the air: the blast at ${by} m" by GREATER 4)

# ---- the piranha's aim ------------------------------------------------------------------------
# A finger drawn from (300, 400) to (200, 360): the preview's dots start at the finger and run on
# across the screen. A fresh start.
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the piranha's aim" "2.0 raise-flag Idle
3.0 select-item Piranha
3.1 touch-down 1 300 400
3.2 touch-move 1 250 380
3.3 touch-move 1 200 360
3.4 dump-state ${WORK}/aim.json
3.5 touch-up 1 200 360
3.6 quit
")
read(aim j)
string(JSON dots LENGTH ${j} throwPreviews 0 dots)
set(on_screen 0)
math(EXPR last "${dots} - 1")
foreach(i RANGE ${last})
  string(JSON x GET ${j} throwPreviews 0 dots ${i} 0)
  string(JSON y GET ${j} throwPreviews 0 dots ${i} 1)
  if(x GREATER_EQUAL 0 AND x LESS 1136 AND y GREATER_EQUAL 0 AND y LESS 640)
    math(EXPR on_screen "${on_screen} + 1")
  endif()
endforeach()
string(JSON x0 GET ${j} throwPreviews 0 dots 0 0)
string(JSON y0 GET ${j} throwPreviews 0 dots 0 1)
expect("the piranha's preview should start at the finger (200, 360) and show on the screen: the first dot at (${x0}, ${y0}), ${on_screen} of ${dots} dots on it"
       on_screen GREATER 2 AND x0 GREATER 150 AND x0 LESS 250 AND y0 GREATER 310 AND y0 LESS 410)

# ---- claws ----------------------------------------------------------------------------------
# A swipe along the doll's trunk from the left edge to the right one, on devices of content scale 2
# (30 surface units a metre, two a point). <device> <points a second>
set(swipes "phone-4inch 1500" "phone-4inch 2500" "phone-4inch 3500" "phone-retina 1500" "phone-retina 2000"
           "phone-retina 3500")
foreach(row IN LISTS swipes)
  separate_arguments(row)
  list(GET row 0 device)
  list(GET row 1 speed)
  if(NOT EXISTS ${WORK}/doll_${device}.json)
    file(REMOVE_RECURSE ${WORK}/data)
    run_grumbo(--headless --skip-logo --device ${device} --frames 200 --dump-state ${WORK}/doll_${device}.json)
    expect_ok("the doll on the ${device}")
  endif()
  read(doll_${device} j)
  string(JSON width GET ${j} device surface 0)
  string(REGEX REPLACE "\\..*" "" width "${width}")
  string(JSON trunk GET ${j} character parts 5 position 1)
  screen_points(${trunk} y)
  math(EXPR step "${speed} * 2 / 60")
  math(EXPR end "${width} - 20")
  # A move every sixtieth of a second from 3.2 s, the times to a ten-thousandth: now and then
  # two moves fall between two frames, as a finger's do.
  set(x 20)
  set(k 0)
  set(lines "2.0 raise-flag Idle\n3.0 select-item Claws\n3.2 touch-down 1 ${x} ${y}\n")
  while(x LESS end)
    math(EXPR x "${x} + ${step}")
    math(EXPR k "${k} + 1")
    math(EXPR t "32000 + (${k} * 1000 + 3) / 6")
    math(EXPR sec "${t} / 10000")
    math(EXPR frac "${t} % 10000 + 10000")
    string(SUBSTRING "${frac}" 1 4 frac)
    string(APPEND lines "${sec}.${frac} touch-move 1 ${x} ${y}\n")
  endwhile()
  string(APPEND lines "${sec}.${frac} dump-state ${WORK}/claws.json\n${sec}.${frac} touch-up 1 ${x} ${y}\n${sec}.${frac} quit\n")
  file(REMOVE_RECURSE ${WORK}/data)
  file(WRITE ${WORK}/run.txt "${lines}")
  run_grumbo(--headless --skip-logo --device ${device} --script ${WORK}/run.txt)
  expect_ok("claws at ${speed} points a second on the ${device}")
  read(claws j)
  string(JSON hits GET ${j} claws 0 hits)
  string(JSON health GET ${j} character health)
  expect("a swipe at ${speed} points a second through the doll on the ${device} should cut him: ${hits} hits, health ${health}"
         hits GREATER 0 AND health LESS 2100)
endforeach()
