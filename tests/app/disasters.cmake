# The disasters and the hail storm from end to end on the real catalogue, by touches. A tap
# brings the strike's ring; the doll walks there, is penned, burned, paid for and cut, and the
# beam retracts. The rain's asteroids explode and set the doll alight. The quake shakes, drops
# stones and puts the layer back. A held finger whirls the doll as boulders come in. The hail
# darkens the stage and freezes the doll in time. With the sound off nothing vibrates.
# The air strike's crosshair and its fan of missiles, each bursting with a shock wave.
# Screenshots: the ring, the beam, the field, the hail, the fan.
include(${SRC}/support/seeded.cmake)

run_seeded("orbital strike" "2.0 select-item OrbitalStrike
2.5 touch-down 1 330 250
2.55 touch-up 1 330 250
3.2 dump-state ${WORK}/ring.json
3.2 screenshot ${WORK}/strike_ring.png
9.6 dump-state ${WORK}/beam.json
9.6 screenshot ${WORK}/strike_beam.png
18.0 dump-state ${WORK}/gone.json
18.1 quit
")
read(ring j)
expect_json(j "6" disasters strike aimingBeams)
expect_json(j "true" disasters strike running)
read(beam j)
expect_json(j "true" disasters strike mainBeam)
expect_json(j "true" disasters strike shock)
expect_json(j "2" disasters strike walls)
string(JSON hits GET "${j}" disasters strike hits)
string(JSON bucks GET "${j}" playerState money)
if(hits LESS 10 OR bucks LESS 1)
  fail("the beam burns and pays the penned doll: ${hits} hits, ${bucks} bucks")
endif()
read(gone j)
expect_json(j "false" disasters strike running)
expect_json(j "1" disasters strike strikes)

run_seeded("asteroids and quake" "2.0 select-item Asteroids
7.5 dump-state ${WORK}/rain.json
8.0 select-item Earthquake
9.0 dump-state ${WORK}/quake.json
13.0 dump-state ${WORK}/after.json
13.1 quit
")
read(rain j)
string(JSON made GET "${j}" disasters rain made)
string(JSON booms GET "${j}" disasters rain explosions)
if(made LESS 5 OR booms LESS 1)
  fail("one asteroid a second, exploding on impact: ${made} made, ${booms} explosions")
endif()
read(quake j)
expect_json(j "quaking" disasters quake state)
string(JSON vibes GET "${j}" disasters vibrations)
if(vibes LESS 3)
  fail("the impacts and the quake's ticks vibrate: ${vibes}")
endif()
read(after j)
expect_json(j "idle" disasters quake state)
expect_json(j "37" disasters quake ticks)
expect_json(j "0.0" disasters quake layerPosition 0)
expect_json(j "0.0" disasters quake layerPosition 1)

run_seeded("gravity field and hail" "2.0 select-item GravityField
2.5 touch-down 1 200 200
4.0 dump-state ${WORK}/field.json
4.0 screenshot ${WORK}/gravity_field.png
4.1 touch-up 1 200 200
4.5 dump-state ${WORK}/collapsed.json
5.0 select-item Hail
7.0 screenshot ${WORK}/hail.png
14.0 dump-state ${WORK}/hail.json
14.1 quit
")
read(field j)
expect_json(j "true" disasters field held)
expect_json(j "true" disasters field anchor)
expect_json(j "true" disasters field groundCollisionDisabled)
string(JSON boulders GET "${j}" disasters field bouldersMade)
if(boulders LESS 2)
  fail("boulders come in every 0.5 s while the field is held: ${boulders}")
endif()
read(collapsed j)
expect_json(j "false" disasters field held)
expect_json(j "false" disasters field groundCollisionDisabled)
read(hail j)
expect_json(j "16" disasters hail stones)
expect_json(j "false" disasters hail launched)
string(JSON bounces GET "${j}" disasters hail bounces)
if(bounces LESS 10)
  fail("the decorative hail bounces on the floor: ${bounces}")
endif()

# The strike comes 4 s after the pilot's line (up to 3 s long), fires its five missiles over
# 0.8 s and is over 2.1 s later: in the air by 8.6 s for this seed, done by 11.8 s for any line.
run_seeded("air strike" "2.0 select-item AirStrike
2.5 touch-down 1 330 250
2.55 touch-up 1 330 250
3.0 dump-state ${WORK}/target.json
8.6 screenshot ${WORK}/air_strike_fan.png
11.8 dump-state ${WORK}/struck.json
11.9 quit
")
read(target j)
expect_json(j "target set" blasts airStrike state)
expect_json(j "true" blasts airStrike aim)
read(struck j)
expect_json(j "idle" blasts airStrike state)
expect_json(j "5" blasts airStrike missilesFired)
string(JSON waves GET "${j}" blasts airStrike waves)
if(waves LESS 3)
  fail("the missiles burst with shock waves: ${waves}")
endif()

# Aimed by holding the doll, the crosshair rides the torso until the strike fires; it fades out
# there and the run ends cleanly.
run_seeded("air strike on the held doll" "2.5 select-item AirStrike
3.0 touch-down 2 567 170
3.3 touch-move 2 567 300
3.6 dump-state ${WORK}/riding.json
4.1 touch-up 2 567 300
11.8 dump-state ${WORK}/held_struck.json
12.0 quit
")
read(riding j)
expect_json(j "target set" blasts airStrike state)
expect_json(j "true" blasts airStrike aimBound)
read(held_struck j)
expect_json(j "false" blasts airStrike aim)
expect_json(j "5" blasts airStrike missilesFired)
