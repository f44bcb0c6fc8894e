# A fresh player on the game's own catalogue, only by touches: the Firearms page shows prices
# (the hunting rifle for bucks, the golden gun for gold, the shotgun on sale); tapping the rifle
# with no bucks shows the money pop-up and the bucks hint, the golden gun the gold ones; "not
# now", then the free pistol, held on the doll until its hits have paid for the rifle; back in
# the notepad the rifle is bought, then chosen. Choosing an item makes the doll say its
# category's line, and the C4 shows its hint. Screenshots: the page short of bucks, the bought
# cell, the rifle in play.
include(${SRC}/support/common.cmake)
include(${SRC}/support/notepad_cells.cmake)

# The notepad's places at scale 2 on the 1136 x 640 screen (the dump's "menu" gives them):
# the tab, the first three cells of a page, the pop-up's "not now".
set(TAB "60 600")
set(FIRST "150 445")
set(SECOND "333 445")
set(THIRD "150 180")
set(NOT_NOW "723 228")
# A tap: down at t (one decimal), up 0.05 s later.
macro(tap t id where)
  string(APPEND script "${t} touch-down ${id} ${where}\n")
  string(APPEND script "${t}5 touch-up ${id} ${where}\n")
endmacro()

set(script "0.5 raise-flag Idle\n")
tap(3.0 1 ${TAB})
tap(4.0 2 ${FIRST})     # Stuff
tap(5.0 3 ${FIRST})     # Firearms
string(APPEND script "5.8 dump-state ${WORK}/shop.json\n")
tap(6.0 4 ${SECOND})    # the hunting rifle, with no bucks
string(APPEND script "7.0 dump-state ${WORK}/short.json\n7.0 screenshot ${WORK}/short.png\n")
tap(7.2 5 ${NOT_NOW})
tap(7.8 12 ${THIRD})    # the golden gun, with no gold
string(APPEND script "8.4 dump-state ${WORK}/no_gold.json\n")
tap(8.6 13 ${NOT_NOW})
# The choice waits for the doll's no-money line to end: a busy voice lets a new line go.
tap(11.0 6 ${FIRST})    # the free pistol
string(APPEND script "11.6 dump-state ${WORK}/pistol.json
11.8 touch-down 7 900 250
62.0 touch-up 7 900 250
62.5 dump-state ${WORK}/earned.json\n")
tap(63.0 8 ${TAB})
tap(64.2 9 ${SECOND})   # buys the rifle
string(APPEND script "65.0 dump-state ${WORK}/bought.json\n65.0 screenshot ${WORK}/bought.png\n")
tap(65.2 10 ${SECOND})  # chooses it
string(APPEND script "66.0 dump-state ${WORK}/rifle.json
66.5 touch-down 11 900 250
67.5 screenshot ${WORK}/rifle.png
68.0 touch-up 11 900 250
68.2 select-item C4
69.5 dump-state ${WORK}/c4.json
69.6 quit
")
file(WRITE ${WORK}/run.txt "${script}")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("buying with earned bucks")
expect_screens(short bought rifle)

# A fresh catalogue: free, bucks, gold and sale cells side by side.
read(shop j)
notepad_cell("${j}" Pistol c)
if(c_locked)
  fail("the pistol is free from the start")
endif()
notepad_cell("${j}" HuntingRifle c)
if(NOT c_locked OR NOT c_currency STREQUAL "bucks" OR NOT c_amount GREATER 0)
  fail("the hunting rifle is sold for bucks: locked ${c_locked}, ${c_amount} ${c_currency}")
endif()
set(rifle_price ${c_amount})
notepad_cell("${j}" GoldenGun c)
if(NOT c_locked OR NOT c_currency STREQUAL "gold")
  fail("the golden gun is sold for gold: locked ${c_locked}, ${c_amount} ${c_currency}")
endif()
notepad_cell("${j}" Pancor c)
if(NOT c_locked OR NOT c_sale)
  fail("the shotgun is on sale: locked ${c_locked}, sale ${c_sale}")
endif()

# No bucks: the pop-up asks for the missing amount and the hint points at the bucks.
read(short j)
string(JSON missing GET "${j}" menu noMoneyAlerts 0 missing)
string(JSON hint GET "${j}" help bubble text)
string(JSON money GET "${j}" playerState money)
if(NOT missing EQUAL rifle_price OR NOT hint MATCHES "^Not enough bucks!" OR NOT money EQUAL 0)
  fail("tapping the rifle with no bucks: pop-up for ${missing}, hint '${hint}', ${money} bucks")
endif()

read(no_gold j)
string(JSON currency GET "${j}" menu noMoneyAlerts 0 currency)
string(JSON hint GET "${j}" help bubble text)
if(NOT currency STREQUAL "gold" OR NOT hint MATCHES "^Not enough gold!")
  fail("tapping the golden gun with no gold: a ${currency} pop-up, hint '${hint}'")
endif()

# The pistol is chosen through the notepad, and the doll answers with a line of its category.
read(pistol j)
string(JSON item GET "${j}" playField selectedItem)
string(JSON spoken GET "${j}" character spoken)
if(NOT item STREQUAL "Pistol" OR NOT spoken MATCHES "WeaponsChoise/Firearms")
  fail("the pistol from the notepad: ${item}, the doll said ${spoken}")
endif()
if("${GRUMBO_ERR}${GRUMBO_OUT}" MATCHES "no lines in category")
  fail("a category the voice asks for has no lines")
endif()

# Hits pay for the rifle; buying takes its price, and choosing it installs it.
read(earned j)
string(JSON earned GET "${j}" playerState money)
if(earned LESS rifle_price)
  fail("fifty seconds of pistol shots on the doll should pay the rifle's ${rifle_price}: ${earned} bucks")
endif()
read(bought j)
string(JSON money GET "${j}" playerState money)
notepad_cell("${j}" HuntingRifle c)
math(EXPR want "${earned} - ${rifle_price}")
if(c_locked OR NOT money EQUAL want)
  fail("buying the rifle: locked ${c_locked}, ${money} bucks left, want ${want}")
endif()
read(rifle j)
string(JSON item GET "${j}" playField selectedItem)
string(JSON state GET "${j}" menu notepad state)
if(NOT item STREQUAL "HuntingRifle" OR NOT state STREQUAL "closed")
  fail("the bought rifle chosen from the notepad: ${item}, notepad ${state}")
endif()

# The C4 asks for its own hint.
read(c4 j)
string(JSON hint GET "${j}" help bubble text)
string(JSON key GET "${j}" help lastKey)
if(NOT key STREQUAL "C4TimerHelp" OR hint STREQUAL "")
  fail("choosing the C4 shows its hint: ${key} '${hint}'")
endif()
