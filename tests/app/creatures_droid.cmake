# The droid, as a player does it with the game's own catalogue: made by the first touch, it
# comes down onto the stage and lands with dust and a shake; a touch switches it off, one
# near its body on; touches on its launcher fire homing rockets, left of its shoulder the
# minigun fires after the finger, right of it the laser burns the doll and lights gasoline,
# between them it flies after the finger and its jets set the doll on fire; left alone it
# fidgets and puffs steam. The screenshots show the landing, a rocket's trail, the beam on
# the doll and the flight. Then the landing on the other devices.
include(${SRC}/support/common.cmake)

run_headless_script("droid" "2.0 raise-flag Idle
3.0 select-item Droid
3.2 touch-down 1 250 300
3.3 touch-up 1 250 300
3.5 dump-state ${WORK}/falling.json
4.45 screenshot ${WORK}/landing.png
4.45 dump-state ${WORK}/landing.json
5.5 touch-down 2 250 300
5.6 touch-up 2 250 300
5.7 dump-state ${WORK}/off.json
6.0 touch-down 3 250 250
6.1 touch-up 3 250 250
6.2 dump-state ${WORK}/on.json
7.0 touch-down 4 250 350
7.1 touch-up 4 250 350
7.2 dump-state ${WORK}/early.json
8.7 touch-down 5 250 350
8.8 touch-up 5 250 350
8.9 touch-down 6 250 380
9.0 touch-up 6 250 380
9.05 screenshot ${WORK}/rocket.png
9.05 dump-state ${WORK}/rocket.json
10.0 touch-down 7 900 150
10.5 touch-move 7 600 150
11.5 screenshot ${WORK}/beam.png
11.5 dump-state ${WORK}/beam.json
11.6 touch-up 7 600 150
11.7 dump-state ${WORK}/beamoff.json
12.0 touch-down 8 250 147
12.6 touch-move 8 400 300
13.0 touch-move 8 800 360
14.0 screenshot ${WORK}/flight.png
14.0 dump-state ${WORK}/flight.json
14.2 touch-up 8 800 360
16.0 touch-down 9 480 150
16.5 touch-move 9 430 250
17.5 dump-state ${WORK}/gun.json
17.6 touch-up 9 430 250
17.7 dump-state ${WORK}/gunoff.json
25.0 dump-state ${WORK}/idle.json
25.1 select-item Candy
25.3 dump-state ${WORK}/gone.json
25.4 quit
")

read(falling j)
string(JSON state GET ${j} droid droids 0 state)
string(JSON air GET ${j} droid droids 0 onAir)
string(JSON vy GET ${j} droid droids 0 velocity 1)
expect("made by the first touch, it should be coming down: state ${state}, in the air ${air}, vy ${vy}"
       state EQUAL 0 AND air AND vy LESS 0)
read(landing j)
string(JSON landings GET ${j} droid droids 0 landings)
string(JSON air GET ${j} droid droids 0 onAir)
string(JSON shake GET ${j} droid droids 0 lastShake)
string(JSON y GET ${j} droid droids 0 position 1)
expect("it should have landed on the floor with a shake: landings ${landings}, in the air ${air}, shake ${shake}, y ${y}"
       landings EQUAL 1 AND NOT air AND shake GREATER 3 AND y GREATER 6.8 AND y LESS 7.0)
read(off j)
string(JSON state GET ${j} droid droids 0 state)
string(JSON tx GET ${j} droid droids 0 flyTarget 0)
expect("the first touch switches it off and sets no target: state ${state}, target x ${tx}" state EQUAL 1 AND tx EQUAL 0)
read(on j)
string(JSON state GET ${j} droid droids 0 state)
string(JSON enabled GET ${j} droid droids 0 enabled)
expect("a touch near its body switches it on, not yet obeying: state ${state}, enabled ${enabled}" state EQUAL 2 AND NOT enabled)
read(early j)
string(JSON fired GET ${j} droid droids 0 rocketsFired)
expect("a touch before 2.3 s does nothing: ${fired} rockets" fired EQUAL 0)
read(rocket j)
string(JSON fired GET ${j} droid droids 0 rocketsFired)
string(JSON loaded GET ${j} droid droids 0 rocketsLoaded)
string(JSON flying LENGTH ${j} droid rockets)
string(JSON trail GET ${j} droid rockets 0 trail)
expect("two launcher touches fire two rockets with trails: fired ${fired}, loaded ${loaded}, in flight ${flying}, trail ${trail}"
       fired EQUAL 2 AND loaded EQUAL 6 AND flying EQUAL 2 AND trail)
read(beam j)
string(JSON state GET ${j} droid droids 0 state)
string(JSON shown GET ${j} droid droids 0 beamVisible)
string(JSON hits GET ${j} droid droids 0 laserHits)
string(JSON length GET ${j} droid droids 0 beamLength)
string(JSON blasts GET ${j} droid rocketExplosions)
string(JSON bucks GET ${j} economy balances bucks)
expect("the rockets should have found the doll and the laser burn it: blasts ${blasts}, state ${state}, beam ${shown}, hits ${hits}, length ${length}, bucks ${bucks}"
       blasts EQUAL 2 AND state EQUAL 4 AND shown AND hits GREATER 20 AND length GREATER 30 AND bucks GREATER 20)
read(beamoff j)
string(JSON state GET ${j} droid droids 0 state)
string(JSON shown GET ${j} droid droids 0 beamVisible)
expect("the release ends the laser: state ${state}, beam ${shown}" state EQUAL 2 AND NOT shown)
read(flight j)
string(JSON state GET ${j} droid droids 0 state)
string(JSON air GET ${j} droid droids 0 onAir)
string(JSON burns GET ${j} droid droids 0 jetBurns)
string(JSON rate GET ${j} droid droids 0 jetRates 0)
string(JSON x GET ${j} droid droids 0 position 0)
expect("it should fly after the finger with its jets burning the doll: state ${state}, in the air ${air}, burns ${burns}, jet rate ${rate}, x ${x}"
       state EQUAL 6 AND air AND burns GREATER 0 AND rate GREATER 0 AND x GREATER 11)
read(gun j)
string(JSON state GET ${j} droid droids 0 state)
string(JSON gun GET ${j} droid droids 0 gun)
string(JSON angle GET ${j} droid droids 0 leftArmAngle)
string(JSON landings GET ${j} droid droids 0 landings)
expect("landed again, left of its shoulder the minigun should fire after the finger: state ${state}, gun ${gun}, arm ${angle}, landings ${landings}"
       state EQUAL 3 AND gun AND landings EQUAL 2 AND angle LESS 0.5)
read(gunoff j)
string(JSON gun GET ${j} droid droids 0 gun)
expect("the release takes the minigun away: ${gun}" NOT gun)
read(idle j)
string(JSON fidgets GET ${j} droid droids 0 fidgets)
string(JSON puffs GET ${j} droid droids 0 steamPuffs)
expect("left alone it fidgets and puffs steam: fidgets ${fidgets}, puffs ${puffs}" fidgets GREATER 0 AND puffs GREATER 1)
read(gone j)
string(JSON n LENGTH ${j} droid droids)
expect("another item takes the droid away: ${n} left" n EQUAL 0)
expect_screens(landing rocket beam flight)

# ---- the landing on each device: out of the thick top edge and onto the floor --------------------
file(WRITE ${WORK}/land.txt "3.0 select-item Droid
3.2 touch-down 1 200 150
3.3 touch-up 1 200 150
6.0 dump-state ${WORK}/land.json
6.1 quit
")
foreach(device phone phone-retina tablet)
  file(REMOVE_RECURSE ${WORK}/data)
  run_grumbo(--device ${device} --headless --skip-logo --script ${WORK}/land.txt)
  expect_ok("the landing on ${device}")
  read(land j)
  string(JSON landings GET ${j} droid droids 0 landings)
  string(JSON air GET ${j} droid droids 0 onAir)
  string(JSON y GET ${j} droid droids 0 position 1)
  expect("on ${device} the droid should stand on the floor: landings ${landings}, in the air ${air}, y ${y}"
         landings EQUAL 1 AND NOT air AND y GREATER 6.8 AND y LESS 7.0)
endforeach()
