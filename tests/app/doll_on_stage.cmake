# The rag doll on the stage: it settles upright, a finger drags it by the head and lets
# go, and it falls limp once the script raises "DisableReturnForces".
include(${SRC}/support/common.cmake)
# phone-4inch: 30 surface units a metre; the head stands near (566, 268).
file(WRITE ${WORK}/run.txt "# drag the doll by the head, then let it fall
2.0 dump-state ${WORK}/stand.json
2.1 touch-down 1 566 268
2.3 touch-move 1 650 330
2.5 touch-move 1 740 400
2.7 touch-move 1 820 450
2.9 dump-state ${WORK}/drag.json
3.0 touch-up 1 820 450
5.0 dump-state ${WORK}/after.json
5.1 raise-flag DisableReturnForces
7.0 dump-state ${WORK}/limp.json
7.0 screenshot ${WORK}/limp.png
7.1 quit
")
run_grumbo(--headless --skip-logo --resources ${RESOURCES} --script ${WORK}/run.txt)
expect_ok("doll run")

# Parts come head first and trunk last.
macro(read_doll file)
  file(READ ${WORK}/${file}.json j)
  string(JSON head_name GET ${j} character parts 0 name)
  string(JSON body_name GET ${j} character parts 5 name)
  if(NOT head_name STREQUAL "GrumboHead" OR NOT body_name STREQUAL "GrumboBody")
    message(FATAL_ERROR "${file}: the parts should come head first, trunk last")
  endif()
  string(JSON head_x GET ${j} character parts 0 position 0)
  string(JSON head_y GET ${j} character parts 0 position 1)
  string(JSON body_y GET ${j} character parts 5 position 1)
  string(JSON body_angle GET ${j} character parts 5 angle)
  string(JSON head_dragged GET ${j} character parts 0 dragged)
  string(JSON taken GET ${j} character takenByUser)
endmacro()

read_doll(stand)
set(stand_head_x ${head_x})
set(stand_head_y ${head_y})
if(body_angle GREATER 0.15 OR body_angle LESS -0.15 OR NOT head_y GREATER body_y)
  message(FATAL_ERROR "the doll should stand upright: trunk angle ${body_angle}, head ${head_y}, trunk ${body_y}")
endif()
read_doll(drag)
if(NOT head_dragged OR NOT taken)
  message(FATAL_ERROR "the finger should hold the head")
endif()
if(NOT head_x GREATER stand_head_x OR NOT head_y GREATER stand_head_y)
  message(FATAL_ERROR "the head should follow the finger up and right: ${head_x}, ${head_y}")
endif()
read_doll(after)
if(head_dragged OR taken)
  message(FATAL_ERROR "the finger let go")
endif()
read_doll(limp)
string(JSON holders GET ${j} character raisedFlags DisableReturnForces)
string(JSON chained GET ${j} character raisedFlags DisableReturnTorque)
if(NOT holders EQUAL 1 OR NOT chained EQUAL 1)
  message(FATAL_ERROR "the script's flag and its chain should be raised: ${j}")
endif()
if(NOT head_y LESS stand_head_y)
  message(FATAL_ERROR "without return forces the doll should sink: head at ${head_y}, stood at ${stand_head_y}")
endif()
expect_screens(limp)
