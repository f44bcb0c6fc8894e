# The notepad's road in the window, the mouse as the finger: on a virtual display (Xvfb)
# fed synthetic mouse events (xdotool), the notification question is answered, then the
# tab, "Stuff", a category and an item are clicked and the stage is touched; Escape ends
# the run, whose dump must show what the headless road shows. Skipped without Xvfb.
include(${SRC}/support/common.cmake)
require_virtual_display()
include(${SRC}/support/ui_fixtures.cmake)
math(EXPR timeout "120 * ${TIMEOUT_SCALE}")
execute_process(COMMAND ${VIRTUAL_DISPLAY} 1280x720x24 bash ${SRC}/support/menu_window_road.sh
                        ${GRUMBO_FIXTURES} ${WORK}/res ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${timeout})
if(NOT rc EQUAL 0)
  file(READ ${WORK}/window.log log)
  message(FATAL_ERROR "window run: exit ${rc}\n${out}\n${err}\n${log}")
endif()
file(READ ${WORK}/window.json j)
string(JSON state GET ${j} menu notepad state)
string(JSON kind GET ${j} menu notepad pageStack 2 kind)
string(JSON controller GET ${j} playField controller)
string(JSON item GET ${j} playField selectedItem)
string(JSON n LENGTH ${j} objects)
if(NOT state STREQUAL "closed" OR NOT kind STREQUAL "items" OR NOT controller STREQUAL "HXObjectCreateController"
   OR NOT item STREQUAL "TestCrate" OR NOT n EQUAL 1)
  message(FATAL_ERROR "window road: notepad ${state} on ${kind}, ${item} with ${controller}, ${n} objects")
endif()
