# The super fireworks from end to end on the real catalogue: a touch on the doll sticks one on
# its head, a drag from the side snaps another onto a limb, the detonator slides in, a tap sets
# both off: they pay 72 once, tear their parts off and knock the doll out. Screenshots: the
# fireworks on the doll with the button, just after the press.
include(${SRC}/support/seeded.cmake)

run_seeded("super fireworks" "2.0 raise-flag Idle
2.0 select-item SuperFirework
2.6 touch-down 1 568 330
2.7 touch-up 1 568 330
3.0 touch-down 2 300 250
3.2 touch-move 2 400 250
3.4 touch-move 2 470 230
3.5 touch-up 2 470 230
4.5 dump-state ${WORK}/stuck.json
4.5 screenshot ${WORK}/super_fireworks_stuck.png
4.6 touch-down 3 1090 390
4.65 touch-up 3 1090 390
5.05 screenshot ${WORK}/super_fireworks_off.png
5.5 dump-state ${WORK}/off.json
5.6 quit
")
read(stuck j)
string(JSON n LENGTH "${j}" superFireworks fireworks)
expect_json(j "false" superFireworks detonator hidden)
expect_json(j "2" superFireworks detonator count)
if(NOT n EQUAL 2)
  fail("two fireworks stick on the doll: ${n}")
endif()
expect_json(j "0" superFireworks fireworks 0 state)
read(off j)
string(JSON left LENGTH "${j}" superFireworks fireworks)
if(NOT left EQUAL 0)
  fail("the button swallows its tap (no firework under that finger) and both fireworks are gone: ${left} left")
endif()
expect_json(j "2" superFireworks bursts)
expect_json(j "1" superFireworks detonator presses)
expect_json(j "72" playerState money)
expect_json(j "true" character knockedOut)
