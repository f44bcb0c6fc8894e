# The alien, as a player does it with the game's own catalogue: a drag throws a facehugger onto
# the doll's head; it clings and falls off dead, the doll is flung up and bursts, an egg rolls to
# the far side, grows its base, pulses and hatches a drone that leaps, snatches the head, cages
# the doll, eats it part by part and leaves, and the doll stands whole again; throws are refused
# meanwhile. Runs that pick another item or recycle the stage in the middle get the doll back.
# The screenshots show the facehugger on the head, the pulsing egg and the drone eating.
include(${SRC}/support/common.cmake)
set(GRUMBO_TIMEOUT 240)

set(throw "3.0 select-item Alien
3.30 touch-down 1 200 260
3.35 touch-move 1 260 270
3.40 touch-move 1 330 285
3.42 touch-up 1 330 285
")

# ---- the whole attack ------------------------------------------------------------------------
run_headless_script("attack" "${throw}4.00 screenshot ${WORK}/hugger.png
4.00 dump-state ${WORK}/clinging.json
7.60 dump-state ${WORK}/released.json
10.50 dump-state ${WORK}/burst.json
13.00 dump-state ${WORK}/restored.json
13.50 touch-down 2 200 260
13.55 touch-move 2 260 270
13.60 touch-up 2 260 270
13.70 dump-state ${WORK}/refused.json
16.00 screenshot ${WORK}/egg.png
16.00 dump-state ${WORK}/egg.json
21.00 screenshot ${WORK}/eating.png
21.00 dump-state ${WORK}/eating.json
25.50 dump-state ${WORK}/eaten.json
33.00 dump-state ${WORK}/whole.json
33.10 quit
")
expect_screens(hugger egg eating)

read(clinging j)
string(JSON state GET ${j} alien facehuggers 0 state)
string(JSON on GET ${j} alien facehuggers 0 onHead)
string(JSON take GET ${j} alien grumboTakeable)
expect("the thrown facehugger should cling to the head: state ${state}, on the head ${on}, doll takeable ${take}"
       state EQUAL 1 AND on AND NOT take)

read(released j)
string(JSON state GET ${j} alien facehuggers 0 state)
string(JSON ctl GET ${j} alien state)
expect("3.5 s after clinging the facehugger falls dead and the attack starts: state ${state}, controller ${ctl}"
       state EQUAL 2 AND ctl STREQUAL "released")

read(burst j)
string(JSON ctl GET ${j} alien state)
string(JSON out GET ${j} character knockedOut)
string(JSON eggs LENGTH ${j} alien eggs)
string(JSON side GET ${j} alien eggs 0 side)
doll_whole(${j} whole)
expect("the doll should have burst and left an egg rolling right: ${ctl}, knocked out ${out}, whole ${whole}, eggs ${eggs}, side ${side}"
       ctl STREQUAL "burst" AND out AND NOT whole AND eggs EQUAL 1 AND side EQUAL -1)

read(restored j)
string(JSON ctl GET ${j} alien state)
string(JSON walks GET ${j} alien walks)
string(JSON target GET ${j} alien lastWalkTarget)
doll_whole(${j} whole)
expect("3 s after the burst the doll is whole and walks to the left, away from the egg: ${ctl}, whole ${whole}, walks ${walks} to ${target}"
       ctl STREQUAL "eggOrDrone" AND whole AND walks GREATER 0 AND target EQUAL 5)

read(refused j)
string(JSON n LENGTH ${j} alien facehuggers)
string(JSON refused GET ${j} alien refusedTouches)
expect("a throw while the egg lies is refused: ${n} facehuggers, ${refused} refused touches" n EQUAL 0 AND refused GREATER 0)

read(egg j)
string(JSON phase GET ${j} alien eggs 0 phase)
string(JSON base GET ${j} alien eggs 0 base)
string(JSON x GET ${j} alien eggs 0 position 0)
expect("the egg should have settled on its base near the right edge: ${phase}, base ${base}, x ${x}"
       phase STREQUAL "settled" AND base AND x GREATER 29)

read(eating j)
string(JSON eggs LENGTH ${j} alien eggs)
string(JSON stage GET ${j} alien drones 0 stage)
string(JSON first GET ${j} alien drones 0 eatenOrder 0)
string(JSON cage GET ${j} alien drones 0 cage)
string(JSON snatched GET ${j} alien drones 0 headSnatched)
string(JSON flipped GET ${j} alien drones 0 flipped)
expect("the hatched drone should be eating the doll in its cage, the head first: eggs ${eggs}, ${stage}, first ${first}, cage ${cage}, snatched ${snatched}, flipped ${flipped}"
       eggs EQUAL 0 AND stage STREQUAL "eating" AND first EQUAL 1 AND cage AND snatched AND NOT flipped)

read(eaten j)
string(JSON order GET ${j} alien drones 0 eatenOrder)
string(REGEX REPLACE "[ \n]" "" order "${order}")
string(JSON money GET ${j} economy balances bucks)
expect("the drone eats head, left arm, right arm, left leg, right leg and trunk: ${order}" order STREQUAL "[1,3,2,5,4,0]")
expect("the burst and the drone pay 100 bucks each: ${money}" money GREATER_EQUAL 200)

read(whole j)
string(JSON drones LENGTH ${j} alien drones)
string(JSON ctl GET ${j} alien state)
string(JSON out GET ${j} character knockedOut)
doll_whole(${j} whole)
expect("the drone gone, the doll stands whole and the item is ready: drones ${drones}, ${ctl}, whole ${whole}, knocked out ${out}"
       drones EQUAL 0 AND ctl STREQUAL "ready" AND whole AND NOT out)

# ---- another item while the doll lies burst ---------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("switch" "${throw}10.50 select-item Shark
11.00 dump-state ${WORK}/switched.json
11.10 quit
")
read(switched j)
string(JSON out GET ${j} character knockedOut)
string(JSON ctl GET ${j} alien controller)
doll_whole(${j} whole)
expect("another item brings the burst doll back whole: whole ${whole}, knocked out ${out}, alien controller ${ctl}"
       whole AND NOT out AND NOT ctl)

# ---- the recycle bin while the drone eats ---------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("recycle" "${throw}21.00 touch-down 3 1110 30
21.05 touch-up 3 1110 30
21.30 touch-down 4 1110 30
21.35 touch-up 4 1110 30
22.50 dump-state ${WORK}/recycled.json
22.60 quit
")
read(recycled j)
string(JSON drones LENGTH ${j} alien drones)
string(JSON out GET ${j} character knockedOut)
string(JSON take GET ${j} alien grumboTakeable)
doll_whole(${j} whole)
expect("the recycled stage takes the drone away and gives the doll back: drones ${drones}, whole ${whole}, knocked out ${out}, takeable ${take}"
       drones EQUAL 0 AND whole AND NOT out AND take)
