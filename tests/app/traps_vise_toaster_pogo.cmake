# The vise, the toaster and the pogo stick from end to end on the real catalogue. The vise:
# a finger circling the crank closes the jaws; the doll flattens, bursts into six bones
# (knocked out, below the stage), and turning back past 8 m brings him back. The toaster:
# dropped over the doll, its lever pushed down, the doll is welded in and hidden, then thrown
# out toasted. The pogo stick: made on the doll, he rides it and bounces; a tilt steers it.
# Screenshots: the squeezed doll, the bones, the toaster at work, the rider.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)

# ---- vise -------------------------------------------------------------------------------------
# The crank's handle stands at (180, 105) on the 4-inch screen; twelve points around it, 30
# degrees apart, walked one a frame.
set(ring "250 105;241 140;215 166;180 175;145 166;119 140;110 105;119 70;145 44;180 35;215 44;241 70")
function(circle first count step out)
  set(lines "")
  set(t ${first})
  set(i 0)
  list(LENGTH ring n)
  while(i LESS count)
    math(EXPR k "(${i} * ${step}) % ${n}")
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
circle(3520 172 1 closing)
circle(7000 8 1 closing_more)
circle(7400 50 -1 opening)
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
# Made above the doll, the toaster falls over him; he is pulled in. Its lever (on its right,
# about 4.7 m right and 2 m up of its middle) is pushed down.
run_script(toaster "3.0 select-item Toaster
3.2 touch-down 1 568 420
3.25 touch-up 1 568 420
5.0 dump-state ${WORK}/toaster_in.json
