# The household things from end to end on the real catalogue. Cactuses are made in the finger
# and hurled at the doll; the fruit item drops watermelons and coconuts that roll; a doll
# knocked out by damage is woken by the angel gliding down through its light; a TV set thrown
# at the doll breaks in stages; the baby box drops its stack of ducks; milk thrown at the
# burning doll puts it out. Screenshots: the cactus hits, the angel's light, the TV's pieces.
include(${SRC}/support/seeded.cmake)

# <count> throws from the left at the doll, one each <step> seconds from <start>, into <out>.
function(throws out start step count)
  set(lines "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last})
    math(EXPR t0 "${start} + ${i} * ${step}")
    string(APPEND lines "${t0}.0 touch-down 1 200 300
${t0}.05 touch-move 1 300 300
${t0}.1 touch-move 1 420 300
${t0}.12 touch-up 1 460 300
")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# ---- cactus and fruit -------------------------------------------------------------------------
throws(hurls 25 5 8)
run_seeded("cactus" "2.0 raise-flag Idle
1.5 select-item Cactus
${hurls}2.0 touch-down 2 150 300
2.05 touch-up 2 150 300
3.0 dump-state ${WORK}/cactus0.json
66.0 screenshot ${WORK}/cactus_hit.png
66.1 dump-state ${WORK}/cactus.json
66.2 select-item Watermelon
66.5 touch-down 3 300 500
66.55 touch-up 3 300 500
66.8 touch-down 4 700 500
66.85 touch-up 4 700 500
69.0 dump-state ${WORK}/fruit.json
69.1 quit
")
read(cactus0 j)
string(JSON n LENGTH "${j}" household cactuses)
if(n LESS 1)
  fail("a touch with the cactus item makes a cactus: ${n}")
endif()
expect_json(j "100.0" household cactuses 0 leftHealth)
read(cactus j)
string(JSON n LENGTH "${j}" household cactuses)
set(needles 0)
set(struck 0)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last})
  string(JSON k GET "${j}" household cactuses ${i} needles)
  math(EXPR needles "${needles} + ${k}")
  foreach(arm leftHealth rightHealth)
    string(JSON h GET "${j}" household cactuses ${i} ${arm})
    if(h LESS 100)
      set(struck 1)
    endif()
  endforeach()
endforeach()
if(needles LESS 1 OR NOT struck)
  fail("the hurled cactuses stick needles in the doll and strike it with an arm: ${needles} needles, struck ${struck}")
endif()
read(fruit j)
string(JSON n LENGTH "${j}" objects)
if(n LESS 2)
  fail("two touches with the fruit item make two fruit: ${n} objects")
endif()
expect_screens(cactus_hit)

# ---- the angel ------------------------------------------------------------------------------
run_seeded("angel" "2.0 raise-flag Idle
1.5 character damage 5000 ColdWeapons
2.0 dump-state ${WORK}/knocked.json
2.2 select-item Angel
2.5 touch-down 1 500 300
2.55 touch-up 1 500 300
3.5 screenshot ${WORK}/angel_light.png
3.5 dump-state ${WORK}/descending.json
9.0 dump-state ${WORK}/woken.json
9.1 quit
")
read(knocked j)
expect_json(j "true" character knockedOut)
read(descending j)
expect_json(j "descending" household angels 0 phase)
read(woken j)
expect_json(j "idle" household angels 0 phase)
expect_json(j "false" character knockedOut)
expect_screens(angel_light)

# ---- TV set, box and milk ---------------------------------------------------------------------
throws(tvs 3 3 6)
run_seeded("tv" "2.0 raise-flag Idle
2.0 select-item TVSet
${tvs}21.3 screenshot ${WORK}/tv_pieces.png
21.3 dump-state ${WORK}/tv.json
21.5 select-item BabyBox
22.0 dump-state ${WORK}/box.json
23.0 character effect fire
23.5 dump-state ${WORK}/burning.json
23.6 select-item Milk
24.0 touch-down 2 150 250
24.05 touch-move 2 300 250
24.1 touch-move 2 500 250
24.12 touch-up 2 600 250
26.0 dump-state ${WORK}/milk.json
26.1 quit
")
read(tv j)
string(JSON n LENGTH "${j}" household tvSets)
if(n LESS 1)
  fail("a touch with the TV item makes a TV set: ${n}")
endif()
string(JSON stage GET "${j}" household tvSets 0 stage)
if(stage LESS 1)
  fail("a TV set thrown at the doll breaks a stage: ${stage}")
endif()
read(box j)
string(JSON n LENGTH "${j}" objects)
if(NOT n EQUAL 12)
  fail("the baby box drops twelve ducks: ${n} objects")
endif()
read(burning j)
expect_json(j "burning" characterLife fireStateName)
read(milk j)
expect_json(j "none" characterLife fireStateName)
expect_screens(tv_pieces)
