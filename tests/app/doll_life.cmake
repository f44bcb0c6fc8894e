# The doll's own life, headless on the phone: left alone it starts idle actions after 3 s;
# a fire hit speaks from the hit's category (or a pain line) with a talking mouth; a walk
# carries it along the stage; a fire burns for 30 s and goes out by itself.
include(${SRC}/support/common.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag DisableInactivitySpeech
3.2 dump-state ${WORK}/before_idle.json
5.5 dump-state ${WORK}/idle.json
7.0 raise-flag Idle
11.0 character damage 50 Fire
11.1 dump-state ${WORK}/hit.json
11.1 screenshot ${WORK}/hit.png
12.0 character mood 0
12.5 dump-state ${WORK}/sad.json
15.0 character action walk 6
15.0 dump-state ${WORK}/walk_start.json
21.0 dump-state ${WORK}/walked.json
21.5 character effect fire
22.0 dump-state ${WORK}/fire.json
51.0 dump-state ${WORK}/burning.json
52.0 dump-state ${WORK}/out.json
52.2 quit
")
run_grumbo(--device phone --headless --skip-logo --seed 7 --resources ${RESOURCES} --script ${WORK}/run.txt)
expect_ok("doll life run")

macro(life file)
  file(READ ${WORK}/${file}.json j)
  string(JSON action GET ${j} characterLife action)
  string(JSON chain GET ${j} characterLife inactivityChain)
  string(JSON fire GET ${j} characterLife fireStateName)
  string(JSON mood GET ${j} characterLife mood)
  string(JSON line GET ${j} characterLife linePlaying)
  string(JSON body_x GET ${j} character parts 5 position 0)
endmacro()

life(before_idle)
if(chain)
  message(FATAL_ERROR "the idle chain should wait 3 s: ${j}")
endif()
life(idle)
if(NOT chain)
  message(FATAL_ERROR "an untouched doll should idle after 3 s: ${j}")
endif()
string(JSON queued LENGTH ${j} characterLife actionQueue)
if(action STREQUAL "" AND queued EQUAL 0)
  message(FATAL_ERROR "the idle chain should have picked an action: ${j}")
endif()

life(hit)
string(JSON said GET ${j} character spoken)
if(NOT said MATCHES "WeaponsHit/Fire\"?[] ]*$" AND NOT said MATCHES "Pain\"?[] ]*$")
  message(FATAL_ERROR "the hit should be commented on: ${said}")
endif()
if(NOT line MATCHES "^(Hit_Fire|Pain)[0-9]\\.wav$")
  message(FATAL_ERROR "a fire or pain line should be playing: '${line}'")
endif()
string(JSON talking GET ${j} characterLife talking)
if(NOT talking OR NOT mood EQUAL 2)
  message(FATAL_ERROR "the face should talk with the neutral mood after a hit: ${j}")
endif()
life(sad)
string(JSON mouth GET ${j} characterLife mouthFrame)
if(NOT mood EQUAL 0 OR NOT mouth STREQUAL "Grumbo_mimic_8_((((.png")
  message(FATAL_ERROR "mood 0 shows the saddest mouth: ${mood} ${mouth}")
endif()

life(walk_start)
set(start_x ${body_x})
if(NOT action STREQUAL "Move")
  message(FATAL_ERROR "the walk should run: ${action}")
endif()
life(walked)
# A walk of 6 m to the right ends once the trunk has come that far (whole metres here).
string(REGEX REPLACE "\\..*" "" from_m "${start_x}")
string(REGEX REPLACE "\\..*" "" to_m "${body_x}")
math(EXPR walked "${to_m} - ${from_m}")
if(NOT action STREQUAL "" OR walked LESS 5)
  message(FATAL_ERROR "the walk should have ended 6 m to the right: from ${start_x} to ${body_x}, action '${action}'")
endif()

life(fire)
if(NOT fire STREQUAL "burning" OR NOT action STREQUAL "Running")
  message(FATAL_ERROR "the doll should burn and run: ${fire}, ${action}")
endif()
life(burning)
if(NOT fire STREQUAL "burning")
  message(FATAL_ERROR "the fire should burn for 30 s: ${fire}")
endif()
life(out)
if(NOT fire STREQUAL "none" OR action STREQUAL "Running")
  message(FATAL_ERROR "the fire should have gone out by itself with its running: ${fire}, ${action}")
endif()
