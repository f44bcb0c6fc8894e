# Another item chosen while a screen covers the stage, for every item of the game's catalogue
# (phone-4inch, 1136 x 640): the item is chosen and the stage tapped (an object-making item makes
# one, whose leaving the next choice waits for), a tap opens a cover over the stage, the Pistol is
# chosen under it, and the cover's own button closes it. The item must then finish leaving: the
# Pistol is the chosen item on the stage and the next touch reaches the field.
#
# The covers take turns, item by item: the bank from the bucks corner (no network, so its "No
# Connection" alert, whose OK closes the bank), the photo screen from the camera, the slot machine
# from its HUD icon. Run RUN of RUNS takes its share of the catalogue in order; the first run begins
# with the two items whose leaving waits longest (the electric chair rolls away, the naval mine's
# water drains) under each cover.
include(${SRC}/support/common.cmake)
include(${SRC}/support/catalogue.cmake)
include(${SRC}/support/timed_script.cmake)

set(covers "bank|1080 600|568 230" "photo|568 42|1064 568" "slots|1080 490|1079 582")

file(READ ${RESOURCES}/items.plist catalogue)
catalogue_item_ids("${catalogue}" items references)
list(REMOVE_ITEM items ${references})
list(LENGTH items count)
if(count LESS 100)
  fail("the catalogue ${RESOURCES}/items.plist lists only ${count} items on the stage")
endif()

# This run's share: items [first, end) of the catalogue, each under cover (index mod 3).
math(EXPR first "${count} * (${RUN} - 1) / ${RUNS}")
math(EXPR end "${count} * ${RUN} / ${RUNS}")
set(cases "")
if(RUN EQUAL 1)
  foreach(item ElectricChair NavalMine)
    foreach(c RANGE 2)
      list(APPEND cases "${item}|${c}")
    endforeach()
  endforeach()
endif()
math(EXPR last "${end} - 1")
foreach(i RANGE ${first} ${last})
  list(GET items ${i} item)
  math(EXPR c "${i} % 3")
  list(APPEND cases "${item}|${c}")
endforeach()

set(script "")
set(t 250)
set(id 0)
set(k 0)
foreach(case ${cases})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 item)
  list(GET case 1 c)
  list(GET covers ${c} cover)
  string(REPLACE "|" ";" cover "${cover}")
  list(GET cover 0 cover_name)
  list(GET cover 1 open)
  list(GET cover 2 close)
  string(CONCAT said_${k} "${item}, then the ${cover_name} over the stage, the Pistol chosen under it and the "
         "${cover_name} closed")
  script_at(${t} "select-item ${item}")
  script_tap("${t} + 20" "800 400")
  script_tap("${t} + 70" "${open}")
  script_at("${t} + 130" "select-item Pistol")
  script_tap("${t} + 180" "${close}")
  # The finger stays down over the dump: the field lists it while it is down.
  math(EXPR id "${id} + 1")
  script_at("${t} + 300" "touch-down ${id} 200 350")
  script_at("${t} + 340" "dump-state ${WORK}/case_${k}.json")
  script_at("${t} + 345" "touch-up ${id} 200 350")
  math(EXPR t "${t} + 360")
  math(EXPR k "${k} + 1")
endforeach()
script_at(${t} quit)
file(WRITE ${WORK}/run.txt "${script}")

math(EXPR GRUMBO_TIMEOUT "${t} / 100")  # a second of time for each second of play
run_grumbo(--headless --skip-logo --script ${WORK}/run.txt)
expect_ok("the item changes under covers (script ${WORK}/run.txt)")

math(EXPR last "${k} - 1")
foreach(k RANGE ${last})
  read(case_${k} j)
  string(JSON scene GET "${j}" runningScene)
  string(JSON chosen GET "${j}" playField selectedItem)
  string(JSON controller GET "${j}" playField controller)
  string(JSON touches LENGTH "${j}" playField touches)
  if(NOT scene STREQUAL "HXGameScene" OR NOT chosen STREQUAL "Pistol" OR NOT controller STREQUAL "HXPistolController"
     OR touches LESS 1)
    string(CONCAT why "${said_${k}}: the Pistol should be on the stage and take the next touch; the running scene "
           "is ${scene}, the chosen item ${chosen} (controller ${controller}), ${touches} touches on the field "
           "(case ${k}, script ${WORK}/run.txt)")
    fail("${why}")
  endif()
endforeach()
