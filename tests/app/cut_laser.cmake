# Six quick laser hits on the doll's left arm ("HXLaser" of GrumboCutsOffsets.plist), on
# the damage fixtures: a glowing flare sits on the arm after the first hit, the sixth
# reaches the arm's limit and cuts it through; the flare goes and the arm is torn off.
include(${SRC}/support/common.cmake)
include(${SRC}/support/damage_fixtures.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
3.0 select-item TestLaser
3.16 touch-down 2 490 200
3.18 touch-move 2 491 200
3.20 touch-move 2 492 200
3.22 touch-move 2 491 201
3.24 touch-move 2 490 201
3.245 screenshot ${WORK}/hits5.png
3.245 dump-state ${WORK}/hits5.json
3.26 touch-move 2 490 200
3.28 dump-state ${WORK}/hits6.json
3.5 touch-up 2 490 200
3.6 screenshot ${WORK}/cut.png
3.6 dump-state ${WORK}/cut.json
3.8 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("laser run")
file(READ ${WORK}/hits5.json hits5)
file(READ ${WORK}/hits6.json hits6)
file(READ ${WORK}/cut.json cut)
# Part 3 is the left arm.
string(JSON hits GET ${hits5} laser parts 3 hits)
string(JSON flare GET ${hits5} laser parts 3 flareShown)
part_cuts(hits5 3 cuts stub)
if(NOT hits EQUAL 5 OR NOT flare OR NOT cuts EQUAL 0)
  message(FATAL_ERROR "five hits should count 5 (${hits}) with the flare on (${flare}) and no cut yet (${cuts})")
endif()
string(JSON hits GET ${hits6} laser parts 3 hits)
string(JSON flare GET ${hits6} laser parts 3 flareShown)
part_cuts(hits6 3 cuts stub)
string(JSON cut_mark GET ${hits6} cuts parts 3 cut)
if(NOT hits EQUAL 0 OR flare OR NOT cut_mark OR cuts LESS 1)
  message(FATAL_ERROR "the sixth hit should cut the arm (cut ${cut_mark}, ${cuts} cuts) and cool it down "
                      "(hits ${hits}, flare ${flare})")
endif()
part_attached(cut GrumboLArm attached)
if(attached)
  message(FATAL_ERROR "the laser's cut tears the arm off")
endif()
expect_screens(cut)
