# Ending the game while a screen covers the stage and the doll walks: the photo screen
# (the camera at the foot of the 1136 x 640 screen) and the bank (the bucks in the top
# right corner) are pushed over the stage, and the run quits while the doll's walk goes on
# under them. The whole stack and what the scheduler holds must go without a fault.
include(${SRC}/support/common.cmake)

foreach(overlay "photo|568 40|QKScene" "bank|1100 620|QKScene")
  string(REPLACE "|" ";" overlay "${overlay}")
  list(GET overlay 0 name)
  list(GET overlay 1 where)
  list(GET overlay 2 scene)
  file(REMOVE_RECURSE ${WORK}/data)
  run_headless_script("quit over the ${name}" "2.0 character action walk 5
2.2 touch-down 1 ${where}
2.25 touch-up 1 ${where}
3.9 dump-state ${WORK}/${name}.json
4.0 quit
")
  read(${name} j)
  string(JSON running GET ${j} runningScene)
  string(JSON stacked GET ${j} director scenesInStack)
  if(NOT running STREQUAL scene OR stacked LESS 2)
    fail("the ${name} should be over the stage at the end: ${running}, ${stacked} scenes")
  endif()
endforeach()
