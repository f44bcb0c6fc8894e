# The mushrooms game as a player plays it on the 4-inch phone, signed out: chosen in the
# notepad's Games, the doll hangs by its head and bounces on the mushrooms; tilt lines steer it
# to the left edge (1 m) and to the right (31 m), where the floor costs it its legs, arms and
# trunk and the fourth miss ends the game on the star, which pays the score. Restart from the
# star, then pause and quit from the pause menu: the HUD comes back and the message switch is
# on again. A data folder left by a run killed mid-game (switch off, the kept value on) gets the
# switch back at the next start. Left untilted from its start, the doll falls onto the empty
# floor before the mushrooms drifting in from the sides can reach him: those falls only bounce
# him, whole, until he has landed on his first mushroom. Screenshots: play, the game over, the
# doll whole after his first falls.
include(${SRC}/support/common.cmake)

file(REMOVE_RECURSE ${WORK}/data)
set(game "2.0 raise-flag Idle
2.0 select-item MushroomsGame
2.5 tilt 0 0.6 0
4.0 dump-state ${WORK}/mush_left.json
4.0 screenshot ${WORK}/mush_play.png
4.1 tilt 0 -0.6 0
6.0 dump-state ${WORK}/mush_right.json
60.0 dump-state ${WORK}/mush_over.json
60.0 screenshot ${WORK}/mush_over.png
60.2 touch-down 4 290 115
60.3 touch-up 4 290 115
61.5 dump-state ${WORK}/mush_restart.json
62.0 touch-down 5 1076 60
62.1 touch-up 5 1076 60
63.0 dump-state ${WORK}/mush_paused.json
63.2 touch-down 6 718 111
63.3 touch-up 6 718 111
64.5 dump-state ${WORK}/mush_quit.json
")
run_headless_script("mushrooms" "${game}64.6 quit\n")
read(mush_left j)
expect_json(j HXMushroomsController miniGame controller)
expect_json(j true miniGame mushrooms started)
expect_json(j 8 miniGame mushrooms count)
expect_json(j true miniGame mushrooms keptMessageSwitch)
string(JSON x GET ${j} miniGame mushrooms target 0)
expect("a tilt to the left should hold the doll at 1 m: ${x}" x EQUAL 1)
read(mush_right j)
string(JSON x GET ${j} miniGame mushrooms target 0)
expect("a tilt to the right should hold the doll at 31 m: ${x}" x EQUAL 31)
read(mush_over j)
expect_json(j true miniGame gameOver)
string(JSON score GET ${j} miniGame mushrooms score)
expect_json(j ${score} playerState money)
read(mush_restart j)
expect_json(j false miniGame gameOver)
expect_json(j 0 miniGame mushrooms score)
expect_json(j 0 miniGame mushrooms misses)
expect_json(j ${score} playerState money)
read(mush_paused j)
expect_json(j true miniGame menuUp)
expect_json(j true miniGame directorPaused)
read(mush_quit j)
string(JSON kind TYPE ${j} miniGame)
expect("quitting should end the game: ${kind}" kind STREQUAL "NULL")
expect_json(j closed menu notepad state)
expect_json(j ${score} playerState money)

# ---- the first falls of a game, before any mushroom can be under him -----------------------
file(REMOVE_RECURSE ${WORK}/data)
set(lines "2.0 raise-flag Idle\n2.0 select-item MushroomsGame\n")
foreach(quarter RANGE 9 28)  # 2.25 s to 7 s
  math(EXPR hundredths "${quarter} * 25")
  string(REGEX REPLACE "([0-9][0-9])$" ".\\1" at "${hundredths}")
  string(APPEND lines "${at} dump-state ${WORK}/fall${quarter}.json\n")
endforeach()
string(APPEND lines "5.75 screenshot ${WORK}/mush_first_falls.png\n7.1 quit\n")
run_headless_script("mushrooms, the first falls" "${lines}")
expect_screens(mush_first_falls)
set(floor_falls 0)
set(direction 1)
foreach(quarter RANGE 9 28)
  read(fall${quarter} j)
  string(JSON landed ERROR_VARIABLE none GET "${j}" miniGame mushrooms landed)
  if(landed STREQUAL "ON")
    break()
  endif()
  string(JSON now GET "${j}" miniGame mushrooms direction)
  if(direction EQUAL -1 AND now EQUAL 1)
    math(EXPR floor_falls "${floor_falls} + 1")  # a fall that ended on the floor
  endif()
  set(direction ${now})
  expect_json(j 0 miniGame mushrooms misses)
  foreach(part 1 2 3 4)  # the legs and the arms: on him and drawn
    string(JSON name GET "${j}" character parts ${part} name)
    string(JSON attached GET "${j}" character parts ${part} attached)
    string(JSON shown GET "${j}" looks parts ${name} opacity)
    expect("${quarter} quarters of a second in, before his first mushroom, ${name} is on the doll and drawn: ${attached}, ${shown}"
           attached AND shown EQUAL 255)
  endforeach()
endforeach()
expect("the doll fell onto the floor before any mushroom came under him: ${floor_falls} falls" floor_falls GREATER 1)
