# A scripted run: timed touches and outputs, the state dump's shape, and the
# frame count and time at the moment a dump is taken.
include(${SRC}/support/common.cmake)
file(WRITE ${WORK}/run.txt "# a short session
0.0 touch-down 1 100 200
0.1 touch-move 1 120 210
0.2 touch-up 1 120 210
0.25 tilt 0.2 -0.9 0.1
0.3 background
0.4 dump-state ${WORK}/away.json
0.45 foreground
0.5 dump-state ${WORK}/half.json
0.5 screenshot ${WORK}/half.png
1.0 quit
")
run_grumbo(--headless --device phone --script ${WORK}/run.txt --dump-state ${WORK}/end.json)
expect_ok("scripted run")
foreach(f half.json half.png end.json)
  if(NOT EXISTS ${WORK}/${f})
    message(FATAL_ERROR "the run wrote no ${f}")
  endif()
endforeach()
file(READ ${WORK}/half.json half)
string(JSON frame GET ${half} frame)
string(JSON t GET ${half} time)
string(JSON scene GET ${half} runningScene)
string(JSON graph_class GET ${half} sceneGraph class)
string(JSON defaults_type TYPE ${half} userDefaults)
if(NOT frame EQUAL 31)
  message(FATAL_ERROR "dump at 0.5 s taken after frame ${frame}, want 31 (frames at 0, 1/60, ... 30/60)")
endif()
if(NOT scene STREQUAL "HXOrvettiLogo" OR NOT graph_class STREQUAL "HXOrvettiLogo" OR NOT defaults_type STREQUAL "OBJECT")
  message(FATAL_ERROR "unexpected dump: ${half}")
endif()
file(READ ${WORK}/away.json away)
string(JSON away_animating GET ${away} director animating)
string(JSON back_animating GET ${half} director animating)
if(away_animating OR NOT back_animating)
  message(FATAL_ERROR "the frame loop should stop in the background and run again after it")
endif()
file(READ ${WORK}/end.json end)
string(JSON end_frame GET ${end} frame)
if(NOT end_frame EQUAL 61)
  message(FATAL_ERROR "quit at 1.0 s should end after frame 61, got ${end_frame}")
endif()
