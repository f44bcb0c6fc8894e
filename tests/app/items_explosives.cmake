# The explosives from end to end on the real catalogue: two mines settle on the floor and the
# second sets the first off; a bouncing mine digs into the left wall, jumps when a claymore
# hits it and blows in the air; a carried claymore turns to its region, digs into the floor
# and its starter fires it; the plunger fires two TNT charges; a circular drag sets the C4 to
# 5 s and it counts down and blows. Screenshots: the plunger (up and pushed), the starter and
# the dial.
include(${SRC}/support/common.cmake)

set(script "# the doll stands still while the explosives work around it
2.00 raise-flag Idle
3.00 select-item Mine
3.10 touch-down 1 300 400
3.20 touch-move 1 300 420
3.30 touch-up 1 300 420
5.00 dump-state ${WORK}/mine_settled.json
5.10 touch-down 2 300 400
5.20 touch-move 2 300 420
5.30 touch-up 2 300 420
7.00 dump-state ${WORK}/mines_gone.json
7.50 select-item BouncingMine
7.60 touch-down 3 250 360
7.70 touch-move 3 150 360
7.80 touch-up 3 150 360
9.00 dump-state ${WORK}/betty_dug.json
9.10 select-item Claymore
9.20 touch-down 4 300 360
9.30 touch-move 4 200 360
9.40 touch-up 4 200 360
9.45 dump-state ${WORK}/betty_0.json
9.50 dump-state ${WORK}/betty_1.json
9.55 dump-state ${WORK}/betty_2.json
9.60 dump-state ${WORK}/betty_3.json
9.65 dump-state ${WORK}/betty_4.json
9.70 dump-state ${WORK}/betty_5.json
9.75 dump-state ${WORK}/betty_6.json
9.80 dump-state ${WORK}/betty_7.json
9.85 dump-state ${WORK}/betty_8.json
9.90 dump-state ${WORK}/betty_9.json
9.95 dump-state ${WORK}/betty_10.json
10.00 dump-state ${WORK}/betty_11.json
11.00 touch-down 5 360 465
11.05 touch-move 5 360 490
11.10 touch-up 5 360 490
11.25 touch-down 6 360 502
11.30 touch-move 6 360 502
12.20 dump-state ${WORK}/claymore_top.json
12.30 touch-move 6 360 300
12.40 touch-move 6 360 120
13.40 dump-state ${WORK}/claymore_bottom.json
13.50 touch-up 6 360 120
14.80 dump-state ${WORK}/claymore_dug.json
14.85 screenshot ${WORK}/starter.png
14.90 touch-down 7 1108 368
14.95 touch-up 7 1108 368
15.20 dump-state ${WORK}/claymore_pressed.json
15.80 dump-state ${WORK}/claymore_fired.json
16.00 select-item TNT
16.10 touch-down 8 240 400
16.20 touch-move 8 240 420
16.30 touch-up 8 240 420
16.40 touch-down 9 420 400
16.50 touch-move 9 420 420
16.60 touch-up 9 420 420
18.00 dump-state ${WORK}/tnt_ready.json
18.05 screenshot ${WORK}/plunger.png
18.10 touch-down 10 1108 352
18.15 touch-up 10 1108 352
18.28 screenshot ${WORK}/plunger_down.png
18.30 dump-state ${WORK}/tnt_pressed.json
19.00 dump-state ${WORK}/tnt_fired.json
19.50 select-item C4
19.60 touch-down 11 240 400
19.70 touch-move 11 255.5 458.0
19.80 touch-move 11 274.4 449.1
19.90 touch-move 11 289.1 434.4
20.00 touch-move 11 298.0 415.5
20.15 screenshot ${WORK}/dial.png
20.20 dump-state ${WORK}/c4_set.json
20.30 touch-up 11 255.5 415.5
21.35 dump-state ${WORK}/c4_counting.json
25.40 dump-state ${WORK}/c4_done.json
25.50 quit
")
run_headless_script("explosives run" "${script}")

# The number at the JSON path in var, and in ok whether it lies in [lo, hi].
function(within json lo hi var ok)
  string(JSON v GET "${json}" ${ARGN})
  set(${var} "${v}" PARENT_SCOPE)
  if(v GREATER_EQUAL ${lo} AND v LESS_EQUAL ${hi})
    set(${ok} TRUE PARENT_SCOPE)
  else()
    set(${ok} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Mines: settled upright 2.2 m above the bottom, static; the second one sets both off.
read(mine_settled j)
string(JSON settled GET "${j}" explosives mines 0 settled)
string(JSON type GET "${j}" explosives mines 0 bodyType)
within("${j}" 2.199 2.201 y y_ok explosives mines 0 position 1)
if(NOT settled OR NOT type EQUAL 0 OR NOT y_ok)
  fail("a mine on the floor settles static at 2.2 m: ${settled}, type ${type}, y ${y}")
endif()
read(mines_gone j)
string(JSON n LENGTH "${j}" explosives mines)
string(JSON booms GET "${j}" explosions count)
if(NOT n EQUAL 0 OR booms LESS 2)
  fail("the second mine sets both off: ${n} mines left, ${booms} explosions")
endif()

# The bouncing mine: dug into the left wall (state 1, static), then flying (state 2,
# kinematic) after the claymore's hit, then gone in its explosion.
read(betty_dug j)
string(JSON cls GET "${j}" explosives mines 0 class)
string(JSON state GET "${j}" explosives mines 0 state)
string(JSON type GET "${j}" explosives mines 0 bodyType)
if(NOT cls STREQUAL "HXBouncingBetty" OR NOT state EQUAL 1 OR NOT type EQUAL 0)
  fail("the bouncing mine digs in: ${cls}, state ${state}, type ${type}")
endif()
set(jumped FALSE)
set(gone FALSE)
foreach(i RANGE 11)
  read(betty_${i} j)
  string(JSON n LENGTH "${j}" explosives mines)
  set(seen FALSE)
  math(EXPR last "${n} - 1")
  foreach(k RANGE ${last})
    string(JSON cls GET "${j}" explosives mines ${k} class)
    if(cls STREQUAL "HXBouncingBetty")
      set(seen TRUE)
      string(JSON state GET "${j}" explosives mines ${k} state)
      string(JSON type GET "${j}" explosives mines ${k} bodyType)
      if(state EQUAL 2 AND type EQUAL 1)
        set(jumped TRUE)
      endif()
    endif()
  endforeach()
  if(jumped AND NOT seen)
    set(gone TRUE)
    string(JSON booms_after GET "${j}" explosions count)
  endif()
endforeach()
if(NOT jumped OR NOT gone OR NOT booms_after EQUAL 3)
  fail("the bouncing mine jumps (${jumped}) and explodes (${gone}, ${booms_after} explosions)")
endif()

# The carried claymore: turned to pi in the top region and to 0 in the bottom one, then dug
# in to 0.8 m, static; the starter's click fires every claymore.
# (within 3 degrees and a frame's turn of the region's angle)
function(carried name lo hi)
  file(READ ${WORK}/${name}.json j)
  string(JSON taken GET "${j}" explosives mines 1 taken)
  within("${j}" ${lo} ${hi} a a_ok explosives mines 1 angle)
  if(NOT taken OR NOT a_ok)
    message(FATAL_ERROR "${name}: the carried claymore should face ${lo}..${hi}: taken ${taken}, angle ${a}")
  endif()
endfunction()
carried(claymore_top 3.03 3.25)
carried(claymore_bottom -0.11 0.11)
read(claymore_dug j)
string(JSON dug GET "${j}" explosives mines 1 dug)
string(JSON type GET "${j}" explosives mines 1 bodyType)
within("${j}" 0.799 0.801 y y_ok explosives mines 1 position 1)
if(NOT dug OR NOT type EQUAL 0 OR NOT y_ok)
  fail("the released claymore digs in to 0.8 m: ${dug}, type ${type}, y ${y}")
endif()
string(JSON cls GET "${j}" explosives detonators 0 class)
string(JSON shown GET "${j}" explosives detonators 0 shown)
if(NOT cls STREQUAL "HXClaymoreM18Button" OR NOT shown)
  fail("the starter is shown while claymores lie there: ${cls}, ${shown}")
endif()
read(claymore_fired j)
string(JSON n LENGTH "${j}" explosives mines)
string(JSON booms GET "${j}" explosions count)
if(NOT n EQUAL 0 OR NOT booms EQUAL 5)
  fail("the starter fires both claymores: ${n} left, ${booms} explosions")
endif()

# The plunger: shown for two charges, none counted after the press, both blown, hidden.
read(tnt_ready j)
string(JSON cls GET "${j}" explosives detonators 0 class)
string(JSON shown GET "${j}" explosives detonators 0 shown)
string(JSON charges GET "${j}" explosives detonators 0 charges)
if(NOT cls STREQUAL "HXTNTButton" OR NOT shown OR NOT charges EQUAL 2)
  fail("the plunger is shown for two charges: ${cls}, ${shown}, ${charges}")
endif()
read(tnt_pressed j)
string(JSON charges GET "${j}" explosives detonators 0 charges)
if(NOT charges EQUAL 0)
  fail("the pressed charges are no longer counted: ${charges}")
endif()
read(tnt_fired j)
string(JSON shown GET "${j}" explosives detonators 0 shown)
string(JSON booms GET "${j}" explosions count)
if(shown OR NOT booms EQUAL 7)
  fail("both charges blow and the plunger hides: shown ${shown}, ${booms} explosions")
endif()

# The C4: four steps of the dial from 3.0 to 5.0, armed on release, ticking, then blown.
read(c4_set j)
string(JSON shown GET "${j}" explosives c4 0 shown)
string(JSON armed GET "${j}" explosives c4 0 armed)
if(NOT shown STREQUAL "5.0" OR armed)
  fail("the circular drag sets the C4 to 5.0 unarmed: ${shown}, ${armed}")
endif()
read(c4_counting j)
string(JSON armed GET "${j}" explosives c4 0 armed)
string(JSON ticks GET "${j}" explosives c4 0 ticks)
string(JSON shown GET "${j}" explosives c4 0 shown)
if(NOT armed OR NOT ticks EQUAL 2 OR NOT shown STREQUAL "3.9")
  fail("the C4 counts down and ticks: armed ${armed}, ${ticks} ticks, shows ${shown}")
endif()
read(c4_done j)
string(JSON n LENGTH "${j}" explosives c4)
string(JSON booms GET "${j}" explosions count)
if(NOT n EQUAL 0 OR NOT booms EQUAL 8)
  fail("the C4 blows at its time: ${n} left, ${booms} explosions")
endif()
expect_screens(plunger plunger_down starter dial)
