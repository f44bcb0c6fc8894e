# Black widows and mutant rabbits from end to end on the real catalogue. A widow thrown at the
# ceiling hangs on its strand, one thrown at the doll clings to a limb and bites, one at the head
# crawls into the mouth; a doll bitten near its end is shaken free, knocked out, melts round a
# bursting nest and the bin brings it back. Rabbits thrown at the doll bite and breed; one thrown
# at the floor lands and lives there, is picked up and thrown again. Screenshots: a hanging
# widow, the melting doll with its nest, rabbits on a limb and on the floor.
include(${SRC}/support/seeded.cmake)

run_seeded("widows run" "2.0 raise-flag Idle
1.5 select-item BlackWidow
2.0 touch-down 3 900 380
2.1 touch-move 3 860 390
2.2 touch-move 3 820 395
2.3 touch-up 3 820 395
2.4 touch-down 1 250 200
2.5 touch-move 1 255 300
2.6 touch-move 1 260 400
2.7 touch-up 1 260 400
2.8 touch-down 2 850 150
2.9 touch-move 2 760 170
3.0 touch-move 2 680 190
3.1 touch-up 2 680 190
3.4 dump-state ${WORK}/clung.json
5.5 dump-state ${WORK}/hang.json
5.55 screenshot ${WORK}/widow_hanging.png
5.6 quit
")
read(clung j)
string(JSON n LENGTH "${j}" blackWidows spiders)
set(states "")
set(parts "")
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON s GET "${j}" blackWidows spiders ${i} state)
  string(JSON p GET "${j}" blackWidows spiders ${i} part)
  list(APPEND states ${s})
  list(APPEND parts "${p}")
endforeach()
string(JSON on GET "${j}" blackWidows onGrumbo)
list(FIND parts "GrumboHead" head)
if(NOT n EQUAL 3 OR NOT on EQUAL 2 OR head LESS 0)
  fail("three widows: one on its strand, one on a limb and one on the head: ${n} spiders (${states}; ${parts}), ${on} on the doll")
endif()
read(hang j)
string(JSON n LENGTH "${j}" blackWidows spiders)
string(JSON eaten GET "${j}" blackWidows spiderEaten)
set(seen_hanging 0)
set(seen_biting 0)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON s GET "${j}" blackWidows spiders ${i} state)
  string(JSON b GET "${j}" blackWidows spiders ${i} bites)
  string(JSON len GET "${j}" blackWidows spiders ${i} webLength)
  string(REGEX REPLACE "\\..*" "" len "${len}")
  if(s STREQUAL "hanging" AND len GREATER_EQUAL 1 AND len LESS_EQUAL 11)
    set(seen_hanging 1)
  elseif(s STREQUAL "clinging" AND b GREATER 1)
    set(seen_biting 1)
  endif()
endforeach()
string(JSON health GET "${j}" character health)
string(REGEX REPLACE "\\..*" "" health "${health}")
if(NOT n EQUAL 2 OR NOT seen_hanging OR NOT seen_biting OR NOT eaten EQUAL 1 OR NOT health LESS 2100)
  fail("the head's widow went into the mouth, the strand hangs 1 to 11 m, the limb's widow bites: ${n} spiders, hanging ${seen_hanging}, biting ${seen_biting}, ${eaten} eaten, health ${health}")
endif()

# Bitten to the end: shaken free, knocked out, melted round the nest, back from the bin.
run_seeded("widows doom" "2.0 raise-flag Idle
1.2 character damage 1990 Objects
1.5 select-item BlackWidow
2.5 touch-down 2 850 150
2.6 touch-move 2 760 170
2.7 touch-move 2 680 190
2.8 touch-up 2 680 190
6.0 dump-state ${WORK}/melt.json
6.05 screenshot ${WORK}/widow_melting.png
7.5 touch-down 7 447 230
7.55 touch-up 7 447 230
8.0 touch-down 8 1110 30
8.05 touch-up 8 1110 30
8.4 touch-down 9 1110 30
8.45 touch-up 9 1110 30
9.5 dump-state ${WORK}/back.json
9.6 quit
")
read(melt j)
string(JSON kills GET "${j}" blackWidows kills)
string(JSON parts GET "${j}" blackWidows meltingParts)
string(JSON hidden GET "${j}" blackWidows hidden)
string(JSON nest GET "${j}" blackWidows nest)
string(JSON copies LENGTH "${j}" acid copies)
string(JSON out ERROR_VARIABLE none GET "${j}" character raisedFlags OutOfScreen)
string(JSON ko GET "${j}" character knockedOut)
if(NOT kills EQUAL 1 OR NOT parts EQUAL 6 OR NOT copies EQUAL 6 OR NOT hidden OR NOT nest OR NOT out EQUAL 1 OR NOT ko)
  fail("the doomed doll is knocked out and melts round the nest: ${kills} kills, ${parts} melting (${copies} copies), hidden ${hidden}, nest ${nest}, OutOfScreen ${out}, knocked out ${ko}")
endif()
read(back j)
string(JSON hidden GET "${j}" blackWidows hidden)
string(JSON visible GET "${j}" character visible)
string(JSON copies LENGTH "${j}" acid copies)
string(JSON out ERROR_VARIABLE none GET "${j}" character raisedFlags OutOfScreen)
if(hidden OR NOT visible OR NOT copies EQUAL 0 OR out)
  fail("the bin brings the doll back: hidden ${hidden}, visible ${visible}, ${copies} copies, OutOfScreen ${out}")
endif()

# Rabbits: two at the doll bite and breed; one at the floor lands, lives there, is thrown again.
set(rabbit_throws "2.0 raise-flag Idle
1.5 select-item MutantRabbit
2.0 touch-down 1 850 150
2.1 touch-move 1 760 170
2.2 touch-move 1 680 190
2.3 touch-up 1 680 190
2.4 touch-down 2 300 200
2.5 touch-move 2 280 150
2.6 touch-up 2 280 150
")
run_seeded("rabbits run" "${rabbit_throws}7.0 dump-state ${WORK}/rabbits.json
7.05 screenshot ${WORK}/rabbits.png
7.1 quit
")
read(rabbits j)
string(JSON n LENGTH "${j}" rabbits rabbits)
string(JSON bitten LENGTH "${j}" rabbits bitedParts)
set(idle_node "")
set(births 0)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON s GET "${j}" rabbits rabbits ${i} state)
  string(JSON b GET "${j}" rabbits rabbits ${i} births)
  math(EXPR births "${births} + ${b}")
  if(s STREQUAL "idle")
    string(JSON idle_node GET "${j}" rabbits rabbits ${i} node)
  endif()
endforeach()
if(NOT bitten GREATER 0 OR NOT births GREATER 0 OR idle_node STREQUAL "")
  fail("a rabbit bites and breeds, one lives on the floor: ${bitten} parts bitten, ${births} births, idle at ${idle_node}")
endif()
string(JSON x GET "${idle_node}" 0)
string(JSON y GET "${idle_node}" 1)
string(REGEX REPLACE "\\..*" "" xi "${x}")
string(REGEX REPLACE "\\..*" "" yi "${y}")
math(EXPR yi "${yi} + 15")
run_seeded("rabbits picked up" "${rabbit_throws}7.0 touch-down 5 ${xi} ${yi}
7.1 dump-state ${WORK}/held.json
7.2 touch-move 5 ${xi} 400
7.3 touch-up 5 ${xi} 400
7.6 dump-state ${WORK}/thrown.json
7.7 quit
")
read(held j)
string(JSON n LENGTH "${j}" rabbits rabbits)
set(seen_held 0)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON s GET "${j}" rabbits rabbits ${i} state)
  if(s STREQUAL "held")
    set(seen_held 1)
  endif()
endforeach()
if(NOT seen_held)
  fail("a finger on the idle rabbit at ${xi} ${yi} picks it up")
endif()
expect_screens(widow_hanging widow_melting rabbits)
