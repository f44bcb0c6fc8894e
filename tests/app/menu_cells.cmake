# Buying, the money pop-up, the grand-prix alert and the favourites on the menu fixtures
# (tests/ui/data), only by touches: the player starts with 10 bucks, buys the anvil (5),
# cannot pay for the safe (90,000: the pop-up takes every touch until "not now"), taps the
# slot-machine prize (its alert, closed again), then holds the crate, drops it on the
# favourites' middle slot and loads it from there.
include(${SRC}/support/common.cmake)
include(${SRC}/support/ui_fixtures.cmake)
include(${SRC}/support/notepad_cells.cmake)
set(GRUMBO ${GRUMBO_FIXTURES})

file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>money</key><integer>10</integer></dict></plist>
")

# The pop-up's not-now button and the alert's close button, from the layout at scale 2 on
# the 1136 x 640 screen: the pop-up's card is centred 26 below the middle, the button at
# (455, 138.6) on it; the alert's cancel button 126 left of and 127.5 below the middle.
file(WRITE ${WORK}/run.txt "# buy, fail, the prize's alert, a favourite
0 network wifi
2.0 raise-flag Idle
2 touch-down 1 60 600
2.05 touch-up 1 60 600
3.2 touch-down 2 150 445
3.25 touch-up 2 150 445
4 touch-down 3 150 445
4.05 touch-up 3 150 445
4.6 dump-state ${WORK}/shop.json
4.8 touch-down 4 150 180
4.85 touch-up 4 150 180
5.4 dump-state ${WORK}/bought.json
5.6 touch-down 5 333 180
5.65 touch-up 5 333 180
6.6 screenshot ${WORK}/popup.png
6.65 dump-state ${WORK}/popup.json
6.8 touch-down 6 150 445
6.85 touch-up 6 150 445
6.9 touch-down 7 900 300
6.95 touch-up 7 900 300
7.2 dump-state ${WORK}/swallowed.json
7.4 touch-down 8 723 228
7.45 touch-up 8 723 228
8.2 dump-state ${WORK}/notnow.json
8.4 touch-down 9 382 57
8.45 touch-up 9 382 57
9 touch-down 10 150 445
9.05 touch-up 10 150 445
9.9 screenshot ${WORK}/alert.png
9.95 dump-state ${WORK}/alert.json
10.1 touch-down 11 442 192
10.15 touch-up 11 442 192
10.8 dump-state ${WORK}/alert_closed.json
11 touch-down 12 69 57
11.05 touch-up 12 69 57
11.6 touch-down 13 150 445
12.3 touch-move 13 300 440
12.4 touch-move 13 450 430
12.5 touch-move 13 569 420
12.9 screenshot ${WORK}/dragging.png
13 touch-up 13 569 420
13.6 screenshot ${WORK}/favorites.png
13.65 dump-state ${WORK}/dropped.json
13.9 touch-down 14 568 579
13.95 touch-up 14 568 579
14.6 dump-state ${WORK}/loaded.json
14.7 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("menu cells run")

function(read_json name out)
  file(READ ${WORK}/${name}.json text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(expect_equal what got want)
  if(NOT "${got}" STREQUAL "${want}")
    message(FATAL_ERROR "${what}: got '${got}', want '${want}'")
  endif()
endfunction()

read_json(shop j)
string(JSON money GET ${j} playerState money)
expect_equal("bucks at the start" "${money}" 10)
notepad_cell("${j}" TestAnvil anvil)
expect_equal("the anvil before buying" "${anvil_locked}/${anvil_amount}" "ON/5")

read_json(bought j)
string(JSON money GET ${j} playerState money)
expect_equal("bucks after buying the anvil" "${money}" 5)
notepad_cell("${j}" TestAnvil anvil)
expect_equal("the anvil after buying" "${anvil_locked}/${anvil_amount}" "OFF/")
string(JSON bought GET ${j} userDefaults boughtItems)
string(FIND "${bought}" "\"TestAnvil\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the anvil should be among the bought items: ${bought}")
endif()

read_json(popup j)
string(JSON n LENGTH ${j} menu noMoneyAlerts)
expect_equal("pop-ups after the safe" "${n}" 1)
string(JSON missing GET ${j} menu noMoneyAlerts 0 missing)
string(JSON tier GET ${j} menu noMoneyAlerts 0 tier)
string(JSON first GET ${j} menu noMoneyAlerts 0 products 0)
string(JSON second GET ${j} menu noMoneyAlerts 0 products 1)
string(JSON price GET ${j} menu noMoneyAlerts 0 prices 1)
expect_equal("the safe's shortfall, past the top tier" "${missing}/${tier}/${first}/${second}/${price}"
             "89995/3/QLMWX11400BB/QLMWX23300BB/$19.99")
string(JSON money GET ${j} playerState money)
expect_equal("bucks after failing" "${money}" 5)

read_json(swallowed j)
string(JSON n LENGTH ${j} menu noMoneyAlerts)
string(JSON state GET ${j} menu notepad state)
string(JSON selected GET ${j} playField selectedItem)
string(JSON objects LENGTH ${j} objects)
expect_equal("under the pop-up nothing reacts" "${n}/${state}/${selected}/${objects}" "1/open//0")

read_json(notnow j)
string(JSON n LENGTH ${j} menu noMoneyAlerts)
expect_equal("pop-ups after not now" "${n}" 0)
string(FIND "${GRUMBO_ERR}" "store: purchase" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "not now buys nothing:\n${GRUMBO_ERR}")
endif()

read_json(alert j)
string(JSON name GET ${j} menu alerts 0 name)
string(JSON cancel GET ${j} menu alerts 0 buttons cancel)
expect_equal("the prize's alert" "${name}" GPElement)
read_json(alert_closed j)
string(JSON n LENGTH ${j} menu alerts)
string(JSON scene GET ${j} runningScene)
expect_equal("after closing the alert" "${n}/${scene}" "0/HXGameScene")

read_json(dropped j)
string(JSON slot GET ${j} menu favorites slots 2 itemID)
string(JSON open GET ${j} menu favorites open)
string(JSON stored GET ${j} userDefaults favorites 2)
expect_equal("the dropped crate" "${slot}/${open}/${stored}" "TestCrate/ON/TestCrate")

read_json(loaded j)
string(JSON selected GET ${j} playField selectedItem)
string(JSON controller GET ${j} playField controller)
string(JSON open GET ${j} menu favorites open)
expect_equal("the crate from its slot" "${selected}/${controller}/${open}" "TestCrate/HXObjectCreateController/OFF")

expect_screens(popup alert favorites dragging)

# Stored favourites that cannot be used: a slot naming an item the catalogue lacks and one that
# is no item id. Each gives one log line, the slots stay empty, and the panel still opens by its tab.
file(REMOVE_RECURSE ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>favorites</key><dict><key>0</key><string>NoSuchItem</string>
<key>1</key><integer>7</integer></dict></dict></plist>
")
file(WRITE ${WORK}/bad.txt "# the tab of the favourites
2.0 raise-flag Idle
2 touch-down 1 568 600
2.05 touch-up 1 568 600
2.8 dump-state ${WORK}/bad.json
3 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/bad.txt)
expect_ok("bad favourites run")
read_json(bad j)
string(JSON open GET ${j} menu favorites open)
# An empty slot has no item id.
string(JSON s0 ERROR_VARIABLE none GET ${j} menu favorites slots 0 itemID)
string(JSON s1 ERROR_VARIABLE none GET ${j} menu favorites slots 1 itemID)
if(s0 MATCHES "NOTFOUND")
  set(s0 "")
endif()
if(s1 MATCHES "NOTFOUND")
  set(s1 "")
endif()
expect_equal("the panel over unusable favourites" "${open}/${s0}/${s1}" "ON//")
foreach(line "no item NoSuchItem in the catalogue" "slot \"1\" of \"favorites\" is no item id")
  string(FIND "${GRUMBO_ERR}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log should say \"${line}\":\n${GRUMBO_ERR}")
  endif()
endforeach()
