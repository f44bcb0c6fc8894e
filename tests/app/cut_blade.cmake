# A blade cuts the doll's right arm by its recipe ("BloodyCutDefault" of
# GrumboCutsOffsets.plist), on the damage fixtures: the first cut slices the hand's
# bottom off (the strip flies, a stub covers the edge), the second sends the rest flying
# with a stub of its own and tears the arm off in the next frame.
include(${SRC}/support/common.cmake)
include(${SRC}/support/damage_fixtures.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.9 dump-state ${WORK}/before.json
3.0 select-item TestBlade
3.2 touch-down 1 631 201
3.25 touch-up 1 631 201
3.3 screenshot ${WORK}/cut1.png
3.3 dump-state ${WORK}/cut1.json
3.6 touch-down 1 631 201
3.65 touch-up 1 631 201
3.8 screenshot ${WORK}/cut2.png
3.8 dump-state ${WORK}/cut2.json
4.0 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("blade run")
file(READ ${WORK}/before.json before)
file(READ ${WORK}/cut1.json cut1)
file(READ ${WORK}/cut2.json cut2)
part_attached(before GrumboRArm attached)
if(NOT attached)
  message(FATAL_ERROR "the right arm should be on the doll before the blade comes")
endif()
string(JSON controller GET ${cut1} playField controller)
if(NOT controller STREQUAL "HXTestBladeController")
  message(FATAL_ERROR "select-item should install the blade's controller, got '${controller}'")
endif()
# Part 2 is the right arm.
part_cuts(cut1 2 cuts stub)
string(JSON bl GET ${cut1} cuts parts 2 offsets 7)
string(JSON pieces GET ${cut1} cuts flyingPieces)
if(NOT cuts EQUAL 1 OR NOT stub OR bl LESS_EQUAL 0.1 OR pieces LESS 1)
  message(FATAL_ERROR "the first cut should clip the arm's bottom (bl.y ${bl}), cover it with a stub (${stub}) "
                      "and send a strip flying (${pieces} pieces); cuts ${cuts}")
endif()
part_attached(cut1 GrumboRArm attached)
if(NOT attached)
  message(FATAL_ERROR "the first cut keeps the arm on")
endif()
part_cuts(cut2 2 cuts stub)
string(JSON pieces GET ${cut2} cuts flyingPieces)
part_attached(cut2 GrumboRArm attached)
if(NOT cuts EQUAL 2 OR attached OR pieces LESS 2)
  message(FATAL_ERROR "the second cut should tear the arm off (attached ${attached}) with its piece flying "
                      "(${pieces} pieces); cuts ${cuts}")
endif()
expect_screens(cut2)
