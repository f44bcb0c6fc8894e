# The camera button and the experience bar under it, with the developer option
# --fill-progression-slots, headless on the 4-inch screen: a tap on the camera takes a photo
# and leaves the level screen shut; a tap on the bar beside the camera opens the level screen,
# which puts the camera away (it would cover the third mission) until it closes. The first
# start-up hint, on show when the level screen opens, gives way to it uncounted, and comes
# back after its pause once a tap beside the panel has closed it. Screenshot: the level screen.
include(${SRC}/support/common.cmake)
include(${SRC}/support/dump_checks.cmake)

file(REMOVE_RECURSE ${WORK}/data)
set(s "0.5 alert-answer 0\n2.0 raise-flag Idle\n")
tap(5 1 568 32 s)    # the camera, on the bar's middle
string(APPEND s "6.5 dump-state ${WORK}/photo.json\n")
file(WRITE ${WORK}/run.txt "${s}6.6 quit\n")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("a tap on the camera")
expect_json(photo "ON" photo screenShown)
expect_json(photo "1" photo photosTaken)
expect_json(photo "0" progression levelScreen shown)

file(REMOVE_RECURSE ${WORK}/data)  # a first launch again: no offer over the stage
set(s "0.5 alert-answer 0\n2.0 raise-flag Idle\n")
string(APPEND s "5.4 dump-state ${WORK}/hint.json\n")
tap(5.5 1 440 32 s)  # the bar, left of the camera
string(APPEND s "6.5 screenshot ${WORK}/level_screen.png\n6.5 dump-state ${WORK}/level.json\n")
tap(7 3 100 450 s)   # the wall beside the panel
string(APPEND s "8.0 dump-state ${WORK}/closed.json\n17.0 dump-state ${WORK}/again.json\n")
file(WRITE ${WORK}/run.txt "${s}17.1 quit\n")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("a tap on the bar")
expect_screens(level_screen)
expect_json(level "1" progression levelScreen shown)
expect_json(level "0" photo photosTaken)
expect_json(level "OFF" photo cameraShown)
expect_json(hint "ON" help bubble visible)
expect_json(hint "1" userDefaults gameRunHelp 0)
expect_json(level "OFF" help bubble visible)
expect_json(level "0" userDefaults gameRunHelp 0)
expect_length(level 7 help startQueue)
expect_json(closed "OFF" progression levelScreen active)
expect_json(closed "ON" photo cameraShown)
expect_json(again "ON" help bubble visible)
expect_json(again "Pull the notepad down\nto pick something for Grumbo!" help bubble text)
expect_json(again "1" userDefaults gameRunHelp 0)
