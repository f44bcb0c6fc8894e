# The cold weapons from end to end on the real catalogue: darts swiped at the doll stick in
# its head and trunk and in the ground; fingers pull them out and they fly off as sprites,
# then go; two crossbows drawn together shoot a volley with one shot sound; a drawn bow
# bends and shoots. Screenshots: darts in the doll, two drawn crossbows, a drawn bow.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)
# A body's position in the dump (metres) as surface points (30 a metre on this device).
function(surface json index out_x out_y)
  string(JSON x GET "${json}" objects ${index} position 0)
  string(JSON y GET "${json}" objects ${index} position 1)
  string(REGEX REPLACE "\\..*$" "" x "${x}")
  string(REGEX REPLACE "\\..*$" "" y "${y}")
  math(EXPR px "${x} * 30 + 15")
  math(EXPR py "${y} * 30 + 15")
  set(${out_x} ${px} PARENT_SCOPE)
  set(${out_y} ${py} PARENT_SCOPE)
endfunction()

set(swipes "3.0 select-item Dart
3.2 touch-down 1 340 268
3.22 touch-move 1 370 268
3.24 touch-move 1 400 268
3.26 touch-up 1 400 268
3.5 touch-down 2 330 170
3.52 touch-move 2 360 170
3.54 touch-move 2 390 170
3.56 touch-up 2 390 170
3.8 touch-down 3 150 300
3.82 touch-move 3 150 270
3.84 touch-move 3 150 240
3.86 touch-up 3 150 240
4.4 dump-state ${WORK}/darts.json
4.4 screenshot ${WORK}/darts_in_doll.png
")
# ---- darts stick in the doll and the ground ---------------------------------------------
run_script(darts "${swipes}4.5 quit\n")
read(darts jd)
string(JSON n LENGTH "${jd}" darts)
if(NOT n EQUAL 3)
  message(FATAL_ERROR "three darts should be on the field: ${n}")
endif()
set(ground -1)
set(head -1)
foreach(i 0 1 2)
  string(JSON stuck GET "${jd}" pierceObjects ${i} stuck)
  string(JSON where GET "${jd}" pierceObjects ${i} stuckIn)
  if(NOT stuck)
    message(FATAL_ERROR "dart ${i} should be stuck (in '${where}')")
  endif()
  if(where STREQUAL "ground")
    set(ground ${i})
  elseif(where STREQUAL "GrumboHead")
    set(head ${i})
  endif()
  list(APPEND places ${where})
endforeach()
list(FIND places GrumboBody trunk)
if(ground LESS 0 OR head LESS 0 OR trunk LESS 0)
  message(FATAL_ERROR "the darts should stick in the head, the trunk and the ground: ${places}")
endif()

# ---- fingers tear two of them out: they fly off as sprites, then go -----------------------
surface("${jd}" ${ground} gx gy)
surface("${jd}" ${head} hx hy)
run_script(tearout "${swipes}4.5 touch-down 7 ${gx} ${gy}
4.6 touch-move 7 ${gx} 400
4.6 touch-down 8 ${hx} ${hy}
4.7 touch-move 8 200 500
4.8 dump-state ${WORK}/torn.json
4.8 touch-up 7 ${gx} 400
4.8 touch-up 8 200 500
7.5 dump-state ${WORK}/gone.json
7.6 quit
")
read(torn jt)
read(gone jg)
set(flying 0)
foreach(i 0 1 2)
  string(JSON particle GET "${jt}" darts ${i} particle)
  string(JSON body GET "${jt}" darts ${i} body)
  if(particle AND NOT body)
    math(EXPR flying "${flying} + 1")
  endif()
  string(JSON particle GET "${jg}" darts ${i} particle)
  if(particle)
    message(FATAL_ERROR "dart ${i}'s flight should be over after 2 s")
  endif()
endforeach()
if(NOT flying EQUAL 2)
  message(FATAL_ERROR "the two torn-out darts should fly as sprites without bodies: ${flying}")
endif()

# ---- two crossbows, one volley, one sound; a drawn bow -----------------------------------
run_script(launchers "3.0 select-item Arbalet
3.1 touch-down 1 300 360
3.15 touch-down 2 300 160
3.2 touch-move 1 260 360
3.2 touch-move 2 260 160
3.25 touch-move 1 220 360
3.25 touch-move 2 220 160
3.3 touch-move 1 180 360
3.3 touch-move 2 180 160
3.35 screenshot ${WORK}/crossbows.png
3.35 dump-state ${WORK}/drawn.json
3.4 touch-up 1 180 360
3.45 touch-up 2 180 160
3.7 dump-state ${WORK}/volley.json
4.0 select-item Bow
4.2 touch-down 3 300 300
4.3 touch-move 3 260 300
4.4 touch-move 3 200 300
4.5 touch-move 3 150 290
4.6 screenshot ${WORK}/bow_drawn.png
4.6 dump-state ${WORK}/bow.json
4.7 touch-up 3 150 290
5.0 dump-state ${WORK}/bow_shot.json
5.1 quit
")
read(drawn j1)
read(volley j2)
read(bow j3)
read(bow_shot j4)
string(JSON n LENGTH "${j1}" launchers drawn)
string(JSON k GET "${j1}" launchers drawn 0 kOffSet)
if(NOT n EQUAL 2 OR NOT k MATCHES "^78")
  message(FATAL_ERROR "two crossbows should be drawn to the cap (78 on this screen): ${n}, ${k}")
endif()
string(JSON shot GET "${j2}" launchers arrowsShot)
string(JSON sounds GET "${j2}" launchers shotSounds)
string(JSON arrows LENGTH "${j2}" objects)
if(NOT shot EQUAL 2 OR NOT sounds EQUAL 1 OR NOT arrows EQUAL 2)
  message(FATAL_ERROR "the volley: two arrows with one shot sound; got ${shot} shots, ${sounds} sounds, ${arrows} objects")
endif()
string(JSON k GET "${j3}" launchers drawn 0 kOffSet)
string(JSON controller GET "${j3}" launchers controller)
if(NOT controller STREQUAL "HXBowController" OR NOT k MATCHES "^120")
  message(FATAL_ERROR "the bow should be drawn to its cap (120 on this screen): ${controller}, ${k}")
endif()
string(JSON shot GET "${j4}" launchers arrowsShot)
string(JSON sounds GET "${j4}" launchers shotSounds)
if(NOT shot EQUAL 1 OR NOT sounds EQUAL 1)
  message(FATAL_ERROR "the bow's release: one arrow, one sound; got ${shot}, ${sounds}")
endif()
expect_screens(darts_in_doll crossbows bow_drawn)
