# The guillotine from end to end on the real catalogue: it slides in, the doll dragged to it
# by the head is caught (six parts held, the lunette shut), a downward flick of the blade
# beheads it, pays 42 bucks and knocks it out; the blade is winched up, the lunette opens and
# the awake doll is caught again. Another item gives the doll back with its head on.
# Screenshots: caught, the cut, caught again.
include(${SRC}/support/common.cmake)

set(script "2.0 raise-flag Idle
2.5 select-item Guillotine
3.5 touch-down 1 566 268
")
foreach(i RANGE 1 20)
  math(EXPR ms "3500 + ${i} * 50")
  math(EXPR x "566 - 266 * ${i} / 20")
  math(EXPR y "268 - 38 * ${i} / 20")
  math(EXPR s "${ms} / 1000")
  math(EXPR f "${ms} % 1000 + 1000")
  string(SUBSTRING "${f}" 1 3 f)
  string(APPEND script "${s}.${f} touch-move 1 ${x} ${y}\n")
endforeach()
# The blade hangs at 0.75 of the frame's height over the frame's centre (10 m): about (300, 454).
string(APPEND script "5.5 touch-up 1 300 230
6.0 dump-state ${WORK}/caught.json
6.0 screenshot ${WORK}/guillotine_caught.png
6.5 touch-down 2 300 454
6.517 touch-move 2 300 450
6.533 touch-move 2 300 420
6.55 touch-move 2 300 390
6.567 touch-up 2 300 390
6.6 dump-state ${WORK}/flicked.json
6.9 dump-state ${WORK}/cut.json
6.9 screenshot ${WORK}/guillotine_cut.png
14.0 dump-state ${WORK}/reloaded.json
16.0 dump-state ${WORK}/again.json
16.0 screenshot ${WORK}/guillotine_again.png
16.5 select-item Buzzsaw
17.5 dump-state ${WORK}/back.json
17.6 quit
")
file(WRITE ${WORK}/run.txt "${script}")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("guillotine run")

read(caught caught)
string(JSON state GET ${caught} traps guillotine stateName)
string(JSON joints GET ${caught} traps guillotine holdJoints)
string(JSON money0 GET ${caught} playerState money)
if(NOT state STREQUAL "armed" OR NOT joints EQUAL 6)
  fail("the doll dragged to the guillotine is caught and the blade armed: ${state}, ${joints} joints")
endif()
read(flicked flicked)
string(JSON speed GET ${flicked} traps guillotine bladeSpeed)
string(JSON st GET ${flicked} traps guillotine stateName)
if(NOT st STREQUAL "cut" AND NOT speed LESS -500)
  fail("a downward flick runs the blade down fast: ${st}, speed ${speed}")
endif()
read(cut cutj)
string(JSON st GET ${cutj} traps guillotine stateName)
string(JSON cuts GET ${cutj} traps guillotine cuts)
string(JSON ko GET ${cutj} character knockedOut)
string(JSON money1 GET ${cutj} playerState money)
math(EXPR paid "${money1} - ${money0}")
if(NOT st STREQUAL "cut" OR NOT cuts EQUAL 1 OR NOT ko OR NOT paid EQUAL 42)
  fail("the flick beheads: state ${st}, cuts ${cuts}, knocked out ${ko}, paid ${paid}")
endif()
read(again again)
string(JSON st GET ${again} traps guillotine stateName)
string(JSON ko GET ${again} character knockedOut)
if(ko OR NOT ("${st}" STREQUAL "catching" OR "${st}" STREQUAL "locking" OR "${st}" STREQUAL "armed"))
  fail("the awake doll is caught anew: ${st}, knocked out ${ko}")
endif()
read(back back)
string(JSON n LENGTH ${back} traps)
string(JSON head GET ${back} character parts 0 attached)
if(NOT n EQUAL 0 OR NOT head)
  fail("another item takes the guillotine away and gives the head back: ${n} entries, head attached ${head}")
endif()
expect_screens(guillotine_caught guillotine_cut guillotine_again)
