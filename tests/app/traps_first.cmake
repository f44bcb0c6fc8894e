# The vise, the toaster, the pogo stick, the rack and the paper shredder from end to end on the
# real catalogue.
# The vise: a finger circling the crank closes the jaws; the doll flattens, bursts into six
# bones (knocked out, below the stage), and turning back past 8 m brings him back. The
# toaster: the doll dropped into it counts as inside, its lever up; a finger pushes the lever
# down, the doll is welded in and toasted, and three seconds later thrown out. The pogo stick:
# made beside the doll, he rides it and bounces; a tilt steers it. The rack: chain ends dragged
# onto the four limbs clamp there, and a finger circling the wheel tears the doll. The paper
# shredder: the doll lowered onto its top is caught and cut into strips. Screenshots:
# the squeezed doll, the bones, the doll in the toaster, toasting and thrown out, the rider, the
# chained doll, the torn doll, the shredder, the strips.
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
# middle, behind its right side) is pushed down by a finger. The doll goes about its own moves:
# where they have taken him by 3.5 s the toaster is made on him.
run_free_script(toaster "3.0 select-item Toaster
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
7.2 touch-down 3 753 16
7.25 touch-move 3 733 16
7.3 touch-move 3 713 16
7.35 touch-move 3 693 16
7.4 touch-move 3 673 16
7.45 touch-move 3 653 16
7.5 touch-move 3 633 16
7.55 touch-up 3 633 16
8.0 dump-state ${WORK}/toasting.json
8.0 screenshot ${WORK}/toasting.png
11.0 dump-state ${WORK}/toasted.json
11.0 screenshot ${WORK}/toasted.png
11.1 quit
")
read(toaster_in jt)
string(JSON inside GET "${jt}" traps toaster inside)
string(JSON lever GET "${jt}" traps toaster lever)
string(JSON angle GET "${jt}" traps toaster angle)
if(NOT inside OR NOT lever EQUAL 2)
  message(FATAL_ERROR "the doll dropped into the toaster is inside, its lever up: inside ${inside}, lever ${lever}")
endif()
# The doll's fall tipped the toaster onto its back (angle about 3/2 pi): its lever points down,
# at (753, 16), and a finger pushes it "down" by moving left.
if(angle LESS 4.5 OR angle GREATER 4.9)
  message(FATAL_ERROR "the toaster lies on its back, the lever's touches assume it: angle ${angle}")
endif()
read(toasting jw)
string(JSON lever GET "${jw}" traps toaster lever)
string(JSON toasting GET "${jw}" traps toaster toasting)
string(JSON welds GET "${jw}" traps toaster welds)
string(JSON body_weld GET "${jw}" traps toaster bodyWeld)
string(JSON head_weld GET "${jw}" traps toaster headWeld)
if(NOT lever LESS -1.1 OR NOT toasting OR NOT welds EQUAL 1 OR NOT body_weld OR NOT head_weld)
  message(FATAL_ERROR "the lever pushed down welds the doll in by trunk and head and toasts him: lever ${lever}, toasting ${toasting}, welds ${welds}, trunk ${body_weld}, head ${head_weld}")
endif()
read(toasted jd)
string(JSON toasts GET "${jd}" traps toaster toasts)
string(JSON toasting GET "${jd}" traps toaster toasting)
string(JSON inside GET "${jd}" traps toaster inside)
string(JSON lever GET "${jd}" traps toaster lever)
string(JSON body_weld GET "${jd}" traps toaster bodyWeld)
string(JSON tx GET "${jd}" traps toaster position 0)
string(JSON gx GET "${jd}" character parts 5 position 0)
set(thrown 0)
if(gx GREATER tx)
  set(thrown 1)
endif()
if(NOT toasts EQUAL 1 OR toasting OR inside OR NOT lever EQUAL 2 OR body_weld OR NOT thrown)
  message(FATAL_ERROR "three seconds later the toast is ready: welds gone, lever up, the doll thrown out past its open side: toasts ${toasts}, toasting ${toasting}, inside ${inside}, lever ${lever}, trunk x ${gx} by the toaster's ${tx}")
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
# and comes out as strips. In the first run the doll goes about its own moves, as for the toaster.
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
