# Burn marks lie on the doll's parts, as a player burns him with an item of each kind: electric,
# the hand taser held on his head, two balls of lightning let go above his head's shoulders
# (they strike its round outline at a slant) and the electric chair run to the knock-out; the
# droid's laser swept over him (laser; the droid, like the chair, is sent away before the
# frame is taken); and a volley of the firework gun (fire). The scythe's cut wounds, read from
# the dump's drawn places, lie on their parts too. In a frame taken after each, the scorches' singed red rim shows on
# the round parts that were burnt and nowhere beside them: none of it lies outside the parts'
# drawn outlines (the parts' places from the dump, the outlines' sizes from the doll's art).
# Screenshots: burn_electric.png, burn_balls.png, burn_chair.png, burn_laser.png, burn_fire.png, cuts.png.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)
include(${SRC}/support/pixels.cmake)
include(${SRC}/support/scythe.cmake)

# The singed rim of a scorch, over the doll's burlap or over the wall.
set(rim 199,87,58,22)
# The outline of each part round its centre, in pixels of the 4-inch screen (30 to a metre),
# from the doll's art (its units are two pixels): the head's circle of 22.4 units, a unit off
# the middle of its picture; the trunk's sack of 25; the mitten and foot circles of 11, drawn
# a unit and a half off the middle, and the thumb; each with a pixel for the smoothing.
set(outline_GrumboHead 47)
set(outline_GrumboBody 51)
foreach(limb GrumboLArm GrumboRArm GrumboLLeg GrumboRLeg)
  set(outline_${limb} 27)
endforeach()

# Counts the rim pixels in the frame <name>.png on the doll's parts and beside them, within
# 60 pixels round the doll, the parts' places read from <name>.json.
function(burn_marks name)
  read(${name} j)
  set(discs "")
  set(left 100000)
  set(right -100000)
  set(bottom 100000)
  set(top -100000)
  foreach(i RANGE 0 5)
    string(JSON part GET "${j}" character parts ${i} name)
    string(JSON mx GET "${j}" character parts ${i} position 0)
    string(JSON my GET "${j}" character parts ${i} position 1)
    screen_points(${mx} x)
    screen_points(${my} y)
    set(r ${outline_${part}})
    list(APPEND discs "${x},${y},${r}")
    math(EXPR l "${x} - ${r} - 60")
    math(EXPR rr "${x} + ${r} + 60")
    math(EXPR b "${y} - ${r} - 60")
    math(EXPR t "${y} + ${r} + 60")
    if(l LESS left)
      set(left ${l})
    endif()
    if(rr GREATER right)
      set(right ${rr})
    endif()
    if(b LESS bottom)
      set(bottom ${b})
    endif()
    if(t GREATER top)
      set(top ${t})
    endif()
  endforeach()
  math(EXPR w "${right} - ${left}")
  math(EXPR h "${top} - ${bottom}")
  probe_pixels(${WORK}/${name}.png ${left} ${bottom} ${w} ${h} ${rim} all)
  set(PROBE_OUTSIDE ${discs})
  probe_pixels(${WORK}/${name}.png ${left} ${bottom} ${w} ${h} ${rim} beside)
  math(EXPR on "${all_count} - ${beside_count}")
  set(${name}_on ${on} PARENT_SCOPE)
  set(${name}_beside ${beside_count} PARENT_SCOPE)
  message(STATUS "${name}: ${on} rim pixels on the parts, ${beside_count} beside them")
endfunction()

run_script(burn_electric "3.0 select-item HandTaser
3.5 touch-down 1 572 282
5.0 touch-up 1 572 282
8.0 screenshot ${WORK}/burn_electric.png
8.0 dump-state ${WORK}/burn_electric.json
8.1 quit
")
run_script(burn_balls "3.0 select-item Fireball
3.2 touch-down 1 505 350
3.22 touch-up 1 505 350
3.6 touch-down 2 635 350
3.62 touch-up 2 635 350
5.0 select-item Candy
10.0 screenshot ${WORK}/burn_balls.png
10.0 dump-state ${WORK}/burn_balls.json
10.1 quit
")
run_script(burn_chair "3.0 select-item ElectricChair
4.0 touch-down 1 943 157
4.1 touch-move 1 850 220
4.2 touch-move 1 700 280
4.3 touch-move 1 562 290
4.8 touch-up 1 562 290
6.2 touch-down 2 562 429
6.25 touch-up 2 562 429
7.6 touch-down 3 1008 389
7.65 touch-move 3 1008 340
7.7 touch-move 3 1008 290
7.75 touch-up 3 1008 290
11.6 select-item Candy
14.0 screenshot ${WORK}/burn_chair.png
14.0 dump-state ${WORK}/burn_chair.json
14.1 quit
")
run_script(burn_laser "3.0 select-item Droid
3.2 touch-down 1 250 300
3.3 touch-up 1 250 300
5.5 touch-down 2 250 300
5.6 touch-up 2 250 300
6.0 touch-down 3 250 250
6.1 touch-up 3 250 250
7.0 touch-down 4 250 350
7.1 touch-up 4 250 350
8.7 touch-down 5 250 350
8.8 touch-up 5 250 350
10.0 touch-down 6 900 150
10.5 touch-move 6 600 150
11.5 touch-up 6 600 150
11.6 select-item Candy
12.0 screenshot ${WORK}/burn_laser.png
12.0 dump-state ${WORK}/burn_laser.json
12.1 quit
")
run_script(burn_fire "2.0 select-item FireWorkGun
2.6 touch-down 1 150 300
2.7 touch-move 1 250 300
2.75 touch-move 1 350 310
2.8 touch-up 1 400 310
5.0 screenshot ${WORK}/burn_fire.png
5.0 dump-state ${WORK}/burn_fire.json
5.1 quit
")

# The scythe swept six times fast through the doll: each cut wound it leaves is drawn on its
# part, the slash (turned any way) wholly within the part's outline.
scythe_sweeps(sweeps 3000 6)
run_script(cuts "${sweeps}8.5 touch-up 1 250 200
8.6 dump-state ${WORK}/cuts.json
8.6 screenshot ${WORK}/cuts.png
8.7 quit
" --seed 3)
read(cuts j)
set(wounds 0)
set(wrong "")
foreach(i RANGE 0 5)
  string(JSON part GET "${j}" character parts ${i} name)
  string(JSON mx GET "${j}" character parts ${i} position 0)
  string(JSON my GET "${j}" character parts ${i} position 1)
  screen_points(${mx} cx)
  screen_points(${my} cy)
  string(JSON n LENGTH "${j}" marks parts ${part})
  if(n EQUAL 0)
    continue()
  endif()
  math(EXPR last "${n} - 1")
  foreach(m RANGE ${last})
    string(JSON kind GET "${j}" marks parts ${part} ${m} kind)
    if(NOT kind STREQUAL "cutWound")
      continue()
    endif()
    math(EXPR wounds "${wounds} + 1")
    string(JSON mx GET "${j}" marks parts ${part} ${m} drawnAt 0)
    string(JSON my GET "${j}" marks parts ${part} ${m} drawnAt 1)
    screen_points(${mx} ax)
    screen_points(${my} ay)
    string(JSON sw GET "${j}" marks parts ${part} ${m} size 0)
    string(JSON sh GET "${j}" marks parts ${part} ${m} size 1)
    foreach(v sw sh)
      string(REGEX REPLACE "\\..*" "" ${v} "${${v}}")
    endforeach()
    # Within the outline: the middle's distance and half the slash's length; a slash longer
    # than its part (a heavy one on a hand) lies across the part's middle.
    if(sw GREATER sh)
      math(EXPR reach "${outline_${part}} - ${sw} / 2")
    else()
      math(EXPR reach "${outline_${part}} - ${sh} / 2")
    endif()
    if(reach LESS 3)
      set(reach 3)
    endif()
    math(EXPR d2 "(${ax} - ${cx}) * (${ax} - ${cx}) + (${ay} - ${cy}) * (${ay} - ${cy})")
    math(EXPR r2 "${reach} * ${reach}")
    if(d2 GREATER r2)
      string(APPEND wrong "\n  a cut wound on ${part} drawn at ${ax},${ay}, its part at ${cx},${cy}")
    endif()
  endforeach()
endforeach()
if(wounds EQUAL 0 OR wrong)
  fail("the scythe's ${wounds} cut wounds should lie on the doll's parts:${wrong}")
endif()

# A scorch's rim is some 60 to 100 pixels; a frame shows one scorch at least.
set(wrong "")
foreach(kind electric balls chair laser fire)
  burn_marks(burn_${kind})
  if(burn_${kind}_beside GREATER 0 OR burn_${kind}_on LESS 30)
    string(APPEND wrong "\n  ${kind}: ${burn_${kind}_on} rim pixels on the parts, ${burn_${kind}_beside} beside them")
  endif()
endforeach()
if(wrong)
  fail("the burns should lie on the doll's parts:${wrong}")
endif()
