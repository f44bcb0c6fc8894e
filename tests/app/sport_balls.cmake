# The sport balls, as a player plays them with the game's own catalogue: a gentle drag throws
# a baseball up, the doll walks under it, reaches up and holds it in a hand, pleased; grabbing
# the doll drops it; a hard drag throws one that bruises the doll. The basketball hoop stands
# at the left, a ball hangs; a pull computed from where it hangs slings it through the rim,
# the doll jumps for joy and a new ball hangs a second later; a weak pull misses and the doll
# laughs. Screenshots: the catch, the ball dropping through the rim.
include(${SRC}/support/common.cmake)

# Whole numbers of a dumped value in thousandths (a JSON number).
function(milli value out)
  if(value MATCHES "^(-?)([0-9]+)\\.?([0-9]*)")
    set(sign "${CMAKE_MATCH_1}")
    set(whole "${CMAKE_MATCH_2}")
    string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 frac)
    string(REGEX REPLACE "^0+([0-9])" "\\1" frac "${frac}")
    math(EXPR v "${sign}(${whole} * 1000 + ${frac})")
    set(${out} ${v} PARENT_SCOPE)
  else()
    fail("not a number: ${value}")
  endif()
endfunction()
function(isqrt n out)
  set(x ${n})
  if(x LESS 2)
    set(${out} ${x} PARENT_SCOPE)
    return()
  endif()
  math(EXPR y "(${x} + 1) / 2")
  while(y LESS x)
    set(x ${y})
    math(EXPR y "(${x} + ${n} / ${x}) / 2")
  endwhile()
  set(${out} ${x} PARENT_SCOPE)
endfunction()

# ---- baseball: a gentle throw up, the catch -------------------------------------------------
set(catch "3.0 select-item Baseball
3.50 touch-down 1 440 150
3.55 touch-move 1 448 195
3.60 touch-move 1 455 240
3.62 touch-up 1 455 240
3.90 dump-state ${WORK}/tracking.json
5.80 screenshot ${WORK}/catch.png
5.80 dump-state ${WORK}/catch.json
")
run_headless_script("catch" "${catch}6.00 quit\n")
read(tracking j)
string(JSON state GET ${j} baseball state)
string(JSON walking GET ${j} baseball walking)
string(JSON action GET ${j} characterLife action)
string(JSON wx GET ${j} baseball waitingX)
string(JSON x GET ${j} character parts 5 position 0)
if(NOT state STREQUAL "tracking" OR NOT walking OR NOT action STREQUAL "Move" OR NOT wx GREATER x)
  fail("a gentle throw up should be tracked and the doll walk right towards ${wx}: ${state}, walking ${walking}, ${action}, trunk at ${x}")
endif()
read(catch j)
string(JSON state GET ${j} baseball state)
string(JSON hand GET ${j} baseball hand)
string(JSON joint GET ${j} baseball holdJoint)
string(JSON group GET ${j} baseball ball group)
string(JSON bucks GET ${j} playerState money)
string(JSON mood GET ${j} characterLife mood)
if(NOT state STREQUAL "caught" OR hand STREQUAL "none" OR NOT joint OR NOT group EQUAL -2 OR bucks LESS 8 OR mood LESS 3)
  fail("the doll should hold the ball in a hand, paid and pleased: ${state}, hand ${hand}, weld ${joint}, group ${group}, bucks ${bucks}, mood ${mood}")
endif()
string(JSON bx GET ${j} baseball ball position 0)
string(JSON hx GET ${j} baseball handPosition 0)
milli(${bx} bx)
milli(${hx} hx)
math(EXPR off "${bx} - ${hx}")
if(off GREATER 300 OR off LESS -300)
  fail("the caught ball should sit in the hand: ball x ${bx}, hand x ${hx} (mm)")
endif()
string(JSON hx GET ${j} character parts 0 position 0)
string(JSON hy GET ${j} character parts 0 position 1)

# ---- grabbing the doll drops the ball; a hard throw bruises it ------------------------------
file(REMOVE_RECURSE ${WORK}/data)
milli(${hx} hx)
milli(${hy} hy)
math(EXPR px "${hx} * 30 / 1000")
math(EXPR py "${hy} * 30 / 1000")
run_headless_script("drop and bruise" "${catch}5.80 touch-down 2 ${px} ${py}
6.00 dump-state ${WORK}/dropped.json
6.30 touch-up 2 ${px} ${py}
7.20 touch-down 3 150 190
7.25 touch-move 3 280 190
7.30 touch-move 3 400 190
7.32 touch-up 3 400 190
7.90 dump-state ${WORK}/bruised.json
8.00 quit
")
read(dropped j)
string(JSON taken GET ${j} character takenByUser)
string(JSON state GET ${j} baseball state)
string(JSON joint GET ${j} baseball holdJoint)
if(NOT taken OR NOT state STREQUAL "cooling" OR joint)
  fail("grabbing the doll (at ${px}, ${py}) should drop the held ball: taken ${taken}, ${state}, weld ${joint}")
endif()
read(bruised j)
string(JSON thrown GET ${j} baseball thrown)
string(JSON state GET ${j} baseball state)
string(JSON n LENGTH ${j} baseball balls)
math(EXPR last "${n} - 1")
string(JSON bruises GET ${j} baseball balls ${last} bruises)
if(NOT thrown EQUAL 2 OR NOT state STREQUAL "ready" OR bruises LESS 1)
  fail("the hard throw should be thrown untracked and bruise the doll: thrown ${thrown}, ${state}, bruises ${bruises}")
endif()

# ---- basketball: where the ball hangs --------------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
# (the doll's idle chatter is kept quiet, so that its voice is free to laugh)
set(hoop "2.0 raise-flag DisableInactivitySpeech
3.0 select-item Basketball
4.20 dump-state ${WORK}/hanging.json
")
run_headless_script("hoop" "${hoop}4.25 quit\n")
read(hanging j)
string(JSON hoopMade GET ${j} basketball hoop)
string(JSON bx GET ${j} basketball hanging position 0)
string(JSON by GET ${j} basketball hanging position 1)
string(JSON fixed GET ${j} basketball hanging fixedRotation)
string(JSON cx GET ${j} character parts 5 position 0)
string(JSON cy GET ${j} character parts 5 position 1)
if(NOT hoopMade OR NOT fixed)
  fail("a hoop should stand and a ball hang still: hoop ${hoopMade}, fixed rotation ${fixed}")
endif()
foreach(v bx by cx cy)
  milli(${${v}} ${v})
endforeach()
math(EXPR ax "${bx} - ${cx}")
math(EXPR ay "${by} - ${cy}")
if(ax LESS 0)
  math(EXPR ax "-${ax}")
endif()
if(ay LESS 0)
  math(EXPR ay "-${ay}")
endif()
if(ax LESS 3000 OR ay LESS 3000)
  fail("the ball should hang 3 m or more from the trunk in each axis: ${ax}, ${ay} mm")
endif()

# The sling through the rim: up past the top of the world to 38 m and steeply down into the
# rim (4.6 m, a little towards the board, 0.5 m under it), under the ball's gravity with its
# pull (30 + 10000/m).
set(g 56977)       # mm/s²
set(apex 38000)    # mm
math(EXPR h1 "${apex} - ${by}")
math(EXPR h2 "${apex} - 13100")
math(EXPR vy2 "2 * ${g} * ${h1}")
isqrt(${vy2} vy)                       # mm/s
math(EXPR t1 "${vy} * 1000 / ${g}")    # ms
math(EXPR t2sq "2 * ${h2} * 1000000 / ${g}")
isqrt(${t2sq} t2)                      # ms
math(EXPR vx "(4600 - ${bx}) * 1000 / (${t1} + ${t2})")
# The pull is the launch velocity turned back: v m / 94 points (m = 370.68 kg), rounded.
math(EXPR dx "(-${vx} * 37068 / 94 + 50000) / 100000")
math(EXPR dy "-((${vy} * 37068 / 94 + 50000) / 100000)")
set(sx 500)
set(sy 450)
math(EXPR ex "${sx} + ${dx}")
math(EXPR ey "${sy} + ${dy}")
math(EXPR mx "${sx} + ${dx} / 2")
math(EXPR my "${sy} + ${dy} / 2")
# Frames of the flight: the one closest to the rim (the throw leaves at 4.42 s).
math(EXPR at "442 + (${t1} + ${t2}) / 10")
string(REGEX REPLACE "(..)$" ".\\1" ats "${at}")
math(EXPR after "${at} + 40")
string(REGEX REPLACE "(..)$" ".\\1" afters "${after}")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("goal and miss" "${hoop}4.30 touch-down 1 ${sx} ${sy}
4.35 touch-move 1 ${mx} ${my}
4.40 touch-move 1 ${ex} ${ey}
4.42 touch-up 1 ${ex} ${ey}
${ats} screenshot ${WORK}/rim.png
${ats} dump-state ${WORK}/rim.json
${afters} dump-state ${WORK}/goal.json
5.50 dump-state ${WORK}/next.json
7.00 touch-down 2 600 300
7.05 touch-move 2 600 310
7.07 touch-up 2 600 310
7.60 dump-state ${WORK}/miss.json
7.65 quit
")
read(goal j)
string(JSON goals GET ${j} basketball goals)
string(JSON series GET ${j} basketball series)
string(JSON pay GET ${j} basketball lastPay)
string(JSON action GET ${j} characterLife action)
if(NOT goals EQUAL 1 OR NOT series EQUAL 1 OR NOT pay EQUAL 2 OR NOT action STREQUAL "Jump")
  fail("the pull (${dx}, ${dy}) from the ball at (${bx}, ${by}) mm should score and the doll jump: goals ${goals}, series ${series}, pay ${pay}, ${action}")
endif()
read(rim j)
string(JSON y GET ${j} basketball pool 0 position 1)
string(JSON x GET ${j} basketball pool 0 position 0)
milli(${y} y)
milli(${x} x)
if(y LESS 11500 OR y GREATER 15500 OR x LESS 3500 OR x GREATER 6500)
  fail("rim.png should show the ball in the rim: at (${x}, ${y}) mm")
endif()
read(next j)
string(JSON n LENGTH ${j} basketball pool)
string(JSON hangingNow GET ${j} basketball pool 1 hanging)
string(JSON ready GET ${j} basketball readyForThrow)
if(NOT n EQUAL 2 OR NOT hangingNow OR NOT ready)
  fail("a second after the throw a new ball should hang: pool ${n}, hanging ${hangingNow}, ready ${ready}")
endif()
read(miss j)
string(JSON misses GET ${j} basketball misses)
string(JSON series GET ${j} basketball series)
string(JSON laughs GET ${j} basketball laughs)
string(JSON line GET ${j} characterLife linePlaying)
if(NOT misses EQUAL 1 OR NOT series EQUAL 0 OR NOT laughs EQUAL 1 OR NOT line STREQUAL "Hahaha.wav")
  fail("the weak pull should miss, end the series and make the doll laugh: misses ${misses}, series ${series}, laughs ${laughs}, saying ${line}")
endif()
expect_screens(catch rim)
