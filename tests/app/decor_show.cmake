# The menus' decorations over the running game scene (the test item TestDecorShow of
# tests/app/data/decor): confetti that flips in the air and comes to rest on the game's
# ground line, twinkling stars and a tightened rope knot, in screenshots.
include(${SRC}/support/common.cmake)
include(${SRC}/support/fixtures.cmake)
set(GRUMBO ${GRUMBO_FIXTURES})
fixture_catalogue(${SRC}/data/decor MORALITY)
file(WRITE ${WORK}/run.txt "3.0 select-item TestDecorShow
3.5 screenshot ${WORK}/confetti_flying.png
3.5 dump-state ${WORK}/flying.json
4.0 touch-down 1 300 400
4.05 touch-up 1 300 400
4.6 screenshot ${WORK}/stars_knot.png
7.5 screenshot ${WORK}/confetti_landed.png
7.5 dump-state ${WORK}/landed.json
7.6 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("decor run")
file(READ ${WORK}/landed.json landed)
string(JSON controller GET ${landed} playField controller)
if(NOT controller STREQUAL "HXDecorShowController")
  message(FATAL_ERROR "select-item should install the decor show, got '${controller}'")
endif()
expect_screens(confetti_flying stars_knot confetti_landed)
