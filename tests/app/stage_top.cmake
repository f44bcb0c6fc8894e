# What the stage holds at its top edge is seen and can be taken, on the real catalogue:
# - bear traps thrown at the ceiling under the notepad's and the shelf's bars, and onto the
#   right wall behind the slot machine's button, show through the HUD over them: over each
#   trap, the shelf's wood and the button's red give way to what lies under them (counted
#   in a frame before the throws and one after the traps have snapped);
# - a disco ball hung above the doll is held by its chain's top just under the favourites
#   tab and swung away, while the shelf stays up (the tab takes the touches on itself only).
# Screenshots: traps_before.png, traps.png, disco.png.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)
include(${SRC}/support/pixels.cmake)

set(wood 224,178,122,12)   # the shelf's bar
set(cabinet 200,32,47,14)  # the slot machine button's cabinet

run_script(traps "3.0 select-item Trap
3.1 screenshot ${WORK}/traps_before.png
3.2 touch-down 1 400 300
3.3 touch-move 1 410 450
3.4 touch-up 1 420 600
3.6 touch-down 2 960 470
3.65 touch-move 2 1010 475
3.7 touch-up 2 1060 480
6.0 screenshot ${WORK}/traps.png
6.0 dump-state ${WORK}/traps.json
6.1 quit
")
read(traps j)
set(ceiling "")
set(wall "")
string(JSON n LENGTH "${j}" objects)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON class GET "${j}" objects ${i} class)
  if(NOT class STREQUAL "HXTrap")
    continue()
  endif()
  string(JSON mx GET "${j}" objects ${i} position 0)
  string(JSON my GET "${j}" objects ${i} position 1)
  screen_points(${mx} x)
  screen_points(${my} y)
  if(y GREATER 620)
    set(ceiling ${x})
  elseif(x GREATER 1100)
    set(wall ${y})
  endif()
endforeach()
expect("one trap should snap to the ceiling under the bars and one to the right wall at the button's height: ceiling at x ${ceiling}, wall at y ${wall}"
       ceiling GREATER 300 AND ceiling LESS 480 AND wall GREATER 470 AND wall LESS 510)
# Over the ceiling trap: the bar from 616 up; over the wall trap's jaws: the cabinet's right end.
math(EXPR left "${ceiling} - 30")
math(EXPR bottom "${wall} - 20")
foreach(shot traps_before traps)
  probe_pixels(${WORK}/${shot}.png ${left} 616 60 24 ${wood} shelf)
  probe_pixels(${WORK}/${shot}.png 1096 ${bottom} 20 40 ${cabinet} button)
  set(${shot}_shelf ${shelf_count})
  set(${shot}_button ${button_count})
endforeach()
math(EXPR shelf_left "${traps_before_shelf} / 2")
math(EXPR button_left "${traps_before_button} / 2")
expect("the shelf's bar over the ceiling trap should show it through: ${traps_shelf} wood pixels there, ${traps_before_shelf} before the throw"
       traps_before_shelf GREATER 300 AND traps_shelf LESS shelf_left)
expect("the slot machine's button over the wall trap should show it through: ${traps_button} red pixels there, ${traps_before_button} before the throw"
       traps_before_button GREATER 100 AND traps_button LESS button_left)

# The ball hangs from the top edge at the tap's x; the finger comes down 80 points below the
# top, under the tab and within reach of the chain's top, and drags it down and left.
run_script(disco "3.0 select-item DiscoBall
3.5 touch-down 1 570 500
3.6 touch-up 1 570 500
5.5 touch-down 2 570 560
6.0 touch-move 2 400 450
6.5 dump-state ${WORK}/disco.json
6.5 screenshot ${WORK}/disco.png
6.6 touch-up 2 400 450
6.7 quit
")
read(disco j)
string(JSON held GET "${j}" discoBall held)
string(JSON tx GET "${j}" discoBall top 0)
string(JSON ty GET "${j}" discoBall top 1)
screen_points(${tx} top_x)
screen_points(${ty} top_y)
string(JSON tab_y GET "${j}" menu favorites tab 1)
string(REGEX REPLACE "\\..*" "" tab_y "${tab_y}")
expect("the disco ball should be held by its top and follow the finger to 400,450, the shelf staying up: held ${held}, top at ${top_x},${top_y}, tab at y ${tab_y}"
       held AND top_x GREATER 370 AND top_x LESS 430 AND top_y GREATER 420 AND top_y LESS 480 AND tab_y GREATER 570)
