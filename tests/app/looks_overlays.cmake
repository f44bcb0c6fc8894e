# The doll's looks, headless on the 4-inch phone: a burn fades onto every part over a
# second (each overlay drawn once into its placeholder of the doll's sheet) and comes
# off; the barbecued look set cross-fades onto every part and comes off by its name.
include(${SRC}/support/common.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 raise-flag DisableInactivitySpeech
4.0 screenshot ${WORK}/before.png
4.0 look overlay Burn 1.0
4.5 dump-state ${WORK}/burn_half.json
4.5 screenshot ${WORK}/burn_half.png
5.2 dump-state ${WORK}/burnt.json
5.2 screenshot ${WORK}/burnt.png
5.5 look overlay-off Burn
5.6 dump-state ${WORK}/unburnt.json
6.0 look set Barbeque
6.4 dump-state ${WORK}/swap_half.json
6.4 screenshot ${WORK}/swap_half.png
8.0 dump-state ${WORK}/swapped.json
8.0 screenshot ${WORK}/swapped.png
8.1 look pop Barbeque 0
8.2 dump-state ${WORK}/back.json
8.4 quit
")
run_grumbo(--headless --skip-logo --seed 3 --resources ${RESOURCES} --script ${WORK}/run.txt)
expect_ok("looks run")

set(parts GrumboBody GrumboHead GrumboRArm GrumboLArm GrumboRLeg GrumboLLeg)
# The burn overlay of every part: marked as wanted, opacity within [lo, hi].
macro(expect_burn file marked lo hi)
  file(READ ${WORK}/${file}.json j)
  string(JSON name GET ${j} looks overlays 0 name)
  if(NOT name STREQUAL "Burn")
    message(FATAL_ERROR "${file}: the first overlay should be the burn, got ${name}")
  endif()
  foreach(p ${parts})
    string(JSON m GET ${j} looks overlays 0 parts ${p} marked)
    string(JSON o GET ${j} looks overlays 0 parts ${p} opacity)
    if(NOT m STREQUAL "${marked}" OR o LESS ${lo} OR o GREATER ${hi})
      message(FATAL_ERROR "${file}: burn on ${p} marked ${m}, opacity ${o}; want ${marked} in [${lo}, ${hi}]")
    endif()
  endforeach()
endmacro()
expect_burn(burn_half ON 60 200)
expect_burn(burnt ON 255 255)
expect_burn(unburnt OFF 0 0)
string(JSON draws GET ${j} looks placeholderDraws)
if(NOT draws EQUAL 6)
  message(FATAL_ERROR "each part's burn placeholder is drawn once, got ${draws} drawings")
endif()

# Every part in the set, showing its frame, and whether any still cross-fades.
macro(expect_look file set suffix fading)
  file(READ ${WORK}/${file}.json j)
  string(JSON key GET ${j} looks currentKey)
  if(NOT key STREQUAL "${set}")
    message(FATAL_ERROR "${file}: the current look should be ${set}, got ${key}")
  endif()
  set(any OFF)
  foreach(p ${parts})
    string(JSON s GET ${j} looks parts ${p} set)
    string(JSON f GET ${j} looks parts ${p} frame)
    string(JSON c GET ${j} looks parts ${p} crossFading)
    if(NOT s STREQUAL "${set}" OR NOT f MATCHES "${suffix}\\.png$")
      message(FATAL_ERROR "${file}: ${p} shows ${f} of ${s}, want the ${set} frame")
    endif()
    if(c)
      set(any ON)
    endif()
  endforeach()
  if(NOT any STREQUAL "${fading}")
    message(FATAL_ERROR "${file}: cross-fading ${any}, want ${fading}")
  endif()
endmacro()
expect_look(swap_half Barbeque _BBQ ON)
expect_look(swapped Barbeque _BBQ OFF)
string(JSON rope GET ${j} ropes rightArm opacity)
if(NOT rope EQUAL 0)
  message(FATAL_ERROR "a look set other than Defaults hides the ropes: the right arm's has opacity ${rope}")
endif()
expect_look(back Defaults "[a-zA-Z_]*[^Q]" OFF)

expect_screens(before burn_half burnt swap_half swapped)
