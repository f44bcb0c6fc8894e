# The M93 Hornet by touches: dropped near the right edge it falls, plants itself upright on the
# floor, opens, turns its turret to the doll on the left (30 degrees, with a clank), locks on,
# fires a bomb that homes in on the doll and blows up beside him, and fades out and goes.
# Screenshots of the aiming launcher and of the bomb in flight.
# The saved state of the holiday runs: 1000 bucks and the update offer seen, nothing covers the stage.
include(${SRC}/support/halloween_start.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item M93Hornet
2.2 touch-down 1 950 450
2.25 touch-up 1 950 450
2.4 dump-state ${WORK}/falling.json
4.2 dump-state ${WORK}/aiming.json
4.2 screenshot ${WORK}/hornet_aiming.png
6.0 screenshot ${WORK}/hornet_bomb.png
6.0 dump-state ${WORK}/flight.json
7.0 dump-state ${WORK}/burst.json
9.5 dump-state ${WORK}/gone.json
9.6 quit
")
run_grumbo(--headless --skip-logo --seed 2 --script ${WORK}/run.txt)
expect_ok("M93 Hornet run")
read(falling j)
expect_json(j 0 blasts m93Hornet1 state)
expect_json(j 3 blasts m93Hornet1 sensors)
read(aiming j)
expect_json(j aiming blasts m93Hornet1 stateName)
expect_json(j true blasts m93Hornet1 kinematic)
expect_json(j 3.25 blasts m93Hornet1 position 1)
expect_json(j 0 blasts m93Hornet1 sensors)
expect_json(j true blasts m93Hornet1 support)
expect_json(j -30.0 blasts m93Hornet1 pivot)
expect_json(j close_car.wav blasts m93Hornet1 sounds 1)
read(flight j)
expect_json(j 1 blasts m93Hornet1 bombsFired)
expect_json(j C4.wav blasts m93Hornet1 sounds 3)
expect_json(j false blasts m93HornetBomb1 exploded)
string(JSON speed GET "${j}" blasts m93HornetBomb1 speed)
if(speed LESS 39.99 OR speed GREATER 40.01)
  fail("the bomb flies at 40 m/s, not ${speed}")
endif()
read(burst j)
expect_json(j M93HornetBomb explosions explosions 0 itemID)
expect_json(j true explosions explosions 0 hurtCharacter)
read(gone j)
string(JSON left ERROR_VARIABLE none GET "${j}" blasts m93Hornet1)
if(NOT none)
  fail("the launcher should have faded and gone: ${left}")
endif()
expect_screens(hornet_aiming hornet_bomb)
