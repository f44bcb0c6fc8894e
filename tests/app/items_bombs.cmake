# Grenades, bombs and rockets from end to end on the real catalogue: an F1, a round bomb and
# a cluster bomb go off by their fuses (the cluster bomb's six small bombs after it); the
# holy grenade's blast slows the world to 5 % and it comes back to full speed; a swipe
# launches a volley of four rockets that blow where they hit. Screenshots: the bombs lying,
# the rockets in flight.
include(${SRC}/support/common.cmake)

run_headless_script("bombs run" "2.0 raise-flag Idle
3.0 select-item F1
3.1 touch-down 1 300 400
3.2 touch-move 1 300 380
3.3 touch-up 1 300 380
3.5 select-item RoundedBomb
3.6 touch-down 2 200 400
3.7 touch-move 2 200 380
3.8 touch-up 2 200 380
4.0 select-item ClusterBomb
4.1 touch-down 3 800 400
4.2 touch-move 3 800 380
4.3 touch-up 3 800 380
4.5 screenshot ${WORK}/bombs.png
5.0 select-item HolyGrenade
5.1 touch-down 4 400 500
5.2 touch-move 4 400 480
5.3 touch-up 4 400 480
6.8 dump-state ${WORK}/fuses.json
9.3 dump-state ${WORK}/holy.json
10.5 select-item RocketVolley
10.6 touch-down 5 100 500
10.65 touch-move 5 160 500
10.7 touch-move 5 220 500
10.75 touch-up 5 220 500
10.85 screenshot ${WORK}/rockets.png
10.86 dump-state ${WORK}/volley.json
14.0 dump-state ${WORK}/done.json
14.1 quit
")

read(fuses j)
string(JSON booms GET "${j}" explosions count)
if(booms LESS 1)
  message(FATAL_ERROR "the F1 should have gone off by its fuse: ${booms} explosions")
endif()
read(holy j)
string(JSON booms_holy GET "${j}" explosions count)
string(JSON slow GET "${j}" explosives slowFactor)
if(booms_holy LESS 10 OR NOT slow LESS 0.2)
  message(FATAL_ERROR "the round bomb, the cluster bomb with its six small ones and the holy grenade go off, and the world slows: ${booms_holy} explosions, slow factor ${slow}")
endif()
read(volley j)
string(JSON rockets GET "${j}" explosives rockets)
if(NOT rockets EQUAL 4)
  message(FATAL_ERROR "a swipe launches four rockets: ${rockets}")
endif()
read(done j)
string(JSON rockets GET "${j}" explosives rockets)
string(JSON booms GET "${j}" explosions count)
string(JSON slow GET "${j}" explosives slowFactor)
math(EXPR rocket_booms "${booms} - ${booms_holy}")
if(NOT rockets EQUAL 0 OR NOT rocket_booms EQUAL 4 OR NOT slow EQUAL 1)
  message(FATAL_ERROR "the rockets blow where they hit and the world is back to speed: ${rockets} flying, ${rocket_booms} blasts, slow factor ${slow}")
endif()
expect_screens(bombs rockets)
