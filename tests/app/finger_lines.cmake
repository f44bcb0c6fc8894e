# The lines held by a finger on the real catalogue. The black mamba: a finger left of the doll
# conjures a snake whose head flies at the doll and bites (one bite, "SnakeJoint"), hurting
# it; lifting the finger removes the snake 0.1 s later. The fishing rod: a finger above the
# doll swings the hook onto a part ("FishingRodJoint"), hauls the doll up and, let go at the
# top edge, the line is planted and the doll hangs from it. The harpoon: two fingers fire two
# spears with the throw sound, a spear sinks into the doll ("HarpoonJoint") and holds it, and
# lifting both lets it go. The taser: a dart sticks ("TaserJoint") and shocks the doll while
# the finger stays down. Screenshots: the biting snake, the hanging doll, the harpoons, the
# taser's wires. A second run: a mamba flung from above bites the doll's head and holds on,
# shaking him, and his head stays on his neck all the while.
include(${SRC}/support/common.cmake)

file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.5 select-item FishingRod
3.3 touch-down 2 560 250
3.7 touch-move 2 560 350
4.1 touch-move 2 560 200
4.5 touch-move 2 560 550
4.9 touch-move 2 560 610
5.3 touch-move 2 560 632
5.5 dump-state ${WORK}/r1.json
5.7 touch-up 2 560 632
6.8 dump-state ${WORK}/r2.json
6.85 screenshot ${WORK}/r2.png
7.5 select-item BlackMamba
8.5 touch-down 1 500 300
9.0 dump-state ${WORK}/s1.json
9.05 screenshot ${WORK}/s1.png
10.0 touch-up 1 500 300
10.5 dump-state ${WORK}/s2.json
11.0 select-item Harpoon
12.0 touch-down 3 250 300
12.05 touch-down 4 900 380
12.7 dump-state ${WORK}/h1.json
12.75 screenshot ${WORK}/h1.png
13.2 touch-up 3 250 300
13.2 touch-up 4 900 380
13.6 dump-state ${WORK}/h2.json
14.0 select-item Taser
15.0 touch-down 5 300 250
15.5 dump-state ${WORK}/z1.json
15.55 screenshot ${WORK}/z1.png
16.0 touch-up 5 300 250
16.5 dump-state ${WORK}/z2.json
16.6 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("finger lines run")
expect_screens(s1 r2 h1 z1)

macro(line json var)
  string(JSON ${var} GET ${${json}} lines ${ARGN})
endmacro()

read(s1 s1)
expect_json(s1 BlackMamba lines controller)
line(s1 n objects)
string(JSON n LENGTH "${n}")
expect("one snake while the finger is down, got ${n}" n EQUAL 1)
expect_json(s1 HXSnake lines objects 0 class)
expect_json(s1 1 lines objects 0 bites)
expect_json(s1 true lines objects 0 weld)
expect_json(s1 SnakeJoint lines objects 0 label)
line(s1 dealt objects 0 damageDealt)
expect("the bite hurts the doll at 150 a second, dealt ${dealt}" dealt GREATER 10)
read(s2 s2)
line(s2 n objects)
string(JSON n LENGTH "${n}")
expect("the lifted finger's snake is gone, ${n} left" n EQUAL 0)
expect_json(s2 0 lines held)

read(r1 r1)
expect_json(r1 FishingRod lines controller)
expect_json(r1 true lines objects 0 weld)
expect_json(r1 FishingRodJoint lines objects 0 label)
expect_json(r1 false lines objects 0 planted)
expect_json(r1 true lines heldByUser)
read(r2 r2)
expect_json(r2 true lines objects 0 planted)
expect_json(r2 true lines objects 0 weld)
line(r2 fingers fingers)
string(JSON n LENGTH "${fingers}")
expect("the planted line has no finger, got ${n}" n EQUAL 0)

read(h1 h1)
expect_json(h1 Harpoon lines controller)
expect_json(h1 2 lines harpoons)
line(h1 pierced pierced)
expect("a spear sinks into the doll, pierced ${pierced}" pierced GREATER 0)
expect_json(h1 true lines heldByUser)
set(holding -1)
foreach(i 0 1)  # the spear that sank in holds the doll by its weld
  line(h1 weld objects ${i} weld)
  line(h1 label objects ${i} label)
  if(weld AND label STREQUAL "HarpoonJoint")
    set(holding ${i})
  endif()
endforeach()
expect("a spear holds the doll by its weld (HarpoonJoint): spear ${holding}" holding GREATER -1)
read(h2 h2)
expect_json(h2 0 lines harpoons)
expect_json(h2 0 lines pierced)
expect_json(h2 false lines heldByUser)

read(z1 z1)
expect_json(z1 Taser lines controller)
expect_json(z1 1 lines clinging)
expect_json(z1 true lines objects 0 shocking)
expect_json(z1 TaserJoint lines objects 0 label)
expect_json(z1 2 lines objects 0 wires)
expect_json(z1 true lines heldByUser)
read(z2 z2)
expect_json(z2 0 lines clinging)
expect_json(z2 false lines heldByUser)

# ---- the mamba holding the head: the head stays within its joint's reach ---------------------
set(lines "2.0 raise-flag Idle\n2.0 select-item BlackMamba\n2.5 dump-state ${WORK}/neck_rest.json\n")
string(APPEND lines "2.5 touch-down 1 520 500\n")
foreach(tenths RANGE 26 55)
  string(REGEX REPLACE "([0-9])$" ".\\1" at "${tenths}")
  string(APPEND lines "${at} dump-state ${WORK}/neck${tenths}.json\n")
endforeach()
string(APPEND lines "3.5 screenshot ${WORK}/neck_bitten.png\n5.6 touch-up 1 520 500\n5.7 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
file(WRITE ${WORK}/run.txt "${lines}")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("mamba on the head run")
expect_screens(neck_bitten)
# How far apart the centres of the head and the trunk are, in whole hundredths of a metre.
function(neck_length json out)
  foreach(i 0 5)  # the head, the trunk
    foreach(c 0 1)
      string(JSON v GET "${${json}}" character parts ${i} position ${c})
      string(REGEX MATCH "^(-?)([0-9]+)\\.?([0-9]?[0-9]?)" m "${v}")
      set(frac "${CMAKE_MATCH_3}00")
      string(SUBSTRING "${frac}" 0 2 frac)
      math(EXPR p${i}${c} "${CMAKE_MATCH_1}(${CMAKE_MATCH_2} * 100 + 1${frac} - 100)")
    endforeach()
  endforeach()
  math(EXPR squared "(${p00} - ${p50}) * (${p00} - ${p50}) + (${p01} - ${p51}) * (${p01} - ${p51})")
  set(d 0)
  set(dd 0)
  while(dd LESS squared)
    math(EXPR d "${d} + 1")
    math(EXPR dd "${d} * ${d}")
  endwhile()
  set(${out} ${d} PARENT_SCOPE)
endfunction()
read(neck_rest j)
expect_json(j GrumboHead character parts 0 name)
expect_json(j GrumboBody character parts 5 name)
neck_length(j rest)
math(EXPR low "${rest} - 100")
math(EXPR high "${rest} + 100")
set(bitten 0)
set(offs 0)
set(off "")
foreach(tenths RANGE 26 55)
  read(neck${tenths} j)
  string(JSON part GET "${j}" lines objects 0 part)
  if(part STREQUAL "GrumboHead")
    math(EXPR bitten "${bitten} + 1")
    neck_length(j d)
    if(d LESS low OR d GREATER high)
      string(APPEND off " ${d} at ${tenths}")
      math(EXPR offs "${offs} + 1")
    endif()
  endif()
endforeach()
expect("the mamba holds the doll by the head: bitten at ${bitten} looks" bitten GREATER 15)
expect("bitten and shaken, the doll's head stays within a metre of its rest on his neck (${rest} hundredths of a metre from his trunk's centre); off by more:${off}"
       offs EQUAL 0)
