# A hint waits while something holds the stage and comes when it is clear, on the 4-inch phone
# with the game's own catalogue: the fireworks show's five pictures and the battery's flag go up
# with no hint across them, and a hint comes once the show is over; none crosses the bat swarm;
# a photo taken while a hint shows leaves the hint out; "Not enough bucks!" waits behind the
# no-money pop-up and comes when it closes; none pokes out of the daily bonus's boxes; an
# item's hint gives way to the "LIGHTS OUT" banner and comes back whole once it has gone.
# Screenshots: the flag of the show, the bats, the photo, the pop-up, the boxes, the banner.
include(${SRC}/support/common.cmake)
include(${SRC}/support/saved_state.cmake)
include(${SRC}/support/dump_checks.cmake)
include(${SRC}/support/pixels.cmake)

# expect_no_hint(<name>...): in each dump no part of the help bubble is drawn.
function(expect_no_hint)
  foreach(name ${ARGN})
    read(${name} j)
    string(JSON shown GET "${j}" help bubble visible)
    string(JSON drawn ERROR_VARIABLE no_drawn GET "${j}" help bubble drawn)
    if(shown OR NOT drawn STREQUAL "[]")
      string(JSON text GET "${j}" help bubble text)
      fail("${name}: a hint shows over what holds the stage: '${text}', drawn ${drawn}")
    endif()
  endforeach()
endfunction()

# ---- the fireworks show: five pictures, no hint across them; one after the show -------------
# A fresh player's first hint is due at about 5.6 s, and every 11 s another.
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the fireworks show" "2.0 raise-flag Idle
2.0 select-item 4thJulyFireWork
20.0 dump-state ${WORK}/stars.json
28.0 dump-state ${WORK}/fourth.json
36.0 dump-state ${WORK}/july.json
44.0 dump-state ${WORK}/usa.json
52.0 screenshot ${WORK}/show_flag.png
52.0 dump-state ${WORK}/flag.json
62.0 dump-state ${WORK}/show_over.json
62.1 quit
")
expect_screens(show_flag)
set(k 0)
foreach(name stars fourth july usa flag)
  expect_json(${name} "${k}" fireworks show picture)
  math(EXPR k "${k} + 1")
endforeach()
expect_no_hint(stars fourth july usa flag)
expect_type(show_over NULL fireworks show)
expect_json(show_over "ON" help bubble visible)
expect_json(show_over "Pull the notepad down\nto pick something for Grumbo!" help bubble text)

# ---- the battery's flag and the bat swarm ----------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the battery" "2.0 raise-flag Idle
3.0 select-item FireWorkUSA
5.0 touch-down 1 620 110
5.05 touch-up 1 620 110
9.0 dump-state ${WORK}/battery_flag.json
13.0 dump-state ${WORK}/battery_done.json
13.1 quit
")
expect_json(battery_flag "ON" fireworks batteries 0 showRunning)
expect_no_hint(battery_flag)
expect_json(battery_done "OFF" fireworks batteries 0 showRunning)
expect_json(battery_done "ON" help bubble visible)

file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the bat swarm" "2.0 raise-flag Idle
2.0 select-item Bats
2.2 touch-down 1 380 300
2.3 touch-up 1 380 300
6.8 screenshot ${WORK}/bats.png
6.8 dump-state ${WORK}/swarm.json
9.0 dump-state ${WORK}/swarm_on.json
9.1 quit
")
expect_screens(bats)
expect_json(swarm "attacking" bats phase)
expect_no_hint(swarm swarm_on)

# ---- a photo while a hint shows ---------------------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("a photo with a hint up" "2.0 raise-flag Idle
8.0 dump-state ${WORK}/hint_up.json
8.2 touch-down 1 568 25
8.25 touch-up 1 568 25
10.0 screenshot ${WORK}/photo.png
10.0 dump-state ${WORK}/photo.json
10.1 quit
")
expect_screens(photo)
expect_json(hint_up "ON" help bubble visible)
expect_json(photo "1" photo photosTaken)
expect_type(photo OBJECT photo screen)
# The hint's black text, where the photo screen shows it: the photo stands at the screen's middle
# at 0.63 of its size.
read(hint_up j)
expect_json(hint_up "1.0" help bubble scale)
string(JSON x GET "${j}" help bubble position 0)
string(JSON y GET "${j}" help bubble position 1)
string(JSON w GET "${j}" help bubble size 0)
string(JSON h GET "${j}" help bubble size 1)
foreach(v x y w h)  # whole points
  string(REGEX REPLACE "\\..*" "" ${v} "${${v}}")
endforeach()
math(EXPR px "568 + (${x} - ${w} / 2 - 568) * 63 / 100")
math(EXPR py "320 + (${y} - ${h} / 2 - 320) * 63 / 100")
math(EXPR pw "${w} * 63 / 100")
math(EXPR ph "${h} * 63 / 100")
probe_pixels(${WORK}/photo.png ${px} ${py} ${pw} ${ph} 0,0,0,12 text)
if(text_count GREATER 0)
  fail("the photo carries the hint's text: ${text_count} black pixels in ${px},${py} ${pw}x${ph}")
endif()

# ---- "Not enough bucks!" behind the no-money pop-up ---------------------------------------------
# The notepad's tab, "Stuff", "Firearms", the shotgun with no bucks; then the pop-up's "not now".
file(REMOVE_RECURSE ${WORK}/data)
set(s "0 network wifi\n2.0 raise-flag Idle\n")
tap(3 1 60 600 s)
tap(4 2 150 445 s)
tap(5 3 150 445 s)
tap(6 4 333 180 s)
string(APPEND s "7.0 screenshot ${WORK}/no_money.png\n7.0 dump-state ${WORK}/no_money.json\n")
tap(7.5 5 723 228 s)
string(APPEND s "8.5 dump-state ${WORK}/no_money_closed.json\n8.6 quit\n")
run_headless_script("short of bucks" "${s}")
expect_screens(no_money)
expect_json(no_money "bucks" menu noMoneyAlerts 0 currency)
expect_no_hint(no_money)
expect_length(no_money_closed 0 menu noMoneyAlerts)
expect_json(no_money_closed "ON" help bubble visible)
expect_json(no_money_closed "Not enough bucks!\nGet more here." help bubble text)

# ---- the daily bonus's boxes ----------------------------------------------------------------------
# A streak at day 1 two days back: the knock-out brings the boxes of day 2.
file(REMOVE_RECURSE ${WORK}/data)
defaults_with("<key>daily_bonus_delay_key</key><true/>
<key>last_open_date</key><string>Mar 2, 2026</string>
<key>daily_bonus_count</key><integer>1</integer>
")
run_headless_script("the daily bonus" "0.5 alert-answer 0
2.0 date 2026-03-04 10:00
2.5 character damage 3000 Objects
7.0 screenshot ${WORK}/bonus.png
7.0 dump-state ${WORK}/bonus.json
9.0 dump-state ${WORK}/bonus_later.json
9.1 quit
")
expect_screens(bonus)
foreach(name bonus bonus_later)
  expect_json(${name} "ON" bonusBoxes onScreen)
endforeach()
expect_no_hint(bonus bonus_later)

# ---- an item's hint and the "LIGHTS OUT" banner ----------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("a banner over an item's hint" "2.0 raise-flag Idle
2.0 select-item Chainsaw
3.0 dump-state ${WORK}/item_hint.json
3.5 character damage 3000 Objects
5.0 screenshot ${WORK}/banner.png
5.0 dump-state ${WORK}/banner.json
8.0 dump-state ${WORK}/banner_gone.json
8.1 quit
")
expect_screens(banner)
expect_json(item_hint "ON" help bubble visible)
expect_json(item_hint "ChainsawHelp" help lastKey)
expect_json(banner "ON" progressQueue banner showing)
expect_no_hint(banner)
expect_json(banner_gone "OFF" progressQueue banner showing)
expect_json(banner_gone "ON" help bubble visible)
expect_json(banner_gone "ChainsawHelp" help lastKey)
expect_json(banner_gone "1" userDefaults objectHelp ChainsawHelp)
