# Cold, sickness and sleep, headless on the 4-inch phone, on the damage fixtures. A
# general chill tints the doll blue and makes it shiver; the test freezer held on the left
# arm freezes it (a rigid weld to the trunk, the ice glaze) until the freeze time runs out
# and it thaws; a frozen right leg that is hit shatters into ice pieces; the doll coughs
# and vomits. A second run leaves the doll alone: after two minutes of idling it falls
# asleep and snores.
include(${SRC}/support/common.cmake)
include(${SRC}/support/damage_fixtures.cmake)
# Script lines of one command every 0.02 s: `count` of them after `from_ms` milliseconds.
function(every_20ms out from_ms count command)
  set(lines "")
  foreach(i RANGE 1 ${count})
    math(EXPR ms "${from_ms} + ${i} * 20")
    math(EXPR sec "${ms} / 1000")
    math(EXPR frac "${ms} % 1000 + 1000")
    string(SUBSTRING "${frac}" 1 3 frac)
    string(APPEND lines "${sec}.${frac} ${command}\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
# The freezer held on the left arm, a touch event 50 times a second: each is a cold hit of
# -0.05 on the arm, and each hit on the frozen arm adds 0.1 s of freeze time.
every_20ms(aim 4000 25 "touch-move 1 498 201")
every_20ms(aimLeg 10000 20 "character cold -0.01 GrumboRLeg")
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.9 screenshot ${WORK}/warm.png
3.0 character cold -0.4
3.5 dump-state ${WORK}/chilled.json
3.5 screenshot ${WORK}/chilled.png
3.8 select-item TestFreezer
4.0 touch-down 1 498 201
${aim}4.52 touch-up 1 498 201
4.8 dump-state ${WORK}/frozen.json
4.8 screenshot ${WORK}/frozen.png
9.5 dump-state ${WORK}/thawed.json
10.0 character cold -0.6 GrumboRLeg
${aimLeg}10.45 screenshot ${WORK}/leg_frozen.png
10.5 character break GrumboRLeg
10.6 dump-state ${WORK}/shattered.json
10.6 screenshot ${WORK}/shattered.png
11.5 character action cough
13.5 dump-state ${WORK}/cough.json
13.5 screenshot ${WORK}/cough.png
15.0 character action stop
15.5 character action vomit
19.2 dump-state ${WORK}/vomit.json
19.2 screenshot ${WORK}/vomit.png
20.0 character action stop
20.5 quit
")
run_grumbo(--headless --skip-logo --seed 5 --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("cold run")

macro(temperature file key out)
  file(READ ${WORK}/${file}.json j_${file})
  string(JSON ${out} GET ${j_${file}} temperature ${key})
endmacro()
macro(part_frozen file index out)
  string(JSON ${out} GET ${j_${file}} temperature parts ${index} frozen)
endmacro()

temperature(chilled state s)
temperature(chilled trunkTint tint)
string(JSON blue GET ${j_chilled} temperature trunkTint 2)
string(JSON red GET ${j_chilled} temperature trunkTint 0)
temperature(chilled coldSound sound)
if(NOT s EQUAL 3 OR NOT blue GREATER red OR NOT sound)
  message(FATAL_ERROR "a chill of -0.4 should make him cold (state ${s}), tinted blue (${tint}) with chattering "
                      "teeth (${sound})")
endif()
# Part 3 is the left arm.
temperature(frozen state s)
part_frozen(frozen 3 arm)
string(JSON welds GET ${j_frozen} temperature parts 3 welds)
string(JSON leg GET ${j_frozen} temperature parts 5 frozen)
temperature(frozen freezeTime ft)
if(NOT s EQUAL 4 OR NOT arm OR NOT welds EQUAL 1 OR leg OR ft LESS 0.5)
  message(FATAL_ERROR "aimed cold should freeze exactly the left arm (${arm}, welds ${welds}, left leg ${leg}), "
                      "state ${s}, with time to run (${ft})")
endif()
temperature(thawed state s)
temperature(thawed temperature t)
part_frozen(thawed 3 arm)
string(JSON welds GET ${j_thawed} temperature parts 3 welds)
if(NOT s EQUAL 0 OR arm OR NOT welds EQUAL 0 OR NOT t EQUAL 0)
  message(FATAL_ERROR "when the freeze time runs out the arm thaws (${arm}, welds ${welds}) and he is back to "
                      "normal (state ${s}, temperature ${t})")
endif()
temperature(shattered icePieces ice)
part_frozen(shattered 4 rleg)
if(rleg OR NOT ice EQUAL 2)
  message(FATAL_ERROR "the hit frozen leg, the only frozen part, should shatter (${rleg}) into a limb's two ice "
                      "pieces (${ice})")
endif()
file(READ ${WORK}/cough.json j)
string(JSON a GET ${j} characterLife action)
if(NOT a STREQUAL "Cough")
  message(FATAL_ERROR "the doll should be coughing, runs '${a}'")
endif()
file(READ ${WORK}/vomit.json j)
string(JSON a GET ${j} characterLife action)
if(NOT a STREQUAL "Vomit")
  message(FATAL_ERROR "the doll should be vomiting, runs '${a}'")
endif()
expect_screens(frozen)

# Left alone, he falls asleep after two minutes of idling (on the small phone, which is
# quicker to draw for the 135 s of this run).
file(WRITE ${WORK}/sleep.txt "100.0 dump-state ${WORK}/awake.json
135.0 dump-state ${WORK}/asleep.json
135.0 screenshot ${WORK}/asleep.png
135.1 quit
")
file(REMOVE_RECURSE ${WORK}/data)  # a first launch again, as in the run before
run_grumbo(--device phone --headless --skip-logo --seed 5 --resources ${RESOURCES} --script ${WORK}/sleep.txt)
expect_ok("sleep run")
file(READ ${WORK}/awake.json j)
string(JSON a GET ${j} characterLife action)
if(a STREQUAL "Sleep")
  message(FATAL_ERROR "he should not be asleep before two minutes of idling")
endif()
file(READ ${WORK}/asleep.json j)
string(JSON a GET ${j} characterLife action)
if(NOT a STREQUAL "Sleep")
  string(JSON it GET ${j} characterLife inactivityTime)
  message(FATAL_ERROR "after two minutes alone he should sleep, runs '${a}' (idle ${it} s)")
endif()
