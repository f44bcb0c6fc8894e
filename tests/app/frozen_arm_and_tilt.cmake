# A frozen arm and a C4 charge on the real catalogue, then tilts no accelerometer gives. The
# doll's left arm is frozen by aimed cold (each further cold hit adds freeze time) and the
# C4 is stuck beside it, close enough to reach only that arm; the blast shatters the arm
# into two ice pieces and leaves it thawed and free. Then a tilt of 1e30 g and one that is
# not a number: the doll stays whole, every part at a finite place. Screenshots: the frozen
# arm, the blast with its ice pieces, the doll after the tilts.
include(${SRC}/support/common.cmake)

set(cold "")
foreach(i RANGE 1 70)
  math(EXPR ms "2200 + ${i} * 20")
  math(EXPR sec "${ms} / 1000")
  math(EXPR frac "${ms} % 1000 + 1000")
  string(SUBSTRING "${frac}" 1 3 frac)
  string(APPEND cold "${sec}.${frac} character cold -0.01 GrumboLArm\n")
endforeach()
run_headless_script("frozen arm and tilt run" "2.0 raise-flag Idle
2.05 select-item C4
2.2 character cold -0.6 GrumboLArm
${cold}3.7 dump-state ${WORK}/frozen.json
3.7 screenshot ${WORK}/frozen.png
3.8 touch-down 1 285 225
3.9 touch-up 1 285 225
6.5 dump-state ${WORK}/armed.json
7.0 screenshot ${WORK}/blast.png
7.3 dump-state ${WORK}/blown.json
8.0 tilt 1e30 0 0
8.5 tilt nan 0 0
9.0 tilt 0 -1e30 nan
9.5 tilt -1 0 0
10.5 dump-state ${WORK}/tilted.json
10.5 screenshot ${WORK}/tilted.png
10.6 quit
")
expect_screens(frozen blast tilted)

# Part 3 of the temperature section is the left arm.
function(arm_ice name frozen_var overlay_var welds_var ice_var)
  read(${name} j)
  string(JSON f GET "${j}" temperature parts 3 frozen)
  string(JSON o GET "${j}" temperature parts 3 overlay)
  string(JSON w GET "${j}" temperature parts 3 welds)
  string(JSON i GET "${j}" temperature icePieces)
  set(${frozen_var} ${f} PARENT_SCOPE)
  set(${overlay_var} ${o} PARENT_SCOPE)
  set(${welds_var} ${w} PARENT_SCOPE)
  set(${ice_var} ${i} PARENT_SCOPE)
endfunction()

arm_ice(frozen f o w i)
if(NOT f OR NOT o OR NOT w EQUAL 1)
  fail("aimed cold freezes the left arm, glazed and welded: frozen ${f}, glaze ${o}, welds ${w}")
endif()
arm_ice(armed f o w i)
if(NOT f OR NOT i EQUAL 0)
  fail("the arm is still frozen while the C4 counts down: frozen ${f}, ${i} ice pieces")
endif()
arm_ice(blown f o w i)
read(blown j)
string(JSON booms GET "${j}" explosions count)
if(NOT booms EQUAL 1 OR f OR o OR NOT w EQUAL 0 OR NOT i EQUAL 2)
  fail("the blast (${booms}) shatters the frozen arm into two ice pieces (${i}), thawed (${f}), "
       "without glaze (${o}) or weld (${w})")
endif()

read(tilted j)
foreach(p RANGE 0 5)
  string(JSON name GET "${j}" character parts ${p} name)
  foreach(axis 0 1)
    string(JSON v GET "${j}" character parts ${p} position ${axis})
    if(NOT v MATCHES "^-?[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?$")
      fail("after the tilts ${name} stands at a place that is not a number: ${v}")
    endif()
  endforeach()
endforeach()
