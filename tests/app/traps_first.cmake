# The vise, the pogo stick, the rack and the paper shredder from end to end on the real
# catalogue (the toaster has a run of its own, traps_toaster).
# The vise: a finger circling the crank closes the jaws; the doll flattens, bursts into six
# bones (knocked out, below the stage), and turning back past 8 m brings him back. The pogo
# stick: made beside the doll, he rides it and bounces; a tilt steers it. The rack: chain ends
# dragged onto the four limbs clamp there, and a finger circling the wheel tears the doll. The
# paper shredder: the doll lowered onto its top is caught and cut into strips. Screenshots: the
# squeezed doll, the bones, the rider, the chained doll, the torn doll, the shredder, the strips.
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

# ---- pogo stick -------------------------------------------------------------------------------
run_script(pogo "3.0 select-item PogoStick
3.6 touch-down 1 620 160
3.65 touch-up 1 620 160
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
# Each finger lands off the doll, so the free chain whose corner is nearest comes, and moves onto
# a limb (where that limb is by then): the legs take the bottom chains, the arms the top ones.
# With all four chained the wheel rises at (180, 189); a finger circling it clockwise, 30 degrees
# a step (the step across the wheel's half-turn is over the limit and is dropped), turns it past
# 900 degrees and the doll is torn.
set(ring "289 202;281 146;246 101;193 80;137 88;92 123;71 176;79 232;114 277;167 298;223 290;268 255")
circle(4220 44 1 1 wheel_turn)
run_script(rack "3.0 select-item Rack
3.2 touch-down 1 480 40
3.22 touch-move 1 516 81
3.24 touch-up 1 516 81
3.25 touch-down 2 650 40
3.27 touch-move 2 615 81
3.29 touch-up 2 615 81
3.3 touch-down 3 470 230
3.32 touch-move 3 498 198
3.34 touch-up 3 498 198
3.35 touch-down 4 700 300
3.37 touch-move 4 660 252
3.39 touch-up 4 660 252
4.0 dump-state ${WORK}/rack_chained.json
4.0 screenshot ${WORK}/rack_chained.png
4.2 touch-down 1 289 202
${wheel_turn}5.1 touch-up 1 268 255
5.3 dump-state ${WORK}/rack_torn.json
5.3 screenshot ${WORK}/rack_torn.png
5.4 quit
")
read(rack_chained jc)
string(JSON right_arm GET "${jc}" traps rack chainedParts 2)
string(JSON left_arm GET "${jc}" traps rack chainedParts 3)
string(JSON all GET "${jc}" traps rack allChained)
if(NOT right_arm OR NOT left_arm OR NOT all)
  message(FATAL_ERROR "a chain's end dragged onto each limb clamps there, all four: right ${right_arm}, left ${left_arm}, all ${all}")
endif()
read(rack_torn jn)
string(JSON wheel GET "${jn}" traps rack wheel)
string(JSON torn GET "${jn}" traps rack torn)
string(JSON tears GET "${jn}" traps rack tears)
string(JSON ko GET "${jn}" character knockedOut)
string(JSON lx GET "${jn}" character parts 3 position 0)
string(JSON rx GET "${jn}" character parts 4 position 0)
set(apart 0)
if(rx GREATER 30 AND lx LESS 10)
  set(apart 1)
endif()
if(wheel LESS 900 OR NOT torn OR NOT tears EQUAL 1 OR NOT ko OR NOT apart)
  message(FATAL_ERROR "the wheel turned past 900 degrees tears the doll, knocked out, his arms flung apart: wheel ${wheel}, torn ${torn}, tears ${tears}, knocked out ${ko}, arms x ${lx} and ${rx}")
endif()

# ---- paper shredder ---------------------------------------------------------------------------
# Made beside the doll where the touch lands; the doll dragged over it and let go lands on it
# (the crack is in tests/items/TrapsTest.cpp). A second run lifts him by the head, lets him
# swing out above the shredder and lowers him until both feet stand on its top: he is caught
# and comes out as strips. In the first run the doll goes about its own moves.
run_free_script(shredder "3.0 select-item PaperShredder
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
run_script(shredder_feet "3.0 select-item PaperShredder
3.5 touch-down 1 800 200
3.55 touch-up 1 800 200
4.0 touch-down 2 564 267
4.2 touch-move 2 600 350
4.4 touch-move 2 650 450
4.6 touch-move 2 720 550
4.8 touch-move 2 780 600
5.0 touch-move 2 800 600
6.0 touch-move 2 800 560
6.2 touch-move 2 800 520
6.4 touch-move 2 800 470
7.2 dump-state ${WORK}/shredder_caught.json
7.2 touch-up 2 800 470
9.5 dump-state ${WORK}/shredder_strips.json
9.5 screenshot ${WORK}/shredder_strips.png
9.6 quit
")
read(shredder_caught jca)
string(JSON caught GET "${jca}" traps shredder caught)
string(JSON catches GET "${jca}" traps shredder catches)
string(JSON working GET "${jca}" traps shredder working)
if(NOT caught OR NOT catches EQUAL 1 OR NOT working)
  message(FATAL_ERROR "both feet on the top: the doll is caught and the shredder works: caught ${caught}, catches ${catches}, working ${working}")
endif()
read(shredder_strips jss)
string(JSON strips GET "${jss}" traps shredder strips)
string(JSON phase GET "${jss}" traps shredder phase)
string(JSON picture GET "${jss}" traps shredder picture)
if(strips LESS 8 OR phase LESS 2 OR NOT picture)
  message(FATAL_ERROR "the caught doll's picture comes out as strips, phase by phase: strips ${strips}, phase ${phase}, picture ${picture}")
endif()
