# A long seeded run of everything a player does at random on the phone-4inch screen (1136 x 640):
# touches and drags over the stage, every entry of the game's catalogue chosen in turn of chance
# (now and then while a finger is down), screens opened over the stage and closed by their own
# buttons (the bank from the bucks corner with its "No Connection" alert, the photo screen from the
# camera, the slot machine from its HUD icon or the catalogue, the make-the-doll book), items chosen
# while a screen covers the stage, tilts, shakes, and the game sent to the background and back. The
# run must last its frames and end cleanly: no crash, no sanitizer report, no stalled frame, exit
# 0; and unlocked: after its last screen has closed, the Pistol chosen at the end is on the stage,
# no item is still leaving, and the next touch reaches the field.
#
# The random touches go down on the stage below the HUD and away from its buttons, so that every
# screen over the stage is one the run opened and closes. SEED and FRAMES (-D, before -P) pick
# another run; CI plays 5,000 frames of seed 37. A long soak by hand, from the build folder (the
# paths whole, as the program runs in WORK):
#   ALSOFT_DRIVERS=null cmake -DSEED=5 -DFRAMES=60000 -DGRUMBO=$PWD/app/grumbo -DRESOURCES=$PWD/resources
#         -DSRC=$PWD/../tests/app -DWORK=$PWD/soak5 -P ../tests/app/soak.cmake
include(${SRC}/support/common.cmake)
include(${SRC}/support/catalogue.cmake)
include(${SRC}/support/timed_script.cmake)

# A stalled frame is one over a second of CPU time (a busy machine stretches only its real
# time); the frame that opens a mini-game loads its art and takes about a third of that. The sanitizers make everything several times slower, so there
# the bound is eight seconds. (How fast a frame draws is the benchmarks' business.)
if(SANITIZED)
  set(MAX_FRAME_MS 8000)
else()
  set(MAX_FRAME_MS 1000)
endif()

if(NOT DEFINED SEED)
  set(SEED 37)
endif()
if(NOT DEFINED FRAMES)
  set(FRAMES 5000)
endif()
# Real time for a quarter of the game's pace, 15 frames a second (the release build plays ten
# times that); never under the usual two minutes.
math(EXPR GRUMBO_TIMEOUT "${FRAMES} / 15")
if(GRUMBO_TIMEOUT LESS 120)
  set(GRUMBO_TIMEOUT 120)
endif()

file(READ ${RESOURCES}/items.plist catalogue)
catalogue_item_ids("${catalogue}" items references)
list(LENGTH items item_count)
if(item_count LESS 10)
  fail("the catalogue ${RESOURCES}/items.plist lists only ${item_count} items")
endif()

list(REMOVE_ITEM items ${references})  # the entries that open a screen are among the covers below
list(LENGTH items item_count)

# The screens over the stage: name, what opens it (a tap, or the catalogue's entry), a point of its
# close button that on the stage touches no button of the HUD (a cover that did not open, its
# opener hidden by the item at work, leaves only a touch on the stage).
set(covers "bank|tap 1080 600|568 230" "photo|tap 568 42|1064 550" "slots|tap 1080 490|1079 555"
           "slots|select-item SlotsGame|1079 555" "book|select-item MakeTheGrumboScene|1046 562")
list(LENGTH covers cover_count)

# A whole number in [0, n) from the seeded sequence (the first draw seeds it).
set(seeded FALSE)
function(draw n out)
  if(NOT seeded)
    string(RANDOM LENGTH 6 ALPHABET 0123456789 RANDOM_SEED ${SEED} digits)
    set(seeded TRUE PARENT_SCOPE)
  else()
    string(RANDOM LENGTH 6 ALPHABET 0123456789 digits)
  endif()
  string(REGEX REPLACE "^0+" "" digits "${digits}")
  if(digits STREQUAL "")
    set(digits 0)
  endif()
  math(EXPR v "${digits} % ${n}")
  set(${out} ${v} PARENT_SCOPE)
endfunction()

# A place on the stage for a finger to go down: below the HUD's top row, above the camera, and
# clear of the slot machine's icon on the right.
macro(stage_point)
  draw(1136 x)
  draw(480 y)
  math(EXPR y "${y} + 60")
  if(x GREATER 1010 AND y GREATER 430)
    math(EXPR x "${x} - 200")
  endif()
endmacro()

macro(choose_item)
  draw(${item_count} i)
  list(GET items ${i} item)
  script_at(${t} "select-item ${item}")
endmacro()

# The script's last ten seconds close the screen left open, choose the Pistol and hold a finger
# on the stage.
math(EXPR end "${FRAMES} * 100 / 60 - 1000")
set(script "")
set(t 150)
set(id 0)
set(in_background FALSE)
set(cover "")
while(t LESS end)
  draw(100 what)
  if(in_background)
    script_at(${t} foreground)
    set(in_background FALSE)
  elseif(NOT cover STREQUAL "")  # a screen over the stage: a choice under it, or its close button
    if(what LESS 30)
      choose_item()
    elseif(what LESS 40)
      script_at(${t} shake)
    else()
      script_tap(${t} "${cover}")
      math(EXPR t "${t} + 5")
      set(cover "")
    endif()
  elseif(what LESS 45)  # a touch, dragged over a few steps, now and then with a choice meanwhile
    math(EXPR id "${id} + 1")
    stage_point()
    script_at(${t} "touch-down ${id} ${x} ${y}")
    draw(5 steps)
    draw(8 change_at)
    foreach(step RANGE ${steps})
      math(EXPR t "${t} + 5")
      draw(1136 x)
      draw(640 y)
      script_at(${t} "touch-move ${id} ${x} ${y}")
      if(step EQUAL change_at)
        choose_item()
      endif()
    endforeach()
    math(EXPR t "${t} + 5")
    script_at(${t} "touch-up ${id} ${x} ${y}")
  elseif(what LESS 63)
    choose_item()
  elseif(what LESS 70)  # a screen over the stage; the bank's alert comes a moment after it
    draw(${cover_count} c)
    list(GET covers ${c} entry)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 1 open)
    list(GET entry 2 cover)
    if(open MATCHES "^tap (.*)")
      script_tap(${t} "${CMAKE_MATCH_1}")
      math(EXPR t "${t} + 5")
    else()
      script_at(${t} "${open}")
    endif()
    math(EXPR t "${t} + 80")
  elseif(what LESS 82)
    draw(200 x)
    draw(200 y)
    math(EXPR x "${x} - 100")
    math(EXPR y "${y} - 100")
    script_at(${t} "tilt 0.${x} 0.${y} -1")
  elseif(what LESS 88)
    script_at(${t} shake)
  elseif(what LESS 91)
    script_at(${t} background)
    set(in_background TRUE)
  endif()
  draw(40 pause)
  math(EXPR t "${t} + 10 + ${pause}")
endwhile()
# The end: back from the background, every cover's close button in turn (the open one closes, the
# others touch the stage), then the buttons of an alert of the game's own that came up by itself
# (the rating prompt's "cancel", a one-button alert's "OK"), the Pistol, and a finger on the stage
# once it is there.
set(t ${end})
if(in_background)
  script_at(${t} foreground)
endif()
set(closes "")
foreach(entry ${covers})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 2 close)
  list(APPEND closes "${close}")
endforeach()
list(REMOVE_DUPLICATES closes)
list(APPEND closes "448 230" "568 230")
foreach(close ${closes})
  math(EXPR t "${t} + 80")
  script_tap(${t} "${close}")
  math(EXPR t "${t} + 5")
endforeach()
script_at("${end} + 600" "select-item Pistol")
math(EXPR id "${id} + 1")
script_at("${end} + 900" "touch-down ${id} 200 350")
script_at("${end} + 950" "dump-state ${WORK}/soak_end.json")
string(REPLACE "0.-" "-0." script "${script}")  # the negative tilts
file(WRITE ${WORK}/soak.txt "${script}")

run_grumbo(--headless --skip-logo --seed ${SEED} --frames ${FRAMES} --max-frame-ms ${MAX_FRAME_MS} --script ${WORK}/soak.txt
           --dump-state ${WORK}/soak.json)
if(GRUMBO_ERR MATCHES "(AddressSanitizer|LeakSanitizer|runtime error|UndefinedBehaviorSanitizer)")
  fail("soak: a sanitizer report (script ${WORK}/soak.txt)\n${GRUMBO_ERR}")
endif()
expect_ok("soak (script ${WORK}/soak.txt)")
read(soak j)
string(JSON frames GET ${j} frame)
if(NOT frames EQUAL FRAMES)
  fail("soak: ended after ${frames} frames of ${FRAMES}")
endif()
read(soak_end j)
string(JSON scene GET "${j}" runningScene)
string(JSON chosen GET "${j}" playField selectedItem)
string(JSON leaving GET "${j}" playField leaving)
string(JSON touches LENGTH "${j}" playField touches)
if(NOT scene STREQUAL "HXGameScene" OR NOT chosen STREQUAL "Pistol" OR leaving OR touches LESS 1)
  string(CONCAT why "soak: locked at its end (script ${WORK}/soak.txt): the running scene ${scene}, the chosen "
         "item ${chosen}, leaving ${leaving}, ${touches} touches on the field")
  fail("${why}")
endif()
string(REGEX MATCH "the slowest frame of play was[^\n]*" slowest "${GRUMBO_ERR}")
message(STATUS "soak: seed ${SEED}, ${frames} frames, unlocked at the end; ${slowest}")
