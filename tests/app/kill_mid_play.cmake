# A run killed in the middle of play, as a crash or the system would end it, keeps what it earned
# but the last few seconds: the buzzsaw earns bucks from 3 s on, and the run is killed once it is
# past 8.5 s; the save it leaves holds at least the bucks the run had at 5 s.
include(${SRC}/support/common.cmake)

file(WRITE ${WORK}/play.txt "2.0 raise-flag Idle
3.0 select-item Buzzsaw
3.2 touch-down 1 850 180
3.4 touch-move 1 720 180
3.7 touch-move 1 610 175
4.0 touch-move 1 592 185
4.6 touch-up 1 560 180
5.0 dump-state ${WORK}/earned.json
8.5 dump-state ${WORK}/late.json
600 quit
")
execute_process(COMMAND sh ${SRC}/support/kill_on_marker.sh ${WORK}/late.json 240
                        ${GRUMBO} --headless --skip-logo --data-dir ${WORK}/data --script ${WORK}/play.txt
                OUTPUT_VARIABLE how OUTPUT_STRIP_TRAILING_WHITESPACE TIMEOUT 280)
if(NOT how STREQUAL "killed")
  fail("the run was to be killed in the middle of play: ${how}")
endif()
read(earned js)
string(JSON earned GET "${js}" playerState money)
if(earned LESS 1)
  fail("the buzzsaw earned nothing by 5 s")
endif()
file(READ ${WORK}/data/UserDefaults.plist save)
string(REGEX MATCH "<key>money</key>[ \t\r\n]*<integer>(-?[0-9]+)</integer>" found "${save}")
set(saved "${CMAKE_MATCH_1}")
if(NOT found OR saved LESS earned)
  fail("the save holds ${saved} bucks after the kill; the run had ${earned} at 5 s, 3 s and more before it")
endif()
