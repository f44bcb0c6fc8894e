# The vise, the toaster, the pogo stick, the rack and the paper shredder from end to end on the
# real catalogue.
# The vise: a finger circling the crank closes the jaws; the doll flattens, bursts into six
# bones (knocked out, below the stage), and turning back past 8 m brings him back. The
# toaster: the doll dropped into it counts as inside, its lever up (the welding and toasting
# are in tests/items/TrapsTest.cpp). The pogo stick: made beside the doll, he rides it and bounces; a
# tilt steers it. The rack: chain ends dragged onto the arms clamp there. Screenshots: the
# squeezed doll, the bones, the doll in the toaster, the rider, the chained doll, the shredder.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)

# ---- vise -------------------------------------------------------------------------------------
# The crank's handle stands at (180, 105) on the 4-inch screen; twelve points around it, 30
# degrees apart, walked one a frame.
set(ring "250 105;241 140;215 166;180 175;145 166;119 140;110 105;119 70;145 44;180 35;215 44;241 70")
function(circle first count step from out)
  set(lines "")
  set(t ${first})
  set(i 0)
  list(LENGTH ring n)
  while(i LESS count)
    math(EXPR k "(${from} + ${i} * ${step}) % ${n}")
    if(k LESS 0)
      math(EXPR k "${k} + ${n}")
    endif()
    list(GET ring ${k} p)
    math(EXPR ms "${t}")
    math(EXPR s "${ms} / 1000")
    math(EXPR f "${ms} % 1000")
    string(LENGTH "${f}" fl)
    if(fl EQUAL 1)
      set(f "00${f}")
    elseif(fl EQUAL 2)
      set(f "0${f}")
    endif()
    string(APPEND lines "${s}.${f} touch-move 1 ${p}\n")
    math(EXPR t "${t} + 20")
    math(EXPR i "${i} + 1")
  endwhile()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
set(ring "250 105;241 140;215 166;180 175;145 166;119 140;110 105;119 70;145 44;180 35;215 44;241 70")
circle(3520 172 -1 0 closing)
circle(7000 8 -1 8 closing_more)
circle(7400 50 1 0 opening)
run_script(vise "3.0 select-item Vise
3.5 touch-down 1 250 105
${closing}6.95 dump-state ${WORK}/squeezed.json
6.95 screenshot ${WORK}/vise_squeezed.png
${closing_more}7.3 dump-state ${WORK}/burst.json
7.3 screenshot ${WORK}/vise_bones.png
${opening}8.6 touch-up 1 250 105
8.7 dump-state ${WORK}/back.json
8.7 screenshot ${WORK}/vise_back.png
8.8 quit
")
read(squeezed js)
read(burst jb)
read(back jk)
string(JSON gap_s GET "${js}" traps vise gap)
string(JSON sx GET "${js}" traps vise bodyScale 0)
string(JSON exploded_s GET "${js}" traps vise exploded)
if(exploded_s OR gap_s GREATER 3.364 OR NOT sx LESS 1)
  message(FATAL_ERROR "172 crank steps of 30 degrees: a gap under 3.364 m and the trunk flattened, no burst yet: gap ${gap_s}, scale ${sx}, burst ${exploded_s}")
endif()
string(JSON exploded GET "${jb}" traps vise exploded)
string(JSON bones GET "${jb}" traps vise bones)
string(JSON ko GET "${jb}" character knockedOut)
if(NOT exploded OR NOT bones EQUAL 6 OR NOT ko)
  message(FATAL_ERROR "below 2.28 m the doll bursts into six bones and is knocked out: burst ${exploded}, bones ${bones}, knocked out ${ko}")
endif()
string(JSON exploded GET "${jk}" traps vise exploded)
string(JSON bones GET "${jk}" traps vise bones)
string(JSON gap_k GET "${jk}" traps vise gap)
string(JSON y GET "${jk}" character parts 5 position 1)
if(exploded OR NOT bones EQUAL 0 OR gap_k LESS 8 OR y LESS 0)
  message(FATAL_ERROR "opened past 8 m the doll is back on the stage: burst ${exploded}, bones ${bones}, gap ${gap_k}, trunk y ${y}")
endif()

# ---- toaster ----------------------------------------------------------------------------------
# Made on the doll's trunk, the toaster takes him in. Its lever (4.7 m right and 2 m up of its
# middle, behind its right side) is pushed down by a finger.
run_script(toaster "3.0 select-item Toaster
3.5 touch-down 1 800 170
3.55 touch-up 1 800 170
4.5 touch-down 2 566 160
4.7 touch-move 2 566 330
4.9 touch-move 2 566 500
5.1 touch-move 2 700 520
5.3 touch-move 2 800 520
5.6 touch-up 2 800 520
7.0 dump-state ${WORK}/toaster_in.json
7.0 screenshot ${WORK}/toaster_in.png
7.1 quit
")
read(toaster_in jt)
string(JSON inside GET "${jt}" traps toaster inside)
string(JSON lever GET "${jt}" traps toaster lever)
if(NOT inside OR NOT lever EQUAL 2)
  message(FATAL_ERROR "the doll dropped into the toaster is inside, its lever up: inside ${inside}, lever ${lever}")
endif()

# ---- pogo stick -------------------------------------------------------------------------------
run_script(pogo "3.0 select-item PogoStick
3.6 touch-down 1 706 160
3.65 touch-up 1 706 160
4.4 dump-state ${WORK}/pogo_ride.json
4.4 screenshot ${WORK}/pogo_ride.png
5.0 tilt -0.1 0.4 -0.9
7.0 dump-state ${WORK}/pogo_steered.json
7.0 screenshot ${WORK}/pogo_steered.png
7.1 quit
")
read(pogo_ride jr)
read(pogo_steered jst)
string(JSON rider GET "${jr}" traps pogoStick rider)
string(JSON welds GET "${jr}" traps pogoStick welds)
string(JSON jumps GET "${jst}" traps pogoStick jumps)
string(JSON x0 GET "${jr}" traps pogoStick position 0)
string(JSON x1 GET "${jst}" traps pogoStick position 0)
if(NOT rider OR NOT welds EQUAL 4 OR jumps LESS 1 OR NOT x1 GREATER x0)
  message(FATAL_ERROR "made beside the doll the stick takes him by four welds, bounces and goes where it is tilted: rider ${rider}, welds ${welds}, jumps ${jumps}, x ${x0} -> ${x1}")
endif()

# ---- rack -------------------------------------------------------------------------------------
run_script(rack "3.0 select-item Rack
3.2 touch-down 1 380 200
3.22 touch-move 1 440 200
3.24 touch-move 1 499 200
3.26 touch-up 1 499 200
3.3 touch-down 2 760 200
3.32 touch-move 2 700 200
3.34 touch-move 2 633 200
3.36 touch-up 2 633 200
3.4 touch-down 3 400 80
3.42 touch-move 3 460 80
3.44 touch-move 3 516 80
3.46 touch-up 3 516 80
3.5 touch-down 4 740 80
3.52 touch-move 4 680 80
3.54 touch-move 4 616 80
3.56 touch-up 4 616 80
4.4 dump-state ${WORK}/rack_chained.json
4.4 screenshot ${WORK}/rack_chained.png
4.5 quit
")
read(rack_chained jc)
string(JSON right_arm GET "${jc}" traps rack chainedParts 2)
string(JSON left_arm GET "${jc}" traps rack chainedParts 3)
if(NOT right_arm OR NOT left_arm)
  message(FATAL_ERROR "a chain's end dragged onto each arm clamps there: right ${right_arm}, left ${left_arm}")
endif()

# ---- paper shredder ---------------------------------------------------------------------------
# Made beside the doll where the touch lands; the doll dragged over it and let go lands on it
# (the catch of both feet on its top, the cutting and the crack are in tests/items/TrapsTest.cpp).
run_script(shredder "3.0 select-item PaperShredder
3.5 touch-down 1 800 200
3.55 touch-up 1 800 200
4.5 touch-down 2 566 160
4.7 touch-move 2 566 330
4.9 touch-move 2 566 520
5.1 touch-move 2 700 540
5.3 touch-move 2 800 540
5.6 touch-up 2 800 540
8.5 dump-state ${WORK}/shredding.json
8.5 screenshot ${WORK}/shredder.png
8.6 quit
")
read(shredding jsh)
string(JSON health GET "${jsh}" traps shredder health)
string(JSON x GET "${jsh}" traps shredder position 0)
if(NOT health EQUAL 200 OR x LESS 25 OR x GREATER 28)
  message(FATAL_ERROR "the shredder stands where the touch made it, whole: health ${health}, x ${x}")
endif()
