# A fresh player on the game's own catalogue, only by touches: the Firearms page shows prices
# (the hunting rifle for bucks, the golden gun for gold, the shotgun on sale); tapping the rifle
# with no bucks shows the money pop-up and the bucks hint; "not now", then the free pistol,
# held on the doll until its hits have paid for the rifle; back in the notepad the rifle is
# bought, then chosen. Choosing an item makes the doll say its category's line, and the C4
# shows its hint. Screenshots: the page short of bucks, the bought cell, the rifle in play.
include(${SRC}/support/common.cmake)

# The notepad's places at scale 2 on the 1136 x 640 screen (the dump's "menu" gives them):
# the tab, the first two cells of a page, the pop-up's "not now".
set(TAB "60 600")
set(FIRST "150 445")
set(SECOND "333 445")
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
tap(8.2 6 ${FIRST})     # the free pistol
string(APPEND script "9.0 dump-state ${WORK}/pistol.json
9.5 touch-down 7 900 250
60.0 touch-up 7 900 250
60.5 dump-state ${WORK}/earned.json\n")
tap(61.0 8 ${TAB})
tap(62.2 9 ${SECOND})   # buys the rifle
string(APPEND script "63.0 dump-state ${WORK}/bought.json\n63.0 screenshot ${WORK}/bought.png\n")
tap(63.2 10 ${SECOND})  # chooses it
string(APPEND script "64.0 dump-state ${WORK}/rifle.json
64.5 touch-down 11 900 250
65.5 screenshot ${WORK}/rifle.png
66.0 touch-up 11 900 250
66.2 select-item C4
67.5 dump-state ${WORK}/c4.json
67.6 quit
")
file(WRITE ${WORK}/run.txt "${script}")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("buying with earned bucks")
expect_screens(short bought rifle)

# The cell of `item` on the shown page of the dump in `json`: its lock, currency, amount, sale.
function(cell json item out_locked out_currency out_amount out_sale)
  string(JSON n LENGTH "${json}" menu notepad cells)
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON id ERROR_VARIABLE none GET "${json}" menu notepad cells ${i} itemID)
    if(id STREQUAL item)
      string(JSON locked GET "${json}" menu notepad cells ${i} locked)
      string(JSON currency ERROR_VARIABLE none GET "${json}" menu notepad cells ${i} price currency)
      string(JSON amount ERROR_VARIABLE none GET "${json}" menu notepad cells ${i} price amount)
      string(JSON sale ERROR_VARIABLE none GET "${json}" menu notepad cells ${i} price sale)
      set(${out_locked} ${locked} PARENT_SCOPE)
      set(${out_currency} "${currency}" PARENT_SCOPE)
      set(${out_amount} "${amount}" PARENT_SCOPE)
      set(${out_sale} "${sale}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no cell of ${item} on the shown page")
endfunction()

# A fresh catalogue: free, bucks, gold and sale cells side by side.
read(shop j)
cell("${j}" Pistol locked currency amount sale)
if(locked)
  fail("the pistol is free from the start")
endif()
cell("${j}" HuntingRifle locked currency amount sale)
if(NOT locked OR NOT currency STREQUAL "bucks" OR NOT amount GREATER 0)
  fail("the hunting rifle is sold for bucks: locked ${locked}, ${amount} ${currency}")
endif()
set(rifle_price ${amount})
cell("${j}" GoldenGun locked currency amount sale)
if(NOT locked OR NOT currency STREQUAL "gold")
  fail("the golden gun is sold for gold: locked ${locked}, ${amount} ${currency}")
endif()
cell("${j}" Pancor locked currency amount sale)
if(NOT locked OR NOT sale)
  fail("the shotgun is on sale: locked ${locked}, sale ${sale}")
endif()

# No bucks: the pop-up asks for the missing amount and the hint points at the bucks.
read(short j)
string(JSON missing GET "${j}" menu noMoneyAlerts 0 missing)
string(JSON hint GET "${j}" help bubble text)
string(JSON money GET "${j}" playerState money)
if(NOT missing EQUAL rifle_price OR NOT hint MATCHES "^Not enough bucks!" OR NOT money EQUAL 0)
  fail("tapping the rifle with no bucks: pop-up for ${missing}, hint '${hint}', ${money} bucks")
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
cell("${j}" HuntingRifle locked currency amount sale)
math(EXPR want "${earned} - ${rifle_price}")
if(locked OR NOT money EQUAL want)
  fail("buying the rifle: locked ${locked}, ${money} bucks left, want ${want}")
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
