# The item fixtures of tests/items/data from end to end: each is selected by script, made
# by a touch and thrown (or dropped) at the doll. Rocks bruise the head once its damage
# pool runs out, a dart with a motion tail costs 40 health and pays 4 bucks, a tomato
# blots the part it hits and throws out its seeds, and a bomb blasts two seconds after it
# was made: it costs 120 health, pays, and pushes the doll's parts away. The screenshots
# show the bruises, the dart's tail, the blot and the blast's flash.
include(${SRC}/support/item_fixtures.cmake)

file(WRITE ${WORK}/run.txt "# six rocks at the head, a dart at the trunk, a tomato at the head, then a bomb dropped beside the doll
2.5 dump-state ${WORK}/before.json
3.0 select-item TestRock
3.20 touch-down 1 150 270
3.22 touch-move 1 250 270
3.24 touch-move 1 350 270
3.26 touch-move 1 450 270
3.28 touch-move 1 550 270
3.29 touch-up 1 550 270
3.70 touch-down 2 150 270
3.72 touch-move 2 250 270
3.74 touch-move 2 350 270
3.76 touch-move 2 450 270
3.78 touch-move 2 550 270
3.79 touch-up 2 550 270
4.20 touch-down 3 150 270
4.22 touch-move 3 250 270
4.24 touch-move 3 350 270
4.26 touch-move 3 450 270
4.28 touch-move 3 550 270
4.29 touch-up 3 550 270
4.70 touch-down 4 150 270
4.72 touch-move 4 250 270
4.74 touch-move 4 350 270
4.76 touch-move 4 450 270
4.78 touch-move 4 550 270
4.79 touch-up 4 550 270
5.20 touch-down 5 150 270
5.22 touch-move 5 250 270
5.24 touch-move 5 350 270
5.26 touch-move 5 450 270
5.28 touch-move 5 550 270
5.29 touch-up 5 550 270
5.70 touch-down 6 150 270
5.72 touch-move 6 250 270
5.74 touch-move 6 350 270
5.76 touch-move 6 450 270
5.78 touch-move 6 550 270
5.79 touch-up 6 550 270
6.5 screenshot ${WORK}/bruises.png
6.6 dump-state ${WORK}/rock.json
6.8 select-item TestDart
7.00 touch-down 10 150 170
7.02 touch-move 10 250 170
7.04 touch-move 10 350 170
7.06 touch-move 10 450 170
7.08 touch-move 10 550 170
7.09 touch-up 10 550 170
7.07 screenshot ${WORK}/tail.png
7.9 dump-state ${WORK}/dart.json
8.0 select-item TestTomato
8.20 touch-down 11 150 270
8.22 touch-move 11 250 270
8.24 touch-move 11 350 270
8.26 touch-move 11 450 270
8.28 touch-move 11 550 270
8.29 touch-up 11 550 270
8.7 screenshot ${WORK}/blot.png
9.0 dump-state ${WORK}/tomato.json
9.5 select-item TestBomb
9.6 touch-down 12 400 300
9.65 touch-up 12 400 300
11.4 dump-state ${WORK}/prebomb.json
11.76 screenshot ${WORK}/blast.png
12.2 dump-state ${WORK}/after.json
12.5 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("items run")

foreach(f before rock dart tomato prebomb after)
  file(READ ${WORK}/${f}.json ${f})
  string(JSON health_${f} GET ${${f}} character health)
  string(REGEX REPLACE "\\..*$" "" health_${f} "${health_${f}}")
  string(JSON money_${f} GET ${${f}} playerState money)
endforeach()

# The marks of a dump: how many of a kind are shown on any part.
function(count_marks json kind out)
  set(n 0)
  string(JSON parts ERROR_VARIABLE err GET ${json} marks parts)
  if(err)
    set(${out} 0 PARENT_SCOPE)
    return()
  endif()
  string(JSON np LENGTH ${parts})
  math(EXPR last "${np} - 1")
  foreach(i RANGE ${last})
    string(JSON part MEMBER ${parts} ${i})
    string(JSON nm LENGTH ${parts} ${part})
    if(nm EQUAL 0)
      continue()
    endif()
    math(EXPR lm "${nm} - 1")
    foreach(j RANGE ${lm})
      string(JSON k GET ${parts} ${part} ${j} kind)
      string(JSON o GET ${parts} ${part} ${j} opacity)
      if(k STREQUAL kind AND o GREATER 0)
        math(EXPR n "${n} + 1")
      endif()
    endforeach()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# Rocks: 30 health and 2 bucks a counted hit; the head's pool runs out and bruises show.
math(EXPR lost "${health_before} - ${health_rock}")
math(EXPR paid "${money_rock} - ${money_before}")
math(EXPR hits "${lost} / 30")
math(EXPR want_lost "${hits} * 30")
math(EXPR want_paid "${hits} * 2")
if(hits LESS 3 OR NOT lost EQUAL want_lost OR NOT paid EQUAL want_paid)
  message(FATAL_ERROR "rocks: ${lost} health lost and ${paid} bucks paid, want 30 and 2 a hit for at least 3 hits")
endif()
count_marks("${rock}" bruise bruises)
if(bruises LESS 1)
  message(FATAL_ERROR "six rock hits on the head should empty its pool and show a bruise")
endif()
# The dart: 40 health and 4 bucks.
math(EXPR lost "${health_rock} - ${health_dart}")
math(EXPR paid "${money_dart} - ${money_rock}")
if(NOT lost EQUAL 40 OR NOT paid EQUAL 4)
  message(FATAL_ERROR "the dart: ${lost} health lost and ${paid} bucks paid, want 40 and 4")
endif()
# The tomato: a blot, 10 health, and its seeds thrown out.
count_marks("${tomato}" blot blots)
math(EXPR lost "${health_dart} - ${health_tomato}")
string(JSON n LENGTH ${tomato} objects)
set(seeds 0)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON id GET ${tomato} objects ${i} itemID)
  if(id STREQUAL "TestSeed")
    math(EXPR seeds "${seeds} + 1")
  endif()
endforeach()
if(blots LESS 1 OR NOT lost EQUAL 10 OR NOT seeds EQUAL 3)
  message(FATAL_ERROR "the tomato: ${blots} blots, ${lost} health lost, ${seeds} seeds; want a blot, 10 and 3")
endif()
# The bomb: nothing before its fuse, then one blast that hurts once, pays and pushes.
string(JSON n GET ${prebomb} explosions count)
string(JSON cls GET ${prebomb} objects 0 class)
if(NOT n EQUAL 0 OR NOT cls STREQUAL "HXExplosiveObject")
  message(FATAL_ERROR "the bomb should lie armed before its fuse: ${n} explosions, ${cls}")
endif()
string(JSON n GET ${after} explosions count)
string(JSON pushed GET ${after} explosions explosions 0 pushedBodies)
string(JSON hurt GET ${after} explosions explosions 0 hurtCharacter)
math(EXPR lost "${health_prebomb} - ${health_after}")
math(EXPR paid "${money_after} - ${money_prebomb}")
if(NOT n EQUAL 1 OR NOT hurt OR NOT lost EQUAL 120 OR paid LESS 6 OR pushed LESS 4)
  message(FATAL_ERROR "the blast: ${n} explosions, hurt ${hurt}, ${lost} health lost, ${paid} bucks, ${pushed} bodies pushed")
endif()
string(JSON y0 GET ${prebomb} character parts 5 position 1)
string(JSON y1 GET ${after} character parts 5 position 1)
string(JSON name GET ${after} character parts 5 name)
if(NOT y1 GREATER y0)
  message(FATAL_ERROR "the blast should lift the doll's ${name}: ${y0} -> ${y1}")
endif()
expect_screens(bruises tail blot blast)
