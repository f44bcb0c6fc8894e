# The notepad on the game's own catalogue, only by touches: the tab opens the main page,
# "Stuff" shows one cell per category of "ItemCategories.plist", and the back arrow
# returns to the main page. (A lone category's list: menu_pages.cmake.)
include(${SRC}/support/common.cmake)
run_headless_script("notepad on the game's catalogue" "# tab, Stuff, back
2.0 raise-flag Idle
2.0 touch-down 1 60 600
2.05 touch-up 1 60 600
3.0 touch-down 2 150 445
3.05 touch-up 2 150 445
3.8 screenshot ${WORK}/stuff.png
3.85 dump-state ${WORK}/stuff.json
4.0 touch-down 3 69 608
4.05 touch-up 3 69 608
4.6 dump-state ${WORK}/back.json
4.7 quit
")
file(READ ${RESOURCES}/ItemCategories.plist categories)
string(REGEX MATCHALL "<key>key</key>" keys "${categories}")
list(LENGTH keys want)
file(READ ${WORK}/stuff.json j)
string(JSON kind GET ${j} menu notepad pageStack 1 kind)
string(JSON cells GET ${j} menu notepad pageStack 1 cells)
string(JSON state GET ${j} menu notepad state)
if(want LESS 2)
  message(FATAL_ERROR "the game's catalogue should hold its categories, ItemCategories.plist names ${want}")
endif()
if(NOT state STREQUAL "open" OR NOT kind STREQUAL "stuff" OR NOT cells EQUAL want)
  message(FATAL_ERROR "Stuff should list the ${want} categories of the catalogue: ${state} ${kind} with ${cells}")
endif()
file(READ ${WORK}/back.json j)
string(JSON n LENGTH ${j} menu notepad pageStack)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "the back arrow should return to the main page, the stack holds ${n} pages")
endif()
