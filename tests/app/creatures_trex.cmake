# The tyrannosaur, as a player meets it: one touch with the T-Rex picked; footfalls shake the
# stage while it is unseen and the doll walks to its spot; it walks in, screams twice while the doll
# trembles, lunges for the head, eats on the doll's welded legs while the copies fly into its mouth,
# screams and walks out. Picking another item during the approach, a scream or the meal sends it
# running off and gives the doll back whole; a knocked-out doll sees it run across. The screenshots
# show a scream, the meal with its copies and the legs left standing.
include(${SRC}/support/common.cmake)

macro(trex name)
  read(${name} j)
  string(JSON t TYPE ${j} trex)
  if(t STREQUAL "NULL")
    set(state "gone")
  else()
    string(JSON state GET ${j} trex stateName)
  endif()
endmacro()

set(start "2.0 raise-flag Idle\n3.0 select-item TRex\n3.2 touch-down 1 600 300\n3.3 touch-up 1 600 300\n")

# ---- the whole visit ------------------------------------------------------------------------------
run_headless_script("visit" "${start}5.0 dump-state ${WORK}/approach.json
7.2 dump-state ${WORK}/walkin.json
12.5 screenshot ${WORK}/scream.png
12.5 dump-state ${WORK}/scream.json
16.0 dump-state ${WORK}/second.json
19.6 dump-state ${WORK}/meal.json
20.5 screenshot ${WORK}/meal.png
20.5 dump-state ${WORK}/copies.json
23.0 screenshot ${WORK}/legs.png
23.0 dump-state ${WORK}/legs.json
26.0 dump-state ${WORK}/walkout.json
36.0 dump-state ${WORK}/gone.json
36.1 quit
")
trex(approach)
string(JSON n GET ${j} trex unseenFootfalls)
string(JSON seen GET ${j} trex visible)
string(JSON takeable GET ${j} character takeable)
expect("before the first footfall the T-Rex is unseen and approaching: ${state}, footfalls ${n}, visible ${seen}"
       state STREQUAL "approach" AND n EQUAL 1 AND NOT seen)
trex(walkin)
string(JSON n GET ${j} trex unseenFootfalls)
string(JSON walking GET ${j} trex walking)
string(JSON shake GET ${j} trex lastShake)
string(JSON seen GET ${j} trex visible)
expect("after two footfalls (the last shaking 0.26 m) it walks in seen: ${state}, ${n}, shake ${shake}, visible ${seen}"
       state STREQUAL "walkIn" AND n EQUAL 3 AND seen AND shake GREATER 0.259 AND shake LESS 0.261)
expect("the doll walks to its spot meanwhile" walking)
trex(scream)
string(JSON dest GET ${j} trex destination)
string(JSON x GET ${j} character parts 5 position 0)
expect("the first scream comes with the doll at its spot: ${state}, trunk at ${x} for ${dest}" state STREQUAL "firstScream")
trex(second)
string(JSON fear GET ${j} trex fear)
expect("the second scream frightens the doll: ${state}, fear ${fear}" state STREQUAL "secondScream" AND fear)
trex(meal)
string(JSON weld GET ${j} trex legWeld)
string(JSON head GET ${j} trex copies head)
string(JSON money GET ${j} trex money)
string(JSON out GET ${j} character knockedOut)
expect("the lunge took the head (200 bucks) and the legs are welded: ${state}, weld ${weld}, head copy ${head}, ${money}, out ${out}"
       state STREQUAL "eating" AND weld AND head AND money EQUAL 200 AND out)
trex(copies)
string(JSON arm GET ${j} trex copies leftArm)
string(JSON trunk GET ${j} trex copies trunk)
expect("arms and trunk fly into the mouth: ${arm} ${trunk}" arm AND trunk)
trex(legs)
string(JSON weld GET ${j} trex legWeld)
expect("after eating it screams over the standing legs: ${state}, weld ${weld}" state STREQUAL "screamAfterEating" AND weld)
trex(walkout)
string(JSON weld GET ${j} trex legWeld)
string(JSON head GET ${j} trex copies head)
expect("then it walks out and lets the legs go: ${state}, weld ${weld}, head copy ${head}" state STREQUAL "walkOut" AND NOT weld AND NOT head)
trex(gone)
expect("it is gone once off the screen: ${state}" state STREQUAL "gone")
doll_whole("${j}" whole)
expect("the doll is whole again after its knock-out" whole)

# ---- another item during the approach, a scream, the meal ------------------------------------------
foreach(times "4.5;4.52;5.3" "12.5;12.52;13.3" "20.5;20.52;21.3")
  list(GET times 0 when)
  list(GET times 1 soon)
  list(GET times 2 later)
  file(REMOVE_RECURSE ${WORK}/data)
  run_headless_script("switch at ${when}" "${start}${when} select-item Candy
${soon} dump-state ${WORK}/run.json
${later} dump-state ${WORK}/after.json
${later} screenshot ${WORK}/run${when}.png
")
  trex(run)
  string(JSON z GET ${j} trex z)
  string(JSON seen GET ${j} trex visible)
  string(JSON weld GET ${j} trex legWeld)
  string(JSON walking GET ${j} trex walking)
  expect("another item at ${when} s makes it run off: ${state}, z ${z}, visible ${seen}, weld ${weld}"
         state STREQUAL "runAway" AND z EQUAL 750 AND seen AND NOT weld)
  doll_whole("${j}" whole)
  string(JSON takeable GET ${j} character takeable)
  expect("and gives the doll back whole and draggable at ${when} s: ${whole} ${takeable}" whole AND takeable)
  trex(after)
  if(when STREQUAL "4.5" AND NOT state STREQUAL "gone")
    string(JSON n GET ${j} trex unseenFootfalls)
    expect("no more unseen footfalls after the switch: ${n}" n EQUAL 1)
  endif()
endforeach()

# ---- a knocked-out doll: the run across ------------------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("knocked out" "2.0 raise-flag Idle
2.5 character damage 5000 Objects
3.0 select-item TRex
3.2 touch-down 1 600 300
3.3 touch-up 1 600 300
3.4 dump-state ${WORK}/across.json
10.0 dump-state ${WORK}/acrossgone.json
10.1 quit
")
trex(across)
string(JSON x GET ${j} trex x)
string(JSON seen GET ${j} trex visible)
string(JSON walking GET ${j} trex walking)
expect("with the doll knocked out it runs across from far away: ${state}, x ${x}, visible ${seen}"
       state STREQUAL "runAway" AND seen AND NOT walking AND (x LESS -90 OR x GREATER 125))
trex(acrossgone)
expect("and is gone past the far edge: ${state}" state STREQUAL "gone")
expect_screens(scream meal legs run4.5 run12.5 run20.5)
