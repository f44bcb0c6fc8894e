# The giant scorpion on the real catalogue: picked with the doll in the middle, it walks in
# from the right and stops 90 points (times the scale) inside the edge; a finger left of it
# makes it walk left until its centre passes the finger; a tap on its body with the doll
# in reach raises the claws, catches and stings the doll; taps while it holds repeat the
# sting, four in one 0.4 s window make the repeat 0.55 s; the claws let go, and 10 s later
# the swollen, vomiting doll bursts (150 bucks) and 5 s after that comes back whole at 5 m
# from the edge away from the scorpion. Another item mid-sting gives the doll back; an
# animation that lost its message is logged. Screenshots: the walk in, the doll in the claws.
include(${SRC}/support/common.cmake)

macro(scorpion json var)
  string(JSON ${var} GET ${${json}} scorpion ${ARGN})
endmacro()

# The doll stands at x 566; the scorpion's body centre stops at 1136 - 180 = 956.
set(walk "2.0 raise-flag Idle
2.5 select-item Scorpion
3.6 screenshot ${WORK}/scorpion_walk.png
6.0 dump-state ${WORK}/in.json
6.5 touch-down 1 680 500
8.2 touch-up 1 680 500
8.6 dump-state ${WORK}/walked.json
9.0 touch-down 2 790 150
9.05 touch-up 2 790 150
")
file(WRITE ${WORK}/run.txt "${walk}9.5 dump-state ${WORK}/caught.json
9.7 screenshot ${WORK}/scorpion_holds.png
10.2 touch-down 3 790 150
10.22 touch-up 3 790 150
10.26 touch-down 3 790 150
10.28 touch-up 3 790 150
10.32 touch-down 3 790 150
10.34 touch-up 3 790 150
10.38 touch-down 3 790 150
10.4 touch-up 3 790 150
11.6 touch-down 4 790 150
11.62 touch-up 4 790 150
11.8 dump-state ${WORK}/repeat.json
15.0 dump-state ${WORK}/released.json
23.8 dump-state ${WORK}/before_burst.json
24.4 dump-state ${WORK}/burst.json
29.0 dump-state ${WORK}/before_back.json
29.6 dump-state ${WORK}/back.json
29.7 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("scorpion run")

read(in in)
scorpion(in x centerX)
scorpion(in left facesLeft)
scorpion(in control control)
scorpion(in legs legState)
if(NOT left OR NOT control OR NOT legs EQUAL 0 OR x LESS 946 OR x GREATER 966)
  fail("with the doll in the middle the scorpion comes from the right and stops at 956: facing left ${left}, control ${control}, legs ${legs}, centre ${x}")
endif()
read(walked walked)
scorpion(walked x centerX)
scorpion(walked reach clawsReachDoll)
# The scorpion's update runs twice a frame: its body's object and its own schedule.
scorpion(in calls0 updateCalls)
scorpion(walked calls updateCalls)
math(EXPR calls "${calls} - ${calls0}")
if(calls LESS 310 OR calls GREATER 314)
  fail("2.6 s (156 frames) make 312 update calls: ${calls}")
endif()
if(x GREATER 680 OR x LESS 640 OR NOT reach)
  fail("the scorpion walks left until its centre passes the finger at 680, its claws then reach the doll: centre ${x}, reach ${reach}")
endif()
read(caught caught)
scorpion(caught holding holding)
scorpion(caught claws clawsState)
scorpion(caught stings stings)
if(NOT holding OR NOT claws EQUAL 1 OR NOT stings EQUAL 1)
  fail("a tap with the doll in reach raises the claws, catches and stings: holding ${holding}, claws ${claws}, stings ${stings}")
endif()
read(repeat repeat)
scorpion(repeat stung stung)
scorpion(repeat last lastStingDuration)
scorpion(repeat holding holding)
if(NOT stung OR NOT holding OR last LESS 0.549 OR last GREATER 0.551)
  fail("four taps of one window make the repeated sting 0.55 s: stung ${stung}, holding ${holding}, last sting ${last}")
endif()
read(released released)
scorpion(released holding holding)
scorpion(released stung stung)
scorpion(released d attackDuration)
scorpion(released claws clawsState)
if(holding OR NOT stung OR NOT claws EQUAL 0 OR d LESS 1.149 OR d GREATER 1.151)
  fail("after the last sting the claws let the stung doll go and the repeats are 1.15 s again: holding ${holding}, stung ${stung}, claws ${claws}, ${d} s")
endif()
read(before_burst bb)
read(burst burst)
string(JSON ko0 GET ${bb} character knockedOut)
string(JSON ko GET ${burst} character knockedOut)
string(JSON m0 GET ${bb} playerState money)
string(JSON m GET ${burst} playerState money)
string(JSON trunkY GET ${burst} character parts 5 position 1)
string(JSON vomiting GET ${bb} poison needVomit)
scorpion(burst bursts bursts)
math(EXPR paid "${m} - ${m0}")
if(ko0 OR NOT vomiting OR NOT ko OR NOT bursts EQUAL 1 OR NOT paid EQUAL 150 OR trunkY GREATER -90)
  fail("10 s after the release the vomiting doll bursts, knocked out, its trunk out of the world, 150 paid: before ${ko0} vomiting ${vomiting}, after ${ko}, bursts ${bursts}, paid ${paid}, trunk y ${trunkY}")
endif()
read(before_back bk0)
read(back back)
scorpion(bk0 r0 resets)
scorpion(back r resets)
string(JSON tx GET ${back} character parts 5 position 0)
string(JSON ko GET ${back} character knockedOut)
string(JSON a GET ${back} character parts 4 attached)
if(NOT r0 EQUAL 0 OR NOT r EQUAL 1 OR ko OR NOT a OR tx LESS 4 OR tx GREATER 6.5)
  fail("5 s after the burst the doll is back whole 5 m from the left edge (the scorpion is right of the middle): resets ${r0} -> ${r}, knocked out ${ko}, arm attached ${a}, trunk x ${tx}")
endif()
expect_screens(scorpion_walk scorpion_holds)

# ---- another item mid-sting -------------------------------------------------------------------------
file(WRITE ${WORK}/switch.txt "${walk}9.6 dump-state ${WORK}/sw_holding.json
9.7 select-item Buzzsaw
10.0 dump-state ${WORK}/sw_after.json
10.1 quit
")
file(REMOVE_RECURSE ${WORK}/data)  # a fresh player, as in the first run
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/switch.txt)
expect_ok("switch run")
read(sw_holding sh)
read(sw_after sa)
scorpion(sh holding holding)
string(JSON s TYPE ${sa} scorpion)
string(JSON vomit GET ${sa} poison needVomit)
string(JSON mood GET ${sa} characterLife mood)
string(JSON tx GET ${sa} character parts 5 position 0)
if(NOT holding OR NOT s STREQUAL "NULL" OR vomit OR NOT mood EQUAL 2 OR tx LESS 17 OR tx GREATER 21)
  fail("another item mid-sting lets the doll go and puts it back in the middle: holding ${holding}, then ${s}, vomit ${vomit}, mood ${mood}, trunk x ${tx}")
endif()

# ---- an animation without its message -------------------------------------------------------------
file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
file(READ ${WORK}/res/BigScorpionClawsUp.qkanim anim)
string(REPLACE "<string>CatchGrumbo</string>" "<string>Nothing</string>" anim "${anim}")
file(WRITE ${WORK}/res/BigScorpionClawsUp.qkanim "${anim}")
file(WRITE ${WORK}/silent.txt "${walk}9.6 dump-state ${WORK}/silent.json
9.7 quit
")
file(REMOVE_RECURSE ${WORK}/data)
run_grumbo(--headless --skip-logo --seed 3 --resources ${WORK}/res --script ${WORK}/silent.txt)
expect_ok("run with a silent claws animation")
string(REGEX MATCHALL "sends no \"CatchGrumbo\"" lines "${GRUMBO_OUT}${GRUMBO_ERR}")
list(LENGTH lines n)
read(silent silent)
scorpion(silent holding holding)
scorpion(silent claws clawsState)
if(NOT n EQUAL 1 OR holding OR NOT claws EQUAL 1)
  fail("claws that never send their catch are logged once and hold nothing: ${n} lines, holding ${holding}, claws ${claws}")
endif()
