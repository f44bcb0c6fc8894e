# The salute cannon from end to end on the real catalogue: a touch rolls it in and it settles;
# the doll dragged near the muzzle is taken into the bore; a finger aims it while the fuse burns;
# the doll is fired into a burst with slow motion and pays; the cannon recoils and rolls off when
# another item is picked (its reload is the unit tests'). Screenshots: the aim with the burning
# fuse and its preview, the burst.
include(${SRC}/support/seeded.cmake)

run_seeded("salute cannon" "2.0 raise-flag Idle
2.0 select-item GunSalute
2.2 touch-down 1 900 500
2.3 touch-up 1 900 500
3.5 dump-state ${WORK}/ready.json
4.0 touch-down 2 568 300
4.3 touch-move 2 480 280
4.6 touch-move 2 420 262
4.7 dump-state ${WORK}/loaded.json
5.0 touch-up 2 420 262
5.1 touch-down 3 1000 380
5.3 touch-move 3 1000 450
5.5 dump-state ${WORK}/aim.json
5.5 screenshot ${WORK}/salute_cannon_aim.png
5.6 touch-up 3 1000 450
6.9 dump-state ${WORK}/burst.json
6.9 screenshot ${WORK}/salute_cannon_burst.png
7.5 select-item FireWorkGun
7.6 dump-state ${WORK}/leaving.json
9.5 dump-state ${WORK}/gone.json
9.6 quit
")
read(ready j)
expect_json(j "2" saluteCannon state)
read(loaded j)
expect_json(j "5" saluteCannon state)
expect_json(j "true" saluteCannon dollHidden)
read(aim j)
string(JSON aim GET "${j}" saluteCannon targetAngle)
if(aim LESS 0.1 OR aim GREATER 0.35)
  fail("the finger aims the barrel up, within its limit: ${aim}")
endif()
read(burst j)
expect_json(j "6" saluteCannon state)
expect_json(j "false" saluteCannon loadingAllowed)
expect_json(j "100" playerState money)
expect_json(j "true" character knockedOut)
string(JSON slow GET "${j}" saluteCannon slowFactor)
if(NOT slow LESS 1)
  fail("the burst slows the world: factor ${slow}")
endif()
read(leaving j)
expect_json(j "8" saluteCannon state)
read(gone j)
string(JSON cannon TYPE "${j}" saluteCannon)
if(NOT cannon STREQUAL "NULL")
  fail("another item sends the cannon off: ${cannon}")
endif()
