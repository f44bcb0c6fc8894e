# The banks as a player meets them, headless on the 1136 x 640 phone (scale 2), network on
# from 1 s: the bucks corner opens the gold-and-bucks bank, which shows "Loading" until the
# store's data has come (the 10 s check); the badges pop in; a gold pack bought with the
# store's alert (which names the pack by its amount, and its price) answered Buy is credited,
# counted up and kept as a receipt; a Cancel changes
# nothing. Without network the notepad's bank button opens a bank whose "NoInternet" closes it.
# The HUD's slot machine icon opens the machine, whose more-spins button opens the spins bank
# behind its 90-spins offer: bought there, the back arrow closes it all, back to the machine;
# left without buying, the three packs show, the 10-spins caption clear of its tag.
# Unattended, the store's alert is cancelled. A purchase left unfinished by the last run is
# credited once at the next launch.
include(${SRC}/support/common.cmake)
include(${SRC}/support/dump_checks.cmake)
include(${SRC}/support/pixels.cmake)

# ---- the gold-and-bucks bank by the bucks corner -----------------------------------------
set(s "0.5 alert-answer 0\n1 network wifi\n")
tap(2 1 1000 610 s)
string(APPEND s "2.6 screenshot ${WORK}/loading.png\n2.65 dump-state ${WORK}/loading.json\n")
string(APPEND s "12.2 screenshot ${WORK}/badges_pop.png\n13.5 screenshot ${WORK}/badges.png\n13.55 dump-state ${WORK}/badges.json\n")
tap(14 2 366 156 s)  # the gold button of row 2
string(APPEND s "14.5 screenshot ${WORK}/overlay.png\n14.55 dump-state ${WORK}/overlay.json\n15 alert-answer 1\n")
string(APPEND s "15.5 screenshot ${WORK}/counting.png\n15.55 dump-state ${WORK}/counting.json\n16.8 dump-state ${WORK}/bought.json\n")
tap(17 3 767 72 s)  # the bucks button of row 1
string(APPEND s "17.5 alert-answer 0\n17.8 dump-state ${WORK}/cancelled.json\n")
tap(18 4 1046 562 s)  # close
string(APPEND s "19 dump-state ${WORK}/closed.json\n19.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the gold-and-bucks bank" "${s}")
expect_screens(loading badges_pop badges overlay counting)
expect_json(loading "HXBank" economy banks 0 class)
expect_json(loading "loading" economy banks 0 state)
expect_json(loading "ON" economy banks 0 closeEnabled)
expect_json(loading "OFF" economy banks 0 storeEnabled)
expect_json(badges "buttons" economy banks 0 state)
expect_json(badges "$0.99" economy banks 0 badgePrices 0)
expect_json(badges "$19.99" economy banks 0 badgePrices 4)
expect_json(badges "1.0" economy banks 0 badges 4 scale)
expect_json(overlay "ON" economy loadingView shown)
expect_json(overlay "Confirm Your In-App Purchase" systemAlert shown title)
expect_json(overlay "Do you want to buy one 320 Gold for $2.99?" systemAlert shown message)
expect_json(overlay "QLMWX320BG" economy store payments awaitingAnswer)
expect_json(counting "ON" economy banks 0 goldLabel counting)
expect_json(bought "320" economy balances gold)
expect_json(bought "320" economy store totalBought Coins)
expect_json(bought "QLMWX320BG" economy store provided 0)
expect_length(bought 0 economy store payments transactions)
read(bought j)
string(JSON receipt ERROR_VARIABLE err GET ${j} economy store receipts kCoins02TransactionReceipt)
if(err OR NOT receipt MATCHES "QLMWX320BG")
  fail("the purchase should keep its receipt: ${receipt} ${err}")
endif()
expect_type(bought NULL economy loadingView)
expect_json(cancelled "320" economy balances gold)
expect_json(cancelled "0" economy balances bucks)
expect_length(cancelled 1 economy store provided)
expect_type(cancelled NULL economy loadingView)
expect_length(closed 0 economy banks)
expect_json(closed "HXGameScene" runningScene)

# ---- without network: the notepad's bank button, "NoInternet" closes the bank -----------
set(s "0.5 alert-answer 0\n")
tap(2 1 60 600 s)    # the notepad's tab
tap(3 2 150 445 s)   # Stuff, a page with the bank button
string(APPEND s "3.8 dump-state ${WORK}/stuff.json\n")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the notepad's stuff page" "${s}4 quit\n")
read(stuff j)
string(JSON bank_rect GET ${j} menu notepad bankButtonRect)
rect_centre(${bank_rect} bx by)
tap(4 3 ${bx} ${by} s)
string(APPEND s "5 screenshot ${WORK}/nointernet.png\n5.05 dump-state ${WORK}/nointernet.json\n")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the bank without network" "${s}5.1 quit\n")
expect_json(nointernet "warning" economy banks 0 state)
expect_json(nointernet "OFF" economy banks 0 closeEnabled)
read(nointernet j)
string(JSON alerts LENGTH ${j} menu alerts)
math(EXPR last "${alerts} - 1")
expect_json(nointernet "NoInternet" menu alerts ${last} name)
string(JSON ok_rect GET ${j} menu alerts ${last} buttons ok)
rect_centre(${ok_rect} ox oy)
tap(6 4 ${ox} ${oy} s)
string(APPEND s "7 dump-state ${WORK}/nointernet_closed.json\n7.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the bank closed by its warning" "${s}")
expect_length(nointernet_closed 0 economy banks)
expect_json(nointernet_closed "HXGameScene" runningScene)

# ---- the spins bank by the slot machine: bought in the offer, back closes it all --------
set(start "0.5 alert-answer 0\n1 network wifi\n2 dump-state ${WORK}/menu.json\n")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the spins counter" "${start}2.1 quit\n")
read(menu j)
string(JSON spins_rect GET ${j} menu spinsCounterRect)
rect_centre(${spins_rect} sx sy)
set(s "${start}")
string(APPEND s "2.2 touch-down 1 ${sx} ${sy}\n2.25 touch-up 1 ${sx} ${sy}\n")
tap(3 4 1009 56 s)  # the machine's more-spins button
string(APPEND s "3.6 screenshot ${WORK}/spins_loading.png\n13.5 screenshot ${WORK}/offer.png\n13.55 dump-state ${WORK}/offer.json\n")
set(offer "${s}")
tap(14 2 714 314 s)  # the 90-spins offer
string(APPEND s "14.5 alert-answer 1\n15.1 screenshot ${WORK}/spins_counting.png\n16.5 dump-state ${WORK}/spins_bought.json\n")
tap(17 3 102 564 s)  # the back arrow
string(APPEND s "18 dump-state ${WORK}/spins_closed.json\n18.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the spins offer bought" "${s}")
expect_screens(spins_loading offer spins_counting)
expect_json(offer "HXSpinsBank" economy banks 0 class)
expect_json(offer "ON" economy banks 0 limitedOffer)
expect_json(offer "HXSpinsBankLimited" economy banks 1 class)
expect_json(offer "buttons" economy banks 1 state)
expect_json(offer "$4.99" economy banks 1 badgePrice)
expect_json(spins_bought "95" economy balances spins)
expect_json(spins_bought "90" economy store totalBought Spins)
expect_json(spins_bought "ON" economy banks 1 spinsBought)
expect_length(spins_closed 0 economy banks)
expect_json(spins_closed "HXSlotsGameScene" runningScene)
expect_json(spins_closed "95" slots machine spinsShown)

# ---- left without buying, the offer gives way to the three packs -------------------------
set(s "${offer}")
tap(14 2 102 564 s)  # the back arrow
string(APPEND s "15.5 screenshot ${WORK}/spins_store.png\n15.55 dump-state ${WORK}/spins_store.json\n")
tap(16 3 1046 562 s)  # the spins store's close button
string(APPEND s "17 dump-state ${WORK}/spins_store_closed.json\n17.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the spins store" "${s}")
expect_screens(spins_store)
expect_length(spins_store 1 economy banks)
expect_json(spins_store "OFF" economy banks 0 limitedOffer)
expect_json(spins_store "buttons" economy banks 0 state)
expect_json(spins_store "$0.99" economy banks 0 badgePrices 0)
expect_json(spins_store "$1.99" economy banks 0 badgePrices 1)
# The 10-spins machine's yellow "SPINS" caption stands whole above its price tag, not under it.
read(spins_store j)
string(JSON tag GET ${j} economy banks 0 badges 0 rect)
foreach(k RANGE 3)
  string(JSON t${k} GET "${tag}" ${k})
  string(REGEX REPLACE "\\..*" "" t${k} "${t${k}}")
endforeach()
math(EXPR tag_top "${t1} + ${t3}")
probe_pixels(${WORK}/spins_store.png ${t0} ${tag_top} ${t2} 60 "255,225,77,40" caption)
expect("the 10-spins caption shows above its tag (top ${tag_top}): ${caption_count} pixels from y ${caption_y}"
       caption_count GREATER 400 AND caption_y GREATER tag_top)
expect_length(spins_store_closed 0 economy banks)

# ---- unattended (no alert-answer): the store's alert is cancelled, nothing is bought -----
set(s "0 network wifi\n")
tap(3 1 1000 610 s)  # the bucks corner: the data came at launch, the buttons show at once
tap(4 2 366 156 s)   # the gold button of row 2
string(APPEND s "6 dump-state ${WORK}/unattended.json\n6.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("an unattended purchase" "${s}")
expect_json(unattended "buttons" economy banks 0 state)
expect_json(unattended "0" economy balances gold)
expect_json(unattended "QLMWX320BG" economy store purchasesAsked 0)
expect_length(unattended 0 economy store provided)
read(unattended j)
string(JSON answers LENGTH ${j} systemAlert answered)
math(EXPR last "${answers} - 1")
expect_json(unattended "Confirm Your In-App Purchase" systemAlert answered ${last} title)
expect_json(unattended "0" systemAlert answered ${last} buttonIndex)

# ---- a purchase the last run did not finish is credited once at the next launch ---------
file(REMOVE_RECURSE ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/StoreTransactions.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<plist version=\"1.0\"><dict><key>transactions</key><array><dict><key>product</key><string>QLMWX1140BG</string>
<key>id</key><string>1.1</string><key>receipt</key><string>r</string></dict></array></dict></plist>
")
# Only the first launch asks the notification question.
set(answer "0.5 alert-answer 0\n")
foreach(launch 1 2)
  file(WRITE ${WORK}/run.txt "${answer}3 dump-state ${WORK}/launch${launch}.json\n3.1 quit\n")
  set(answer "")
  run_grumbo(--headless --skip-logo --script ${WORK}/run.txt)
  expect_ok("launch ${launch} after a purchase cut off")
  expect_json(launch${launch} "1140" economy balances gold)
endforeach()
expect_length(launch2 0 economy store provided)
