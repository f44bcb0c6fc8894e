# The firearms from end to end on the real catalogue: the sniper aims by tilt and by a
# finger and its button leaves a hole in the doll; each gun of the firearms category is
# selected and held by a finger: clips fire and reload, cases fall, bullets hurt and pay;
# the turret fires and then smokes. Screenshots: the lens, the hole in the trunk, a muzzle flash, the shotgun's
# fan and a plasma mark.
include(${SRC}/support/common.cmake)

# Script times are kept in milliseconds; secs() writes one as seconds.
function(secs ms out)
  math(EXPR s "${ms} / 1000")
  math(EXPR f "${ms} % 1000 + 1000")
  string(SUBSTRING "${f}" 1 3 f)
  set(${out} "${s}.${f}" PARENT_SCOPE)
endfunction()

set(script "# the doll stands still while the guns work on it
2.0 raise-flag Idle
2.9 dump-state ${WORK}/start.json
3.0 select-item Barrett
3.1 tilt -0.5 0 -0.85
4.0 dump-state ${WORK}/tilt.json
# the finger comes down above the camera button at the bottom centre and slides onto the aim point
4.1 touch-down 1 566 100
4.15 touch-move 1 566 40
5.3 touch-down 2 1110 400
5.35 touch-up 2 1110 400
5.42 screenshot ${WORK}/lens.png
5.6 dump-state ${WORK}/sniper.json
5.7 touch-up 1 566 40
")
# name, hold (ms), finger x y, screenshot times after the touch (ms)
set(guns "Pistol 4000 200 350 -"
         "HuntingRifle 2600 200 350 -"
         "GoldenGun 2200 200 350 -"
         "Pancor 2400 150 560 2030,2080"
         "MiniGun 2800 300 350 2550"
         "Stoner96 2600 200 350 -"
         "PaintballGun 2200 200 350 -"
         "PlasmaGun 3000 60 450 2500,2700"
         "PencilGun 2200 200 350 -")
set(t 6000)
set(id 10)
foreach(g ${guns})
  separate_arguments(g)
  list(GET g 0 name)
  list(GET g 1 hold)
  list(GET g 2 x)
  list(GET g 3 y)
  list(GET g 4 shots)
  math(EXPR id "${id} + 1")
  math(EXPR start "${t} + 100")
  math(EXPR end "${start} + ${hold}")
  math(EXPR dump "${end} - 60")
  secs(${t} ts)
  secs(${start} ss)
  secs(${end} es)
  secs(${dump} ds)
  string(APPEND script "${ts} select-item ${name}\n${ss} touch-down ${id} ${x} ${y}\n")
  if(name STREQUAL "PlasmaGun")
    # the barrel keeps its first aim while the finger climbs: the shots pass over the doll
    math(EXPR up "${start} + 300")
    secs(${up} us)
    string(APPEND script "${us} touch-move ${id} ${x} 620\n")
  endif()
  if(NOT shots STREQUAL "-")
    string(REPLACE "," ";" shots ${shots})
    set(k 0)
    foreach(s ${shots})
      math(EXPR k "${k} + 1")
      math(EXPR at "${start} + ${s}")
      secs(${at} as)
      string(APPEND script "${as} screenshot ${WORK}/${name}${k}.png\n")
    endforeach()
  endif()
  string(APPEND script "${ds} dump-state ${WORK}/${name}.json\n${es} touch-up ${id} ${x} ${y}\n")
  math(EXPR t "${end} + 200")
endforeach()
# the scope gone with the next item, the hole shows in the trunk
string(REPLACE "6.000 select-item Pistol\n" "6.000 select-item Pistol\n6.050 screenshot ${WORK}/hole.png\n" script "${script}")
secs(${t} ts)
math(EXPR firing "${t} + 3000")
math(EXPR cooling "${t} + 17000")
secs(${firing} fs)
secs(${cooling} cs)
string(APPEND script "${ts} dump-state ${WORK}/guns_done.json
${ts} select-item Turel
${ts} touch-down 40 500 300
${ts} touch-up 40 500 300
${fs} dump-state ${WORK}/turret_firing.json
${fs} screenshot ${WORK}/turret.png
${cs} dump-state ${WORK}/turret_cooling.json
${cs} quit
")
run_headless_script("guns run" "${script}")

macro(whole var json)
  string(JSON ${var} GET "${${json}}" ${ARGN})
  string(REGEX REPLACE "\\..*$" "" ${var} "${${var}}")
endmacro()

# The sniper: the tilt puts the crosshair at the centre; the finger's shot at the trunk's
# centre hurts, pays and leaves a hole in the doll (holes placed, not shots that hit).
read(start j0)
read(tilt jt)
read(sniper js)
whole(ax jt sniper aim 0)
string(JSON by GET "${jt}" sniper byTouch)
if(NOT ax EQUAL 568 OR by)
  message(FATAL_ERROR "the tilt should hold the crosshair at x 568 without a finger: ${ax}, by touch ${by}")
endif()
string(JSON holes GET "${js}" sniper holesOnBody)
whole(h0 j0 character health)
whole(h1 js character health)
string(JSON m0 GET "${j0}" playerState money)
string(JSON m1 GET "${js}" playerState money)
math(EXPR lost "${h0} - ${h1}")
math(EXPR paid "${m1} - ${m0}")
if(NOT holes EQUAL 1 OR NOT lost EQUAL 200 OR NOT paid EQUAL 15)
  message(FATAL_ERROR "one sniper shot at the trunk: a hole, 200 health, 15 bucks; got ${holes}, ${lost}, ${paid}")
endif()

# Every gun fired while held; the pistol emptied its clip of eight and reloaded.
foreach(g ${guns})
  separate_arguments(g)
  list(GET g 0 name)
  read(${name} jg)
  string(JSON controller GET "${jg}" playField controller)
  string(JSON n LENGTH "${jg}" guns)
  if(NOT controller STREQUAL "HXPistolController" OR NOT n EQUAL 1)
    message(FATAL_ERROR "${name}: the finger should hold one gun of the pistol controller: ${controller}, ${n} guns")
  endif()
  string(JSON item GET "${jg}" guns 0 item)
  string(JSON shots GET "${jg}" guns 0 shots)
  if(NOT item STREQUAL name OR shots LESS 1)
    message(FATAL_ERROR "${name}: the held gun should have fired: ${item}, ${shots} shots")
  endif()
endforeach()
read(Pistol jp)
string(JSON shots GET "${jp}" guns 0 shots)
string(JSON clip GET "${jp}" guns 0 clip)
string(JSON reload GET "${jp}" guns 0 reloadTime)
if(NOT shots EQUAL 8 OR NOT clip EQUAL 8 OR reload LESS_EQUAL 0)
  message(FATAL_ERROR "the pistol fires its clip of 8 and reloads: ${shots} shots, clip ${clip}, reload ${reload}")
endif()
string(JSON cases GET "${jp}" hilzes count)
if(cases LESS 1)
  message(FATAL_ERROR "the pistol's cases should lie on the stage: ${cases}")
endif()
read(guns_done jd)
whole(h2 jd character health)
string(JSON m2 GET "${jd}" playerState money)
if(NOT h2 LESS h1 OR NOT m2 GREATER m1)
  message(FATAL_ERROR "the guns' bullets should hurt and pay: health ${h1} -> ${h2}, money ${m1} -> ${m2}")
endif()

# The turret: firing with bullets and cases in their collections, then smoking.
read(turret_firing jf)
read(turret_cooling jc)
string(JSON firing GET "${jf}" turrets 0 firing)
string(JSON bullets GET "${jf}" turrets 0 bulletsThisPhase)
string(JSON cases GET "${jf}" hilzes count)
string(JSON smoking GET "${jc}" turrets 0 smoking)
string(JSON cooled GET "${jc}" turrets 0 firing)
if(NOT firing OR bullets LESS 1 OR cases LESS 1 OR NOT smoking OR cooled)
  message(FATAL_ERROR "the turret fires (${firing}, ${bullets} bullets, ${cases} cases) then smokes (${smoking}, ${cooled})")
endif()
expect_screens(lens MiniGun1 Pancor1 PlasmaGun1 turret)
