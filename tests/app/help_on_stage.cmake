# The help bubble on the real stage of the 4-inch phone, as a new player meets it. With the
# notepad pulled out by its tab, the first start-up hint that fits (the notepad is out: not the
# one that tells to pull it down) stands right of the notepad, whole,
# short of the slot machine's button at the top right, and
# its bulb keeps its own colours; once the notepad goes up (the favourites shelf opened) it is
# back at its own place, under the shelf's hint, which hangs under its five empty slots, not
# over them.
# A mini-game takes the stage: a hint on show when the fireworks game starts gives way and goes
# back to its queue uncounted, and no start-up hint shows while the game runs. The ghost storm,
# which takes the doll out of the player's hands, gets its own hint and no start-up hint; that
# hint stands clear of the circle to trace.
# The first knock-out's "LIGHTS OUT" banner drops over the first start-up hint: the hint gives
# way to it, uncounted, and none shows while the banner is down.
# Screenshots: the hint beside the notepad, the shelf, the fireworks game, the banner.
include(${SRC}/support/common.cmake)
include(${SRC}/support/dump_checks.cmake)

# The first start-up hint is up (and counted) in the dump `up`; in the others it has given way,
# back at the head of its queue, uncounted.
function(expect_hint_given_back up)
  expect_json(${up} "ON" help bubble visible)
  expect_json(${up} "1" userDefaults gameRunHelp 0)
  foreach(name ${ARGN})
    expect_json(${name} "OFF" help bubble visible)
    expect_json(${name} "0" userDefaults gameRunHelp 0)
    expect_length(${name} 7 help startQueue)
  endforeach()
endfunction()

# hint_span(<json> <prefix>): where the hint's bubble of the dump in <json>, at its scale, stands
# on the screen in whole points: <prefix>_left, <prefix>_right, <prefix>_bottom and <prefix>_top.
function(hint_span json prefix)
  string(JSON bx GET "${${json}}" help bubble position 0)
  string(JSON by GET "${${json}}" help bubble position 1)
  string(JSON bw GET "${${json}}" help bubble size 0)
  string(JSON bh GET "${${json}}" help bubble size 1)
  string(JSON scale GET "${${json}}" help bubble scale)
  string(REGEX MATCH "^([0-9]+)\\.?([0-9]*)" _ "${scale}")
  string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 frac)
  math(EXPR permille "${CMAKE_MATCH_1} * 1000 + ${frac}")
  foreach(v bx by bw bh)  # whole points
    string(REGEX REPLACE "\\..*" "" ${v} "${${v}}")
  endforeach()
  math(EXPR half_w "${bw} * ${permille} / 2000")
  math(EXPR half_h "${bh} * ${permille} / 2000")
  math(EXPR l "${bx} - ${half_w}")
  math(EXPR r "${bx} + ${half_w}")
  math(EXPR b "${by} - ${half_h}")
  math(EXPR t "${by} + ${half_h}")
  set(${prefix}_left ${l} PARENT_SCOPE)
  set(${prefix}_right ${r} PARENT_SCOPE)
  set(${prefix}_bottom ${b} PARENT_SCOPE)
  set(${prefix}_top ${t} PARENT_SCOPE)
endfunction()

# slot_button_left(<json> <out>): where the slot machine's button (top right) starts across the
# screen in the dump in <json>, in whole points.
function(slot_button_left json out)
  string(JSON x GET "${${json}}" menu spinsCounterRect 0)
  string(REGEX REPLACE "\\..*" "" x "${x}")
  set(${out} ${x} PARENT_SCOPE)
endfunction()

# ---- beside the notepad, then in the middle; the shelf's hint ----------------------------
set(s "2.0 raise-flag Idle\n")
tap(5 1 60 600 s)   # the notepad's tab
string(APPEND s "9.5 screenshot ${WORK}/hint_notepad.png\n9.5 dump-state ${WORK}/notepad.json\n")
tap(10 2 568 610 s)  # the favourites' tab: the shelf comes down, the notepad goes up
string(APPEND s "11.5 screenshot ${WORK}/shelf.png\n11.5 dump-state ${WORK}/shelf.json\n11.6 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the hint beside the notepad" "${s}")
expect_screens(hint_notepad shelf)

read(notepad j)
expect_json(notepad "open" menu notepad state)
string(JSON up_hint ERROR_VARIABLE none GET "${j}" menu favorites hintRect)
if(NOT none)  # the shelf's hint shows only with the shelf down
  fail("with the shelf up its hint should not show: ${up_hint}")
endif()
expect_json(notepad "ON" help bubble visible)
expect_json(notepad "Grab Grumbo by any part\nand throw him around." help bubble text)
string(JSON page GET "${j}" menu notepad pageRect)
string(JSON px GET "${page}" 0)
string(JSON pw GET "${page}" 2)
string(REGEX REPLACE "\\..*" "" px "${px}")
string(REGEX REPLACE "\\..*" "" pw "${pw}")
math(EXPR page_right "${px} + ${pw}")
hint_span(j hint)
slot_button_left(j spins_x)
if(hint_left LESS page_right OR hint_right GREATER spins_x)
  fail("the hint should stand whole between the notepad (its page ends at ${page_right}) and the slot machine's button (from ${spins_x}): from ${hint_left} to ${hint_right}")
endif()
string(JSON bulb GET "${j}" help bubble bulbColor)
string(JSON text_colour GET "${j}" help bubble color)
if(NOT bulb MATCHES "255.*255.*255")
  fail("the bulb keeps its own colours, not the text's ${text_colour}: ${bulb}")
endif()

# On the narrow phone the first hint, the notepad shut, stops short of the slot machine's button.
file(REMOVE_RECURSE ${WORK}/data)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle\n9.5 screenshot ${WORK}/hint_phone.png\n9.5 dump-state ${WORK}/phone.json\n9.6 quit\n")
run_grumbo(--headless --skip-logo --device phone --script ${WORK}/run.txt)
expect_ok("the first hint on the phone")
read(phone j)
expect_json(phone "ON" help bubble visible)
hint_span(j hint)
slot_button_left(j spins_x)
if(hint_right GREATER spins_x)
  fail("on the phone the hint runs under the slot machine's button (from ${spins_x}): it ends at ${hint_right}")
endif()

read(shelf j)
expect_json(shelf "ON" menu favorites open)
expect_json(shelf "ON" help bubble visible)
expect_json(shelf "568.0" help bubble position 0)  # the hint's own place: the middle of the screen
expect_json(shelf "1.0" help bubble scale)
string(JSON hint GET "${j}" menu favorites hintRect)
string(JSON hy GET "${hint}" 1)
string(JSON hh GET "${hint}" 3)
string(REGEX REPLACE "\\..*" "" hy "${hy}")
string(REGEX REPLACE "\\..*" "" hh "${hh}")
math(EXPR hint_top "${hy} + ${hh}")
# The start-up hint stands under the shelf's own hint, not over it.
hint_span(j bubble)
if(bubble_top GREATER hy)
  fail("the start-up hint (top ${bubble_top}) covers the shelf's hint (foot ${hy})")
endif()
foreach(k RANGE 4)
  string(JSON slot GET "${j}" menu favorites slots ${k} rect)
  string(JSON sy GET "${slot}" 1)
  string(REGEX REPLACE "\\..*" "" sy "${sy}")
  if(hint_top GREATER sy)
    fail("the shelf's hint (top ${hint_top}) runs over empty slot ${k} (foot ${sy})")
  endif()
endforeach()

# ---- the fireworks game takes the stage ----------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("a hint when the fireworks start" "2.0 raise-flag Idle
7.5 dump-state ${WORK}/before.json
8.0 select-item FireworksGame
8.5 dump-state ${WORK}/given_back.json
24.0 screenshot ${WORK}/fireworks_play.png
24.0 dump-state ${WORK}/playing.json
24.1 quit
")
expect_screens(fireworks_play)
expect_hint_given_back(before given_back playing)
foreach(name given_back playing)
  expect_json(${name} "HXFireworkGameController" miniGame controller)
endforeach()

# ---- the ghost storm: its own hint, no start-up hint ----------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("hints in the ghost storm" "2.0 raise-flag Idle
2.5 select-item GhostStorm
8.0 screenshot ${WORK}/storm_hint.png
8.0 dump-state ${WORK}/storm_hint.json
16.0 dump-state ${WORK}/storm.json
16.1 quit
")
expect_json(storm "OFF" character takeable)
expect_json(storm "GhostStormHelp" help lastKey)
expect_length(storm 7 help startQueue)
expect_screens(storm_hint)
expect_json(storm_hint "ON" help bubble visible)
expect_json(storm_hint "Trace the ghost's figure\nto call up the storm." help bubble text)
# The circle: 8.3 m (249 points at 30 a metre) round the stage's middle (568, 320).
read(storm_hint j)
hint_span(j hint)
if(NOT (hint_right LESS_EQUAL 319 OR hint_left GREATER_EQUAL 817 OR hint_bottom GREATER_EQUAL 569)
   OR hint_left LESS 0 OR hint_right GREATER 1136)
  fail("the storm's hint (${hint_left}..${hint_right}, from ${hint_bottom} up) covers the circle to trace (319..817, up to 569)")
endif()

# ---- a banner drops over a start-up hint ----------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("a hint under a banner" "2.0 raise-flag Idle
5.8 dump-state ${WORK}/hint_up.json
6.0 character damage 3000 Objects
7.0 dump-state ${WORK}/banner_drops.json
8.5 screenshot ${WORK}/banner.png
8.5 dump-state ${WORK}/banner_down.json
8.6 quit
")
expect_screens(banner)
expect_hint_given_back(hint_up banner_drops banner_down)
foreach(name banner_drops banner_down)
  expect_json(${name} "Achievements_Title_LightsOut.png" progressQueue banner title)
  expect_json(${name} "ON" progressQueue banner showing)
endforeach()
