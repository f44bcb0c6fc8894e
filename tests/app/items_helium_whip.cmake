# Helium and the whip from end to end on the real catalogue: the doll held by the head
# fills with helium (the dump shows the amount), swells, and once let go floats up, then
# empties; accelerometer samples (from the landscape rest, x -1) that change on two axes by
# more than 0.7 crack the whip, which hurts the doll; by more than 0.3 they only swing it.
# Screenshot: the inflated doll.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)
# A number of the dump in hundredths, cut (cmake compares whole numbers).
function(hundredths json out)
  string(JSON v GET "${json}" ${ARGN})
  string(REGEX MATCH "^-?[0-9]+" whole "${v}")
  set(frac "00")
  if(v MATCHES "\\.([0-9]*)")
    set(frac "${CMAKE_MATCH_1}00")
  endif()
  string(SUBSTRING "${frac}" 0 2 frac)
  math(EXPR frac "1${frac} - 100")
  if(v MATCHES "^-")
    math(EXPR w "${whole} * 100 - ${frac}")
  else()
    math(EXPR w "${whole} * 100 + ${frac}")
  endif()
  set(${out} ${w} PARENT_SCOPE)
endfunction()

# ---- helium: held, the doll inflates; let go, it floats, then empties --------------------
run_script(helium "3.0 select-item Helium
3.2 touch-down 1 566 268
5.2 dump-state ${WORK}/held.json
5.2 screenshot ${WORK}/inflated_doll.png
5.25 touch-up 1 566 268
5.3 dump-state ${WORK}/released.json
5.9 dump-state ${WORK}/floating.json
10.0 dump-state ${WORK}/empty.json
10.1 quit
")
read(held jh)
read(released jr)
read(floating jf)
read(empty je)
hundredths("${jh}" a_held helium heliumAmount)
hundredths("${jh}" g_held helium gravity)
hundredths("${jh}" sx_held helium bodyScale 0)
if(a_held LESS 190 OR a_held GREATER 201 OR NOT g_held LESS 0 OR sx_held LESS 118)
  message(FATAL_ERROR "held 2 s: about 2 units of helium, gravity turned round, the trunk swollen: ${a_held}, ${g_held}, ${sx_held}")
endif()
hundredths("${jr}" y_released character parts 5 position 1)
hundredths("${jf}" y_floating character parts 5 position 1)
hundredths("${jf}" a_floating helium heliumAmount)
if(NOT y_floating GREATER y_released OR NOT a_floating LESS a_held)
  message(FATAL_ERROR "let go, the doll should float up and empty: trunk y ${y_released} -> ${y_floating}, amount ${a_floating}")
endif()
hundredths("${je}" a_empty helium heliumAmount)
hundredths("${je}" g_empty helium gravity)
if(NOT a_empty EQUAL 0 OR NOT g_empty EQUAL 100)
  message(FATAL_ERROR "empty again: amount ${a_empty}, gravity ${g_empty}")
endif()

# ---- whip: two axes changing beyond 0.7 crack it ------------------------------------------
run_script(whip "3.0 select-item Whip
3.0 dump-state ${WORK}/whip_start.json
3.5 tilt -0.9 0.1 0
4.0 tilt -0.1 0.1 0.8
4.8 tilt -0.1 0.6 0.4
5.5 dump-state ${WORK}/whip.json
5.6 shake
6.0 dump-state ${WORK}/whip_key.json
6.1 quit
")
read(whip_start j0)
read(whip jw)
string(JSON swings GET "${jw}" whip swings)
string(JSON cracks GET "${jw}" whip cracks)
string(JSON pains GET "${jw}" whip pains)
hundredths("${j0}" h0 character health)
hundredths("${jw}" h1 character health)
math(EXPR lost "(${h0} - ${h1}) / 100")
if(NOT cracks EQUAL 1 OR NOT pains EQUAL 1 OR NOT swings EQUAL 2 OR NOT lost EQUAL 15)
  message(FATAL_ERROR "a small tilt does nothing, a change of 0.8 on x and z cracks the whip (with a swing) and hurts 15, a change of 0.5 and 0.4 only swings: swings ${swings}, cracks ${cracks}, pains ${pains}, lost ${lost}")
endif()
read(whip_key jk)
string(JSON cracks GET "${jk}" whip cracks)
if(NOT cracks EQUAL 2)
  message(FATAL_ERROR "the shake (the window's shake key) should crack the whip once more: ${cracks}")
endif()
