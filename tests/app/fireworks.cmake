# The fireworks from end to end on the real catalogue: a firework gun volley snakes into the
# doll, bursts, hurts and pays; a touch on the battery shakes it, fires its salvo and paints
# the flag row by row while the doll dances; a thrown rocket bursts into four tails; the
# fireworks show starts its music and the dance, raises its launchers, and another item picked
# mid-show stops it. Screenshots: a volley, the flag at about 4 s.
include(${SRC}/support/seeded.cmake)

run_seeded("gun and battery" "2.0 raise-flag Idle
2.0 select-item FireWorkGun
2.5 dump-state ${WORK}/before.json
2.6 touch-down 1 150 300
2.7 touch-move 1 250 300
2.75 touch-move 1 350 310
2.8 touch-up 1 400 310
3.05 screenshot ${WORK}/fireworks_volley.png
4.0 dump-state ${WORK}/volley.json
4.5 select-item FireWorkUSA
5.0 touch-down 2 620 110
5.05 touch-up 2 620 110
5.5 dump-state ${WORK}/shaking.json
9.0 screenshot ${WORK}/fireworks_flag.png
9.0 dump-state ${WORK}/flag.json
12.6 dump-state ${WORK}/ready.json
12.7 select-item FireWorkSimpleRocket
13.0 touch-down 3 300 300
13.1 touch-move 3 400 350
13.2 touch-up 3 450 380
15.5 dump-state ${WORK}/rocket.json
15.6 quit
")
read(before j)
string(JSON health0 GET "${j}" character health)
read(volley j)
string(JSON bursts GET "${j}" fireworks gunBurstsRunning)
string(JSON health1 GET "${j}" character health)
string(JSON money GET "${j}" playerState money)
if(bursts LESS 1 OR NOT health1 LESS health0 OR money LESS 1)
  fail("the volley bursts, hurts and pays: ${bursts} bursts running, health ${health0} -> ${health1}, ${money} bucks")
endif()
read(shaking j)
expect_json(j "true" fireworks batteries 0 showRunning)
expect_json(j "true" fireworks batteries 0 dancing)
string(JSON shake GET "${j}" fireworks batteries 0 shakeAmplitude)
if(shake LESS 0.1)
  fail("the box shakes harder through its first second: ${shake} m")
endif()
read(flag j)
expect_json(j "12" fireworks batteries 0 flagSizzles)
string(JSON fired GET "${j}" fireworks batteries 0 rocketsFired)
string(JSON action GET "${j}" characterLife action)
if(fired LESS 10 OR NOT action STREQUAL "Dance")
  fail("the salvo flies and the doll dances: ${fired} rockets, action ${action}")
endif()
read(ready j)
expect_json(j "false" fireworks batteries 0 showRunning)
expect_json(j "false" fireworks batteries 0 dancing)
read(rocket j)
string(JSON bursts GET "${j}" fireworks bursts)
string(JSON tails GET "${j}" fireworks rockets)
if(NOT bursts EQUAL 1 OR NOT tails EQUAL 4)
  fail("the thrown rocket bursts into four tails: ${bursts} bursts, ${tails} tails")
endif()

run_seeded("show" "2.0 raise-flag Idle
2.0 select-item 4thJulyFireWork
2.5 dump-state ${WORK}/show_start.json
12.5 dump-state ${WORK}/show_launchers.json
12.6 select-item FireWorkGun
13.0 dump-state ${WORK}/show_stopped.json
13.1 quit
")
read(show_start j)
expect_json(j "true" fireworks show running)
expect_json(j "true" fireworks show dancing)
expect_json(j "USA_music.mp3" fireworks music)
expect_json(j "true" fireworks musicPlaying)
expect_json(j "0" fireworks show sparklers)
read(show_launchers j)
expect_json(j "6" fireworks show sparklers)
expect_json(j "2" fireworks show salutGuns)
expect_json(j "8" fireworks show fireWorkGuns)
string(JSON loaded GET "${j}" fireworks show loadedRockets)
if(loaded LESS 8)
  fail("the firework launchers are loaded: ${loaded}")
endif()
read(show_stopped j)
string(JSON show TYPE "${j}" fireworks show)
string(JSON action GET "${j}" characterLife action)
string(JSON volume GET "${j}" fireworks musicVolume)
if(NOT show STREQUAL "NULL" OR action STREQUAL "Dance" OR NOT volume EQUAL 0)
  fail("another item ends the show, its dance and its music: show ${show}, action ${action}, music volume ${volume}")
endif()
