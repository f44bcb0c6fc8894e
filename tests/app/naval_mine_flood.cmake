# The naval mine from end to end on the real catalogue: choosing it floods the stage to half
# the screen, a mine dropped into the still shallow water blows up on the floor under it and
# rings the water, the doll floats up and swims, dropped mines splash in and float, and choosing
# another item drains the water before that item's controller arrives. Screenshots: the rising
# water, the ring, the flood with the swimming doll and the floating mines, the draining.
include(${SRC}/support/common.cmake)

set(script "3.00 select-item NavalMine
4.50 screenshot ${WORK}/flood_rising.png
4.50 dump-state ${WORK}/rising.json
4.60 touch-down 1 250 470
4.70 touch-up 1 250 470
5.20 dump-state ${WORK}/blast_0.json
5.30 dump-state ${WORK}/blast_1.json
5.40 dump-state ${WORK}/blast_2.json
5.50 dump-state ${WORK}/blast_3.json
5.60 dump-state ${WORK}/blast_4.json
5.70 dump-state ${WORK}/blast_5.json
5.80 dump-state ${WORK}/blast_6.json
5.90 dump-state ${WORK}/blast_7.json
5.85 screenshot ${WORK}/flood_ring.png
9.20 dump-state ${WORK}/flooded.json
9.40 touch-down 2 380 470
9.50 touch-up 2 380 470
10.00 touch-down 3 640 470
10.10 touch-up 3 640 470
14.00 dump-state ${WORK}/floating.json
14.00 screenshot ${WORK}/flood_full.png
14.50 select-item Mine
14.90 screenshot ${WORK}/flood_draining.png
14.90 dump-state ${WORK}/draining.json
17.00 dump-state ${WORK}/drained.json
17.10 quit
")
run_headless_script("naval mine run" "${script}")


# Rising one point (at scale 2) a frame from the choice at 3 s.
read(rising j)
string(JSON flooded GET "${j}" water flooded)
string(JSON h GET "${j}" water height)
string(JSON filling GET "${j}" water filling)
if(NOT flooded OR h LESS 80 OR h GREATER 100 OR NOT filling)
  fail("the water rises with its sound: flooded ${flooded}, height ${h}, filling ${filling}")
endif()
# Full at half the screen; the doll in it.
read(flooded j)
string(JSON h GET "${j}" water height)
string(JSON filling GET "${j}" water filling)
string(JSON regime GET "${j}" water regime)
string(JSON share GET "${j}" water percentBodyInWater)
if(NOT h EQUAL 320 OR filling OR regime STREQUAL "out" OR share LESS_EQUAL 0)
  fail("the flood stands at 320 and the doll is in it: height ${h}, filling ${filling}, ${regime}, ${share}")
endif()
# Two mines splashed in and float.
read(floating j)
string(JSON n LENGTH "${j}" water mines)
if(NOT n EQUAL 2)
  fail("two mines float: ${n}")
endif()
set(splashes 0)
foreach(i 0 1)
  string(JSON n GET "${j}" water mines ${i} fallInSplashes)
  string(JSON floats GET "${j}" water mines ${i} floating)
  math(EXPR splashes "${splashes} + ${n}")
  if(NOT floats)
    fail("mine ${i} floats at the surface")
  endif()
endforeach()
if(splashes LESS 1)
  fail("a mine dropped from high splashes as it falls in")
endif()
set(swam FALSE)
foreach(name flooded floating)
  read(${name} j)
  string(JSON regime GET "${j}" water regime)
  if(regime STREQUAL "swimming")
    set(swam TRUE)
  endif()
endforeach()
if(NOT swam)
  fail("the awake doll swims in the deep water")
endif()
# A mine dropped into the shallow water hits the floor under it, blows up and rings the water.
set(rang FALSE)
foreach(i RANGE 7)
  read(blast_${i} j)
  string(JSON booms GET "${j}" water underwaterExplosions)
  string(JSON ring GET "${j}" water ring running)
  if(booms GREATER_EQUAL 1 AND ring)
    set(rang TRUE)
  endif()
endforeach()
if(NOT rang)
  fail("a mine blows up under water with the ring: ${booms} explosions, ring ${ring}")
endif()
# Another item: the water drains first, then the mine's controller comes.
read(draining j)
string(JSON draining GET "${j}" water draining)
string(JSON controller GET "${j}" playField controller)
if(NOT draining OR NOT controller STREQUAL "HXNavalMineController")
  fail("the water drains before the next item: draining ${draining}, controller ${controller}")
endif()
read(drained j)
string(JSON flooded GET "${j}" water flooded)
string(JSON controller GET "${j}" playField controller)
string(JSON cut GET "${j}" water backgroundScissor 3)
if(flooded OR controller STREQUAL "HXNavalMineController" OR NOT cut EQUAL 0)
  fail("drained, the next item's controller is selected and the background whole: ${flooded}, ${controller}, ${cut}")
endif()
foreach(shot flood_rising flood_full flood_ring flood_draining)
  if(NOT EXISTS ${WORK}/${shot}.png)
    fail("no screenshot ${shot}.png")
  endif()
endforeach()
