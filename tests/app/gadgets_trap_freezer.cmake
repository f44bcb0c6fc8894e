# The bear trap and the freezer from end to end on the real catalogue. Traps thrown at the
# ceiling, the right wall and the floor turn in flight, snap flat there and arm with a clip;
# the doll walks onto the floor trap and its leg is caught (20 health, 2 bucks). A finger held
# 4 s charges the freezer's cloud, the beam flies and the doll stands in ice, welded by seven
# welds, which thaws by itself after 15 s; a second run melts it under the military laser.
# Screenshots: the traps on the ceiling and the wall, the caught leg, the charging cloud, the
# beam, the doll in ice.
include(${SRC}/support/seeded.cmake)

# ---- the bear traps --------------------------------------------------------------------------
run_seeded("traps" "2.0 raise-flag Idle
1.5 select-item Trap
2.0 touch-down 1 300 300
2.1 touch-move 1 300 450
2.2 touch-move 1 300 600
2.3 touch-up 1 300 600
2.5 touch-down 2 900 300
2.6 touch-move 2 1000 300
2.7 touch-up 2 1000 300
3.0 touch-down 3 760 200
3.05 touch-up 3 760 195
3.2 touch-down 4 400 20
3.25 touch-up 4 400 20
4.5 dump-state ${WORK}/armed.json
4.5 screenshot ${WORK}/trap_ceiling.png
4.6 character action walk 6
8.0 dump-state ${WORK}/caught.json
8.0 screenshot ${WORK}/trap_caught.png
8.1 quit
")
read(armed j)
string(JSON n LENGTH "${j}" bearTraps)
if(NOT n EQUAL 3)
  fail("three throws make three traps (the touch under a metre makes none): ${n}")
endif()
string(JSON health0 GET "${j}" character health)
string(JSON bucks0 GET "${j}" playerState money)
# In the order thrown: the ceiling, the right wall, the floor.
expect_json(j "ceiling" bearTraps 0 edge)
expect_json(j "rightWall" bearTraps 1 edge)
expect_json(j "floor" bearTraps 2 edge)
foreach(i 0 1 2)
  expect_json(j "armed" bearTraps ${i} state)
  expect_json(j "true" bearTraps ${i} static)
  expect_json(j "1" bearTraps ${i} clips)
endforeach()
string(JSON a GET "${j}" bearTraps 0 angle)
string(JSON y GET "${j}" bearTraps 2 position 1)
if(a LESS 3.14 OR a GREATER 3.15 OR NOT y EQUAL 2)
  fail("the ceiling trap hangs upside down and the floor trap lies at 2 m: angle ${a}, floor y ${y}")
endif()
read(caught j)
expect_json(j "holding" bearTraps 2 state)
expect_json(j "character:GrumboRLeg" bearTraps 2 holds)
expect_json(j "1" bearTraps 2 bites)
expect_json(j "trap_01.wav" bearTraps 2 lastSound)
string(JSON health1 GET "${j}" character health)
string(JSON bucks1 GET "${j}" playerState money)
math(EXPR paid "${bucks1} - ${bucks0}")
if(NOT paid EQUAL 2)
  fail("a caught leg pays 2 bucks: ${bucks0} then ${bucks1}")
endif()
if(NOT health1 LESS health0)
  fail("a caught leg costs health: ${health0} then ${health1}")
endif()

# ---- the freezer ----------------------------------------------------------------------------------
run_seeded("freezer" "2.0 raise-flag Idle
1.5 select-item Freezer
2.0 touch-down 1 250 450
4.0 screenshot ${WORK}/freezer_cloud.png
4.0 dump-state ${WORK}/charging.json
6.05 screenshot ${WORK}/freezer_beam.png
6.5 touch-up 1 250 450
7.5 dump-state ${WORK}/frozen.json
7.5 screenshot ${WORK}/freezer_ice.png
21.5 dump-state ${WORK}/melting.json
23.0 dump-state ${WORK}/thawed.json
23.1 quit
")
read(charging j)
expect_json(j "true" freezer charging)
expect_json(j "true" freezer cloudActive)
expect_json(j "0" freezer beams)
read(frozen j)
expect_json(j "1" freezer beams)
expect_json(j "1" freezer blocksMade)
expect_json(j "true" freezer frozenInBlock)
expect_json(j "7" freezer blocks 0 welds)
expect_json(j "false" freezer blocks 0 melting)
read(melting j)
expect_json(j "true" freezer blocks 0 melting)
read(thawed j)
string(JSON n LENGTH "${j}" freezer blocks)
if(NOT n EQUAL 0)
  fail("the block is gone a second after it starts to melt: ${n} blocks")
endif()
expect_json(j "false" freezer frozenInBlock)

# The military laser across the block melts it long before its time.
run_seeded("freezer and laser" "2.0 raise-flag Idle
1.5 select-item Freezer
2.0 touch-down 1 250 450
6.5 touch-up 1 250 450
7.0 dump-state ${WORK}/iced.json
7.2 select-item MilitaryLaser
7.4 touch-down 2 40 250
7.45 touch-down 3 1100 250
8.5 dump-state ${WORK}/lasering.json
11.0 dump-state ${WORK}/lasered.json
11.1 quit
")
read(iced j)
expect_json(j "7" freezer blocks 0 welds)
read(lasering j)
expect_json(j "true" freezer blocks 0 melting)
expect_json(j "false" freezer blocks 0 broken)
string(JSON melts GET "${j}" freezer blocks 0 meltRequests)
if(melts LESS 50)
  fail("the beam's heat hits melt the block at the 50th: ${melts}")
endif()
read(lasered j)
string(JSON n LENGTH "${j}" freezer blocks)
if(NOT n EQUAL 0)
  fail("the melted block is gone: ${n} blocks")
endif()
expect_json(j "false" freezer frozenInBlock)
