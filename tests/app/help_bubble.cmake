# The help bubble over the running game: the start-up hints one after the other (4.1 s after
# the game scene opens, then 11.1 s apart), counted in "gameRunHelp"; and a drawn flight
# path (the test item TestPathShow of tests/app/data/path) with its lead-in dots and the
# off-screen arrow pointing at the body that flew off along it. Screenshots of both.
include(${SRC}/support/common.cmake)
include(${SRC}/support/fixtures.cmake)
set(GRUMBO ${GRUMBO_FIXTURES})
fixture_catalogue(${SRC}/data/path MORALITY)
set(moves "")
foreach(step RANGE 1 12)
  math(EXPR x "120 + ${step} * 25")
  math(EXPR y "120 + ${step} * 30")
  math(EXPR ms "3500 + ${step} * 40")
  string(REGEX REPLACE "(.)(...)$" "\\1.\\2" t ${ms})
  string(APPEND moves "${t} touch-move 1 ${x} ${y}\n")
endforeach()
file(WRITE ${WORK}/run.txt "3.0 select-item TestPathShow
3.5 touch-down 1 120 120
${moves}4.1 touch-up 1 420 480
4.15 screenshot ${WORK}/path_drawn.png
4.7 screenshot ${WORK}/path_pointer.png
4.7 dump-state ${WORK}/path.json
9.5 screenshot ${WORK}/bubble_first.png
9.5 dump-state ${WORK}/first.json
21.0 screenshot ${WORK}/bubble_second.png
21.0 dump-state ${WORK}/second.json
21.1 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("help and path run")

file(READ ${WORK}/path.json path)
string(JSON controller GET ${path} playField controller)
if(NOT controller STREQUAL "HXPathShowController")
  message(FATAL_ERROR "select-item should install the path show, got '${controller}'")
endif()
string(JSON visible GET ${path} help bubble visible)
if(visible)
  message(FATAL_ERROR "no hint before 4.1 s of the game scene")
endif()

# The first two start-up hints in turn, each counted once.
set(want_first "Pull the notepad down\nto pick something for Grumbo!")
set(want_second "Grab Grumbo by any part\nand throw him around.")
foreach(stage first second)
  file(READ ${WORK}/${stage}.json dump)
  string(JSON visible GET ${dump} help bubble visible)
  string(JSON text GET ${dump} help bubble text)
  string(JSON opacity GET ${dump} help bubble opacity)
  string(JSON state GET ${dump} help state)
  if(NOT visible OR NOT text STREQUAL want_${stage} OR NOT state EQUAL 0)
    message(FATAL_ERROR "${stage} start-up hint: visible ${visible}, state ${state}, text '${text}'")
  endif()
  if(opacity LESS 250)
    message(FATAL_ERROR "${stage} start-up hint should be fully faded in, opacity ${opacity}")
  endif()
endforeach()
file(READ ${WORK}/first.json first)
string(JSON arrow GET ${first} help bubble arrow)
if(arrow STREQUAL "null")
  message(FATAL_ERROR "the first start-up hint points at the notepad tab: no arrow")
endif()
string(JSON queue GET ${first} help startQueue)
string(JSON left LENGTH ${queue})
if(NOT left EQUAL 6)
  message(FATAL_ERROR "fresh counts queue seven hints; after one, six should be left: ${queue}")
endif()
file(READ ${WORK}/second.json second)
string(JSON counts GET ${second} userDefaults gameRunHelp)
string(JSON c0 GET ${counts} 0)
string(JSON c1 GET ${counts} 1)
string(JSON c2 GET ${counts} 2)
if(NOT c0 EQUAL 1 OR NOT c1 EQUAL 1 OR NOT c2 EQUAL 0)
  message(FATAL_ERROR "gameRunHelp after two hints: ${counts}")
endif()
expect_screens(path_drawn path_pointer bubble_first bubble_second)
