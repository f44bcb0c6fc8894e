# The Halloween items on the game's own catalogue: the jack-o-lantern dropped by the doll
# burns and, five seconds on, explodes (it is gone from the field); the deadly skull leaps
# at the doll, clings to it and bites, its eye's flame in its socket on the top jaw all the
# while, jaw open or shut, skull upright or turned. Screenshots of the burning pumpkin and the bite.
include(${SRC}/support/halloween_start.cmake)
set(eye_dumps "")
foreach(t RANGE 44 76 2)  # tenths of a second: the leap, the clinging and the bites
  string(REGEX REPLACE "([0-9])$" ".\\1" at "${t}")
  string(APPEND eye_dumps "${at} dump-state ${WORK}/eye${t}.json\n")
endforeach()
file(WRITE ${WORK}/run.txt "${eye_dumps}2.0 raise-flag Idle
2.0 select-item JackOLantern
2.2 touch-down 1 380 300
2.3 touch-up 1 380 300
3.5 screenshot ${WORK}/lantern.png
3.5 dump-state ${WORK}/lantern.json
4.0 select-item DeadlySkull
4.2 touch-down 2 800 300
4.3 touch-up 2 800 300
7.8 screenshot ${WORK}/skull.png
7.8 dump-state ${WORK}/skull.json
8.0 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("halloween run")
read(lantern j)
expect_json(j "HXJackOLantern" objects 0 class)
read(skull j)
expect_json(j "HXDeadlySkull" objects 0 class)
expect_json(j "true" biters 0 clung)
string(JSON bites GET ${j} biters 0 bites)
expect("the skull bites: ${bites}" bites GREATER 0)
string(JSON n LENGTH ${j} objects)
expect("the pumpkin has exploded and gone: ${n} objects" n EQUAL 1)
# The flames rise a little from where they burn: their middle stays within the socket's size
# (7 by 6 points of the scale-1 skull) and a few points more of the eye's place on the top jaw.
set(farthest 0)
foreach(t RANGE 44 76 2)
  read(eye${t} j)
  string(JSON off GET "${j}" biters 0 eye flameFromSocket)
  if(off GREATER farthest)
    set(farthest ${off})
  endif()
endforeach()
expect("the skull's eye burns in its socket while it leaps and bites: its flames up to ${farthest} points away"
       farthest LESS 16)
expect_screens(lantern skull)
