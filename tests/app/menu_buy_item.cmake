# A fresh player on the game's own catalogue, only by touches: the Firearms page shows prices
# (the hunting rifle for bucks, the golden gun for gold, the shotgun on sale); the free pistol,
# chosen there, makes the doll say its category's line and is held on the doll until its hits
# have paid for the rifle; back in the notepad the golden gun asks for gold and the shotgun for
# the missing bucks (a pop-up each, the hint by the counters waiting until it closes), the rifle
# is bought, then chosen; the C4 shows its hint. Screenshots: the page short of bucks, the bought cell, the rifle in play.
include(${SRC}/support/common.cmake)
include(${SRC}/support/notepad_cells.cmake)

# The notepad's places at scale 2 on the 1136 x 640 screen (the dump's "menu" gives them):
# the tab, the four cells of a page, the pop-up's "not now".
set(TAB "60 600")
set(FIRST "150 445")
set(SECOND "333 445")
set(THIRD "150 180")
set(FOURTH "333 180")
set(NOT_NOW "723 228")
# A tap: down at t (one decimal), up 0.05 s later.
macro(tap t id where)
  string(APPEND script "${t} touch-down ${id} ${where}\n")
  string(APPEND script "${t}5 touch-up ${id} ${where}\n")
endmacro()

# The store answers only while the network is reachable, and the no-money pop-up offers its packs.
set(script "0 network wifi\n2.0 raise-flag Idle\n")
tap(3.0 1 ${TAB})
tap(4.0 2 ${FIRST})     # Stuff
tap(5.0 3 ${FIRST})     # Firearms
string(APPEND script "5.8 dump-state ${WORK}/shop.json\n")
# The doll's first idle line has ended: a busy voice would let the choice's line go.
tap(8.0 4 ${FIRST})     # the free pistol
string(APPEND script "8.6 dump-state ${WORK}/pistol.json
8.8 touch-down 5 900 250
48.8 touch-up 5 900 250
49.3 dump-state ${WORK}/earned.json\n")
tap(49.8 6 ${TAB})
tap(50.8 7 ${THIRD})    # the golden gun, with no gold
string(APPEND script "51.6 dump-state ${WORK}/no_gold.json\n")
tap(51.8 8 ${NOT_NOW})
tap(52.4 9 ${FOURTH})   # the shotgun, dearer than the bucks earned
string(APPEND script "53.2 dump-state ${WORK}/short.json\n53.2 screenshot ${WORK}/short.png\n")
tap(53.4 10 ${NOT_NOW})
string(APPEND script "53.9 dump-state ${WORK}/short_closed.json\n")
tap(54.0 11 ${SECOND})  # buys the hunting rifle
string(APPEND script "54.8 dump-state ${WORK}/bought.json\n54.8 screenshot ${WORK}/bought.png\n")
tap(55.0 12 ${SECOND})  # chooses it
string(APPEND script "55.8 dump-state ${WORK}/rifle.json
56.3 touch-down 13 900 250
57.3 screenshot ${WORK}/rifle.png
57.8 touch-up 13 900 250
58.0 select-item C4
59.3 dump-state ${WORK}/c4.json
59.4 quit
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
set(shotgun_price ${c_amount})

# Short of bucks: the pop-up asks for the missing amount; the hint that points at the bucks waits
# behind it and comes when it closes.
read(short j)
string(JSON missing GET "${j}" menu noMoneyAlerts 0 missing)
string(JSON shown GET "${j}" help bubble visible)
string(JSON pending GET "${j}" help pending)
string(JSON money GET "${j}" playerState money)
math(EXPR want "${shotgun_price} - ${money}")
if(NOT missing EQUAL want OR shown OR NOT pending STREQUAL "NoBaks")
  fail("tapping the shotgun with ${money} bucks: pop-up for ${missing}, want ${want}; hint shown ${shown}, waiting '${pending}'")
endif()
read(short_closed j)
string(JSON shown GET "${j}" help bubble visible)
string(JSON hint GET "${j}" help bubble text)
if(NOT shown OR NOT hint MATCHES "^Not enough bucks!")
  fail("the pop-up closed, the hint by the bucks comes: shown ${shown}, '${hint}'")
endif()

read(no_gold j)
string(JSON currency GET "${j}" menu noMoneyAlerts 0 currency)
string(JSON pending GET "${j}" help pending)
if(NOT currency STREQUAL "gold" OR NOT pending STREQUAL "NoGold")
  fail("tapping the golden gun with no gold: a ${currency} pop-up, hint waiting '${pending}'")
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
  fail("forty seconds of pistol shots on the doll should pay the rifle's ${rifle_price}: ${earned} bucks")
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
