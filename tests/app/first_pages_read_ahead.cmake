# A new player's first notepad pages are read while the loading picture shows and stay read past
# the end of the fade: before the first touch the game holds the notepad's buttons, the first
# categories' icons and the first category's items (the pistol first); the notepad then opens on
# them by its tab, "Stuff" and the first category.
include(${SRC}/support/common.cmake)

# The new player's first minute (the benchmark's too), up to the firearms' page.
file(READ ${SRC}/support/first_minute.txt road)
run_headless_script("the first notepad pages" "${road}2.5 dump-state ${WORK}/ready.json
6.5 screenshot ${WORK}/firearms.png
6.5 dump-state ${WORK}/firearms.json
6.6 quit
")
read(ready dump)
string(JSON count ERROR_VARIABLE missing LENGTH "${dump}" heldTextures)
if(missing OR count EQUAL 0)
  fail("before the first touch the game scene holds no textures read ahead")
endif()
set(held)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${dump}" heldTextures ${i})
  # A name the cache does not know: the end of the fade dropped it.
  if(name STREQUAL "")
    fail("texture ${i} read ahead is no longer the cache's after the loading screen")
  endif()
  list(APPEND held "${name}")
endforeach()
# The main page's buttons; the first four categories' icons; the firearms' first page.
foreach(sheet Notepad.png Guns.png Explosives.png ColdWeapons.png)
  list(FIND held "${sheet}" at)
  if(at EQUAL -1)
    fail("${sheet} is not held after the loading screen (held: ${held})")
  endif()
endforeach()
expect_screens(firearms)
