# The household things and food of the catalogue from end to end, by touches: a keyboard thrown
# at the doll loses keys that fly off; a pie thrown into the face sticks there and later drops;
# a hot dog is eaten and counted; poured peas start a fart flight that lifts the doll and pays;
# a vase dropped on the head stays, broken, then slides off; nitrogen ice falls through the doll
# and fades; poured slop throws lumps and makes the doll throw up. Screenshots: the flying keys,
# the pie on the face, the flight, the vase on the head.
include(${SRC}/support/common.cmake)

# Runs the lines headless from a fresh data folder with the seed the touches were placed for.
function(run_placed what lines)
  file(REMOVE_RECURSE ${WORK}/data)
  file(WRITE ${WORK}/run.txt "${lines}")
  run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
  expect_ok("${what}")
endfunction()

# A throw from the left at the doll starting at <t>.
function(throw out t)
  set(${out} "${t}.0 touch-down 1 200 300
${t}.05 touch-move 1 300 300
${t}.1 touch-move 1 420 300
${t}.12 touch-up 1 460 300
" PARENT_SCOPE)
endfunction()

# ---- keyboard, pie, hot dog -----------------------------------------------------------------
throw(k1 2)
throw(k2 3)
throw(h1 5)
throw(p1 2)
run_placed("thrown" "2.0 raise-flag Idle
1.5 select-item Keyboard
${k1}2.5 screenshot ${WORK}/keys_flying.png
2.5 dump-state ${WORK}/keys1.json
${k2}4.4 dump-state ${WORK}/keys2.json
4.5 select-item HotDog
${h1}7.0 dump-state ${WORK}/hotdog.json
7.1 quit
")
read(keys1 j)
string(JSON left GET "${j}" household keyboards 0 keysLeft)
string(JSON flying GET "${j}" household keyboards 0 flying)
expect("the first hit knocks keys loose that fly: ${left} left, ${flying} flying" left LESS 79 AND flying GREATER 0)
read(keys2 j)
set(lost 0)
string(JSON n LENGTH "${j}" household keyboards)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last})
  string(JSON k GET "${j}" household keyboards ${i} keysLeft)
  expect("a keyboard keeps at least 20 keys: ${k}" k GREATER_EQUAL 20)
  math(EXPR lost "${lost} + 79 - ${k}")
endforeach()
math(EXPR first "79 - ${left}")
expect("the second throw's hit loses keys too: ${lost} lost in all, ${first} by the first" lost GREATER first)
read(hotdog j)
expect_json(j 1 household counters eatedHotDogsCount)
expect_screens(keys_flying)

run_placed("pie" "2.0 raise-flag Idle
1.5 select-item ApplePie
${p1}2.6 screenshot ${WORK}/pie_on_face.png
2.6 dump-state ${WORK}/pie1.json
6.0 dump-state ${WORK}/pie2.json
6.1 quit
")
read(pie1 j)
expect_json(j true household pies 0 onFace)
read(pie2 j)
string(JSON n LENGTH "${j}" household pies)
if(n GREATER 0)
  expect_json(j false household pies 0 onFace)
endif()
expect_screens(pie_on_face)

# ---- pea soup -------------------------------------------------------------------------------
run_placed("pea soup" "2.0 raise-flag Idle
1.5 select-item PeaSoup
2.0 touch-down 1 565 480
2.2 touch-move 1 566 470
5.0 touch-up 1 566 470
6.5 screenshot ${WORK}/flight.png
6.5 dump-state ${WORK}/flight.json
6.6 quit
")
read(flight j)
expect_json(j true household fartFlying)
expect_json(j 1 household peaSoup flights)
expect_json(j 125 household counters peaSoupDrunk)
string(JSON farts GET "${j}" household peaSoup fartCount)
string(JSON peas GET "${j}" household peas)
string(JSON bucks GET "${j}" playerState money)
expect("the flight thrusts, shoots peas and pays: ${farts} thrusts, ${peas} peas, ${bucks} bucks"
       farts GREATER 0 AND peas GREATER 0 AND bucks GREATER 0)
expect_screens(flight)

# ---- vase, nitrogen ice, slop ---------------------------------------------------------------
run_placed("vase, nitrogen and slop" "2.0 raise-flag Idle
1.5 select-item FlowerVase
2.0 touch-down 1 565 500
2.05 touch-up 1 565 500
2.9 screenshot ${WORK}/vase_on_head.png
2.9 dump-state ${WORK}/vase1.json
6.0 dump-state ${WORK}/vase2.json
6.5 select-item NitrogenIce
7.0 touch-down 1 565 500
7.05 touch-up 1 565 500
8.5 dump-state ${WORK}/ice1.json
11.5 dump-state ${WORK}/ice2.json
12.0 select-item Slop
12.5 touch-down 1 565 480
20.5 dump-state ${WORK}/slop.json
20.6 quit
")
read(vase1 j)
expect_json(j true household vaseOnHead)
expect_json(j true household vases 0 fallen)
expect_json(j 1 household vases 0 frame)
expect_json(j true household vases 0 welded)
read(vase2 j)
expect_json(j false household vaseOnHead)
expect_json(j false household vases 0 welded)
read(ice1 j)
string(JSON y GET "${j}" household nitrogenIce 0 position 1)
string(JSON head GET "${j}" character parts 0 position 1)
expect("the chunk fell through the doll: at ${y} m, the head at ${head} m" y LESS head)
read(ice2 j)
string(JSON n LENGTH "${j}" household nitrogenIce)
expect("the chunk is gone after 3 s: ${n}" n EQUAL 0)
read(slop j)
string(JSON lumps GET "${j}" household slopPieces)
string(JSON vomits GET "${j}" household slop vomits)
expect("the slop throws lumps and at last makes the doll throw up: ${lumps} lumps, ${vomits} vomits"
       lumps GREATER 0 AND vomits GREATER 0)
expect_json(j 125 household counters pouredSlop)
expect_screens(vase_on_head)
