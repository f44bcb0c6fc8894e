# The Christmas pack on the real catalogue: a thrown tree glimmers and its lights react to
# the hit on the doll; a touch lights the bada-boom, whose four rockets burst red and green
# in turn (the HUD's camera button stays under the bomb's base, in the middle of the floor); a held fire wheel flickers; taps switch the switched saw. Screenshots of the
# tree, the bursts and the fire wheel.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)
run_script(christmas "2.0 select-item XmasTree
2.2 touch-down 1 300 400
2.25 screenshot ${WORK}/tree_held.png
2.25 dump-state ${WORK}/tree_held.json
2.3 touch-move 1 420 380
2.4 touch-move 1 560 360
2.45 touch-up 1 600 350
3.0 screenshot ${WORK}/tree.png
3.0 dump-state ${WORK}/tree.json
3.2 select-item BadaBoom
3.4 touch-down 2 200 500
3.5 touch-up 2 200 500
3.6 dump-state ${WORK}/fuse.json
5.8 screenshot ${WORK}/bursts.png
6.0 dump-state ${WORK}/boom.json
6.1 select-item FireWheel
6.3 touch-down 3 850 200
6.8 screenshot ${WORK}/wheel.png
6.8 dump-state ${WORK}/wheel.json
6.9 touch-up 3 850 200
7.0 dump-state ${WORK}/wheel_let_go.json
7.1 select-item BuzzsawAuto
7.3 touch-down 4 850 300
7.35 touch-up 4 850 300
7.6 dump-state ${WORK}/switched_on.json
7.7 touch-down 5 850 300
7.75 touch-up 5 850 300
7.9 dump-state ${WORK}/switched_off.json
8.0 quit
" --seed 3)
read(tree_held held)
expect_json(held "HXXmasTree" lights 0 owner)
string(JSON lit GET "${held}" lights 0 lit)
string(JSON groups GET "${held}" lights 0 groups)
expect("a new tree hangs fifteen lit bulbs in four groups: ${lit} ${groups}" lit EQUAL 15 AND groups EQUAL 4)
read(tree thrown)
string(JSON shakes GET "${thrown}" lights 0 shakes)
string(JSON lit GET "${thrown}" lights 0 lit)
expect("the thrown tree hit and shook its bulbs, one went dark: ${shakes} ${lit}" shakes GREATER 0 AND lit LESS 15)
read(fuse fuse)
expect_json(fuse "fuse" badaBoom bombs 0 phase)
string(JSON c0 GET "${fuse}" badaBoom bombs 0 colors 0)
string(JSON c1 GET "${fuse}" badaBoom bombs 0 colors 1)
string(JSON c2 GET "${fuse}" badaBoom bombs 0 colors 2)
expect("the rockets alternate: ${c0} ${c1} ${c2}" NOT c0 STREQUAL c1 AND c0 STREQUAL c2)
# The bomb stands at the middle of the stage, its base 1.6 m (48 points at 30 a metre) above
# the bottom edge; the camera button, in the middle of the bottom edge, stays below that.
string(JSON cy GET "${fuse}" photo cameraButton 1)
string(JSON ch GET "${fuse}" photo cameraButton 3)
string(REGEX REPLACE "\\..*" "" cy "${cy}")
string(REGEX REPLACE "\\..*" "" ch "${ch}")
math(EXPR camera_top "${cy} + ${ch}")
expect("the camera button's top (${camera_top}) covers the bada-boom's base at 48" camera_top LESS_EQUAL 48)
expect_json(fuse "true" photo cameraShown)
read(boom boom)
string(JSON bursts GET "${boom}" badaBoom bursts)
string(JSON n LENGTH "${boom}" badaBoom bombs)
expect("four rockets burst and the bomb is gone: ${bursts} ${n}" bursts EQUAL 4 AND n EQUAL 0)
read(wheel wheel)
expect_json(wheel "true" saws 0 flashes shown)
read(wheel_let_go go)
expect_json(go "false" saws 0 flashes shown)
read(switched_on on)
expect_json(on "true" saws 0 button)
read(switched_off off)
expect_json(off "false" saws 0 button)
expect_screens(tree bursts wheel)

# ---- the garland: a touch beside the doll hangs it; its plug sticks and shocks the doll ----
run_script(garland "2.0 select-item ElectricGarland
2.2 touch-down 1 680 200
2.3 touch-up 1 680 200
3.5 screenshot ${WORK}/garland.png
3.5 dump-state ${WORK}/garland.json
5.0 dump-state ${WORK}/garland_shock.json
5.1 quit
" --seed 3)
read(garland hung)
expect_json(hung "true" garland 0 attached)
expect_json(hung "HXElectricGarland" lights 0 owner)
string(JSON hz GET "${hung}" lights 0 bulbs 0 Hz)
string(JSON h1 GET "${hung}" character health)
read(garland_shock shock)
string(JSON h2 GET "${shock}" character health)
expect("the plugged garland blinks at 3 Hz and the shock costs health: ${hz} Hz, ${h1} -> ${h2}"
       hz GREATER 2.9 AND h2 LESS h1)
expect_screens(garland)

# ---- the icicle gun: needles stick in the doll; a second gun's lift freezes it (count > 6), and
# the ice holds, needles and all, as a snowball's freeze does: nothing hits him, nothing breaks ----
set(ice "2.0 select-item IcicleGun\n")
foreach(round 1 2)
  math(EXPR t0 "22 + (${round} - 1) * 54")  # tenths of a second
  string(APPEND ice "${t0} touch-down ${round} 760 330\n")
  foreach(k RANGE 1 8)
    math(EXPR t "${t0} + ${k} * 6")
    math(EXPR y "320 + (${k} % 2) * 10")
    string(APPEND ice "${t} touch-move ${round} 760 ${y}\n")
  endforeach()
  math(EXPR t "${t0} + 49")
  string(APPEND ice "${t} dump-state ${WORK}/ice${round}.json\n")
  if(round EQUAL 2)
    string(APPEND ice "${t} screenshot ${WORK}/needles.png\n")
  endif()
  math(EXPR t "${t0} + 50")
  string(APPEND ice "${t} touch-up ${round} 760 330\n")
endforeach()
string(APPEND ice "134 dump-state ${WORK}/ice_lifted.json\n180 dump-state ${WORK}/ice_held.json\n")
string(APPEND ice "180 screenshot ${WORK}/ice_held.png\n181 quit\n")
# The times above are in tenths: turn "22 ..." into "2.2 ...".
string(REGEX REPLACE "(^|\n)([0-9]+)([0-9]) " "\\1\\2.\\3 " ice "${ice}")
run_free_script(icicles "${ice}" --seed 3)  # the doll left to his own moves: frozen, he topples
read(ice1 first)
string(JSON needles LENGTH "${first}" icicles needles)
string(JSON hits GET "${first}" icicles IcicleHitCount)
expect("icicles stick in the doll and count: ${needles} needles, ${hits} hits" needles GREATER 0 AND hits GREATER 0)
read(ice2 second)
string(JSON hits GET "${second}" icicles IcicleHitCount)
string(JSON needles LENGTH "${second}" icicles needles)
expect("more than six hits, at most six needles: ${hits} ${needles}" hits GREATER 6 AND needles LESS_EQUAL 6)
read(ice_lifted lifted)
expect_json(lifted "0" icicles IcicleHitCount)
foreach(when ice_lifted ice_held)  # 0.8 s and 5.4 s after the lift
  read(${when} j)
  string(JSON overlays LENGTH "${j}" looks overlays)
  set(glazed 0)
  foreach(o RANGE 0 ${overlays})
    if(o EQUAL overlays)
      break()
    endif()
    string(JSON name GET "${j}" looks overlays ${o} name)
    if(name STREQUAL "Freeze")
      foreach(part GrumboBody GrumboHead GrumboLArm GrumboRArm GrumboLLeg GrumboRLeg)
        string(JSON marked GET "${j}" looks overlays ${o} parts ${part} marked)
        string(JSON opacity GET "${j}" looks overlays ${o} parts ${part} opacity)
        if(marked AND opacity EQUAL 255)
          math(EXPR glazed "${glazed} + 1")
        endif()
      endforeach()
    endif()
  endforeach()
  string(JSON n LENGTH "${j}" objects)
  set(shards 0)
  foreach(i RANGE ${n})
    if(i EQUAL n)
      break()
    endif()
    string(JSON def ERROR_VARIABLE none GET "${j}" objects ${i} definition)
    if(def STREQUAL "FreezerIce")
      math(EXPR shards "${shards} + 1")
    endif()
  endforeach()
  expect("${when}: the frozen doll keeps his ice on all six parts, no shards about: ${glazed} parts glazed, ${shards} shards"
         glazed EQUAL 6 AND shards EQUAL 0)
endforeach()
expect_screens(needles ice_held)
