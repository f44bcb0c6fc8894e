# The tornado and the rain from end to end on the real catalogue. A held, moving finger drives
# the funnel: the doll and the loose bodies are pulled and whirled, debris flies, the stage
# shakes, the doll cries out and bucks come in; lifting fades it and hides it. The rain falls
# straight, slants with the tilt, splashes on the floor, puts out a burning doll, and a held
# finger's umbrella over the doll stops drops; another item thins it out until it is gone.
# Screenshots: the funnel with both swirls, the slanted rain.
include(${SRC}/support/seeded.cmake)

run_seeded("tornado" "2.0 raise-flag Idle
1.5 select-item Tornado
2.0 touch-down 1 300 100
2.3 touch-move 1 420 100
2.6 touch-move 1 560 100
3.5 dump-state ${WORK}/funnel.json
3.5 screenshot ${WORK}/tornado_funnel.png
3.6 touch-up 1 560 100
4.5 dump-state ${WORK}/faded.json
4.6 quit
")
read(funnel j)
expect_json(j "active" tornado state)
string(JSON ticks GET "${j}" tornado ticks)
string(JSON pulled GET "${j}" tornado pulled)
string(JSON opacity GET "${j}" tornado opacity)
string(JSON line GET "${j}" tornado centerLine)
string(JSON swirl0 GET "${j}" tornado swirls 0)
string(JSON swirl1 GET "${j}" tornado swirls 1)
string(JSON cents GET "${j}" playerState cents)
string(JSON bucks GET "${j}" playerState money)
if(ticks LESS 10 OR pulled LESS 10 OR NOT opacity EQUAL 255)
  fail("a held finger drives the funnel every 0.1 s and pulls the doll: ${ticks} ticks, ${pulled} pulls, opacity ${opacity}")
endif()
if(line LESS 10 OR line GREATER 19)
  fail("the funnel glides after the finger (20 m to 37 m): centre line ${line} m")
endif()
if(swirl0 LESS 1 OR swirl1 LESS 1)
  fail("both swirl layers draw through the mask: ${swirl0}, ${swirl1}")
endif()
read(faded j)
expect_json(j "idle" tornado state)
expect_json(j "0" tornado opacity)
string(JSON ticks2 GET "${j}" tornado ticks)
if(ticks2 GREATER ticks AND ticks2 GREATER 17)
  fail("no forces once the finger is lifted: ${ticks} then ${ticks2}")
endif()

run_seeded("rain" "2.0 raise-flag Idle
1.5 character effect fire
2.0 select-item Rain
3.5 dump-state ${WORK}/straight.json
3.6 tilt 0 0.8 -0.6
4.5 dump-state ${WORK}/slanted.json
4.5 screenshot ${WORK}/rain_slanted.png
4.6 tilt 0 0 -1
5.0 touch-down 1 568 250
6.0 dump-state ${WORK}/shielded.json
6.1 touch-up 1 568 250
6.2 select-item Tornado
6.3 dump-state ${WORK}/thinning.json
9.0 dump-state ${WORK}/gone.json
9.1 quit
")
read(straight j)
expect_json(j "false" rain thinning)
string(JSON angle0 GET "${j}" rain angle)
string(JSON gx GET "${j}" rain gravity 0)
string(JSON drops GET "${j}" rain drops)
string(JSON splashes GET "${j}" rain splashes)
string(JSON fire GET "${j}" characterLife fireStateName)
string(JSON out GET "${j}" rain extinguished)
if(angle0 GREATER -89.9 OR angle0 LESS -90.1 OR NOT gx EQUAL 0 OR drops LESS 50 OR splashes LESS 1)
  fail("flat, the rain falls straight and splashes: angle ${angle0}, gravity x ${gx}, ${drops} drops, ${splashes} splashes")
endif()
if(NOT fire STREQUAL "none" OR out LESS 1)
  fail("the rain puts out the burning doll: fire ${fire}, ${out} put out")
endif()
read(slanted j)
string(JSON angle GET "${j}" rain angle)
string(JSON gx GET "${j}" rain gravity 0)
if((angle GREATER -90.5 AND angle LESS -89.5) OR gx EQUAL 0)
  fail("the tilt slants the rain: angle ${angle}, gravity x ${gx}")
endif()
read(shielded j)
string(JSON n LENGTH "${j}" umbrellas)
string(JSON shielded GET "${j}" rain shielded)
if(NOT n EQUAL 1 OR shielded LESS 1)
  fail("a held finger's umbrella stops drops: ${n} umbrellas, ${shielded} drops stopped")
endif()
read(thinning j)
expect_json(j "true" rain thinning)
read(gone j)
string(JSON rain TYPE "${j}" rain)
if(NOT rain STREQUAL "NULL")
  fail("the thinned rain is gone: ${rain}")
endif()

# ---- the disco ball: a touch high up hangs it, the doll dances; a grab swings it, letting go drops it.
run_seeded("disco" "2.0 raise-flag Idle
1.5 select-item DiscoBall
2.0 touch-down 1 600 500
2.05 touch-up 1 600 500
3.0 dump-state ${WORK}/hanging.json
3.0 screenshot ${WORK}/disco_beams.png
3.5 touch-down 2 700 600
3.7 touch-move 2 300 600
3.9 touch-move 2 900 600
4.1 touch-move 2 300 600
4.3 dump-state ${WORK}/swung.json
4.4 touch-up 2 300 600
6.5 dump-state ${WORK}/dropped.json
6.6 quit
")
read(hanging j)
expect_json(j "true" discoBall topStatic)
expect_json(j "false" discoBall held)
expect_json(j "9" discoBall links)
expect_json(j "18" discoBall beams)
expect_json(j "true" discoBall dance)
string(JSON drawn GET "${j}" discoBall beamDraws)
string(JSON stars GET "${j}" discoBall stars)
if(drawn LESS 18 OR stars LESS 1)
  fail("the beams are drawn and the stars sparkle: ${drawn} beam drawings, ${stars} stars")
endif()
read(swung j)
expect_json(j "true" discoBall held)
read(dropped j)
expect_json(j "false" discoBall held)
expect_json(j "true" discoBall freed)
string(JSON y GET "${j}" discoBall ball 1)
if(y GREATER 5)
  fail("let go, the ball drops: at ${y} m")
endif()
