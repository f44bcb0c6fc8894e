# The poison, acid and snowfall fixtures of tests/damage/data on the doll: a poison spray
# held on it makes it green, crying and at last vomiting; acid held on it melts the left
# arm, whose copy sinks into the ground and fades, and the doll is rebuilt 4 s after the
# last drop; a snow cloud held over it covers the head with snow.
include(${SRC}/support/common.cmake)
include(${SRC}/support/damage_fixtures.cmake)

# Poison: 20 units a frame; crying from 300 (15 frames), vomiting at 2200 (110 frames).
file(WRITE ${WORK}/poison.txt "2.0 raise-flag Idle
3 select-item TestPoisonSpray
3.1 touch-down 1 900 500
3.6 screenshot ${WORK}/poison_crying.png
3.6 dump-state ${WORK}/crying.json
5.2 touch-up 1 900 500
5.5 screenshot ${WORK}/poison_vomit.png
5.5 dump-state ${WORK}/vomit.json
5.6 quit")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/poison.txt)
expect_ok("poison run")
file(READ ${WORK}/crying.json crying)
file(READ ${WORK}/vomit.json vomit)
string(JSON amount GET ${crying} poison amount)
string(JSON cries GET ${crying} characterLife crying)
if(amount LESS 300 OR NOT cries)
  message(FATAL_ERROR "the spray should make the doll cry: poison ${amount}, crying ${cries}")
endif()
string(JSON amount GET ${vomit} poison amount)
string(JSON action GET ${vomit} characterLife action)
string(JSON mood GET ${vomit} characterLife mood)
if(amount LESS 2200 OR NOT action STREQUAL "Vomit" OR NOT mood EQUAL 1)
  message(FATAL_ERROR "at 2200 the doll should vomit: poison ${amount}, action '${action}', mood ${mood}")
endif()

# Acid: 30 drops a frame on a content scale of 2: the left arm melts at 1350 (45 frames),
# the right arm would at 1800 (60 frames); the finger lets go after 50 frames.
file(WRITE ${WORK}/acid.txt "2.0 raise-flag Idle
3 select-item TestAcid
3.1 touch-down 1 900 500
3.93 touch-up 1 900 500
3.95 dump-state ${WORK}/melting.json
4.1 screenshot ${WORK}/acid_melting.png
4.6 screenshot ${WORK}/acid_sunk.png
4.6 dump-state ${WORK}/sunk.json
7.1 dump-state ${WORK}/waiting.json
8.2 screenshot ${WORK}/acid_rebuilt.png
8.2 dump-state ${WORK}/rebuilt.json
8.3 quit")
# Each run starts as a first launch (a later launch greets with pop-ups that take touches).
file(REMOVE_RECURSE ${WORK}/data)
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/acid.txt)
expect_ok("acid run")
foreach(n melting sunk waiting rebuilt)
  file(READ ${WORK}/${n}.json ${n})
endforeach()
string(JSON amount GET ${melting} acid amount)
string(JSON nmelted LENGTH ${melting} acid meltedParts)
string(JSON first GET ${melting} acid meltedParts 0)
string(JSON ncopies LENGTH ${melting} acid copies)
string(JSON pending GET ${melting} acid restorePending)
part_attached(melting GrumboLArm arm)
if(amount LESS 1350 OR NOT amount LESS 1800 OR NOT nmelted EQUAL 1 OR NOT first STREQUAL "GrumboLArm"
   OR NOT ncopies EQUAL 1 OR NOT pending OR arm)
  message(FATAL_ERROR "the acid should melt the left arm alone: amount ${amount}, melted ${nmelted} (${first}), "
                      "copies ${ncopies}, restore pending ${pending}, arm attached ${arm}")
endif()
string(JSON y0 GET ${melting} acid copies 0 position 1)
string(JSON ncopies LENGTH ${sunk} acid copies)
if(NOT ncopies EQUAL 1)
  message(FATAL_ERROR "0.65 s into the melt its copy is still there: ${ncopies} copies")
endif()
string(JSON y1 GET ${sunk} acid copies 0 position 1)
if(NOT y1 LESS y0)
  message(FATAL_ERROR "the melting arm should sink: from ${y0} m to ${y1} m")
endif()
string(JSON ncopies LENGTH ${waiting} acid copies)
string(JSON nmelted LENGTH ${waiting} acid meltedParts)
if(NOT ncopies EQUAL 0 OR NOT nmelted EQUAL 1)
  message(FATAL_ERROR "the copy should be gone and the arm still missing: copies ${ncopies}, melted ${nmelted}")
endif()
string(JSON amount GET ${rebuilt} acid amount)
string(JSON nmelted LENGTH ${rebuilt} acid meltedParts)
part_attached(rebuilt GrumboLArm arm)
if(NOT amount EQUAL 0 OR NOT nmelted EQUAL 0 OR NOT arm)
  message(FATAL_ERROR "4 s after the last drop the doll is rebuilt: amount ${amount}, melted ${nmelted}, arm ${arm}")
endif()

# Snowfall: a snow cloud held above the doll.
file(WRITE ${WORK}/snow.txt "2.0 raise-flag Idle
3 select-item TestSnowfall
3.1 touch-down 1 440 450
6 screenshot ${WORK}/snowfall_head.png
6 dump-state ${WORK}/snowed.json
6.1 quit")
file(REMOVE_RECURSE ${WORK}/data)
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/snow.txt)
expect_ok("snowfall run")
file(READ ${WORK}/snowed.json snowed)
string(JSON busy GET ${snowed} snow parts 1 snow busy)
string(JSON controller GET ${snowed} playField controller)
if(busy LESS 5 OR NOT controller STREQUAL "HXParticleSystemController")
  message(FATAL_ERROR "snowflakes should stick to the head: ${busy} pieces, controller '${controller}'")
endif()
