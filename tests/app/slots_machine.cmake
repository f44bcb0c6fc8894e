# The slot machine as a player meets it, headless on the 1136 x 640 phone (scale 2): the
# HUD's slot machine icon and the catalogue's entry open it; a drag down the lever spends a
# spin and the reels stop left to right on the outcome; on seed 1 the first spin wins its
# first card ever: "FirstCard", then the card is presented, 50 bucks are paid, the card is
# added and the grand prix button blinks; the close button pops the machine. Without spins
# the pull is refused and "BuySpins" answered OK opens the spins shop. With the sound off
# there is no music and the machine works the same. The sword in the stone is one of the
# machine's prizes: with its four cards won, the pull of seed 60 wins its fifth, the set is
# complete, two taps turn the card into the sword and send it off, and in the notepad the
# sword's cell, locked till then, is chosen at a tap: the stone drops onto the stage.
include(${SRC}/support/common.cmake)
include(${SRC}/support/saved_state.cmake)
include(${SRC}/support/dump_checks.cmake)
include(${SRC}/support/notepad_path.cmake)
include(${SRC}/support/sweep_catalogue.cmake)
# A pull of the lever: from the knob (995, 447) down past the bottom.
function(pull t id out)
  set(${out} "${${out}}${t} touch-down ${id} 995 447\n${t}.05 touch-move ${id} 995 380\n${t}.1 touch-move ${id} 995 250\n${t}.15 touch-move ${id} 995 100\n${t}.2 touch-up ${id} 995 100\n" PARENT_SCOPE)
endfunction()
function(run_seeded what seed lines)
  file(WRITE ${WORK}/run.txt "${lines}")
  run_grumbo(--headless --skip-logo --seed ${seed} --script ${WORK}/run.txt)
  expect_ok("${what}")
endfunction()
# ---- the HUD icon, a winning pull, the first card, close ----------------------------------
set(s "0.5 alert-answer 0\n2.2 screenshot ${WORK}/hud_icon.png\n2.2 dump-state ${WORK}/hud.json\n")
tap(2.5 1 1080 490 s)  # the HUD's slot machine icon
string(APPEND s "3.8 screenshot ${WORK}/idle.png\n3.8 dump-state ${WORK}/idle.json\n")
pull(4 2 s)
string(APPEND s "5 screenshot ${WORK}/spinning.png\n5 dump-state ${WORK}/spinning.json\n")
string(APPEND s "6.6 dump-state ${WORK}/first_stopped.json\n")
string(APPEND s "9.6 screenshot ${WORK}/first_card.png\n9.6 dump-state ${WORK}/first_card.json\n")
tap(10 3 568 193 s)  # the alert's close button
string(APPEND s "11.4 screenshot ${WORK}/win.png\n11.4 dump-state ${WORK}/win.json\n")
string(APPEND s "13.6 dump-state ${WORK}/flown.json\n")
tap(14 4 1079 582 s)  # the machine's close button
string(APPEND s "15 dump-state ${WORK}/closed.json\n15.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
run_seeded("a winning pull" 1 "${s}")
expect_screens(hud_icon idle spinning first_card win)
expect_json(hud "OFF" slots hudIcon hidden)
expect_json(hud "1034.0" slots hudIcon rect 0)
expect_json(idle "HXSlotsGameScene" runningScene)
expect_json(idle "OFF" slots multiTouch)
expect_json(idle "qlm_slots_music.mp3" slots music)
expect_json(idle "5" slots spins)
expect_json(idle "ON" slots machine lanes 0)
expect_json(spinning "4" slots spins)
expect_json(spinning "4" slots machine spinsShown)
expect_json(spinning "ON" slots machine reelsRolling)
expect_json(spinning "ON" slots machine spinSoundPlaying)
expect_json(spinning "OFF" slots machine lanes 0)
expect_json(spinning "OFF" slots machine grandPrixEnabled)
read(spinning j)
string(JSON card GET ${j} slots machine outcome 0)
expect_json(spinning "${card}" slots machine outcome 1)
expect_json(spinning "${card}" slots machine outcome 2)
expect_json(spinning "${card}" slots machine winningCard)
# Left to right: the first reel has stopped on its card while the others still roll.
expect_json(first_stopped "OFF" slots machine reels 0 rolling)
expect_json(first_stopped "${card}" slots machine reels 0 middleCard)
expect_json(first_stopped "ON" slots machine reels 2 rolling)
expect_json(first_card "${card}" slots machine reels 2 middleCard)
expect_json(first_card "FirstCard" menu alerts 0 name)
expect_json(first_card "${card}" slots wonCards 0)
expect_json(first_card "OFF" slots machine spinSoundPlaying)
expect_json(win "${card}" slots machine cardLayer cardID)
expect_json(win "50" economy balances bucks)
expect_type(flown NULL slots machine cardLayer)
expect_json(flown "ON" slots machine grandPrixShine)
expect_json(flown "1" slots machine presentationsFinished)
expect_json(closed "HXGameScene" runningScene)
expect_json(closed "OFF" slots scene)
expect_json(closed "ON" slots multiTouch)

# ---- no spins: the pull is refused, "BuySpins" answered OK opens the shop -----------------
set(s "0.5 alert-answer 0\n2.2 select-item SlotsGame\n")  # the catalogue's entry
pull(4 2 s)
string(APPEND s "5 screenshot ${WORK}/buy_spins.png\n5 dump-state ${WORK}/buy_spins.json\n")
file(REMOVE_RECURSE ${WORK}/data)
defaults_with("<key>slotsSpinsCount</key>\n<integer>0</integer>\n")
run_seeded("no spins" 3 "${s}5.1 quit\n")
expect_screens(buy_spins)
expect_json(buy_spins "HXSlotsGameScene" runningScene)
expect_json(buy_spins "BuySpins" menu alerts 0 name)
expect_json(buy_spins "1" slots machine pullsRefused)
expect_json(buy_spins "0" slots machine spinsPlayed)
expect_json(buy_spins "ON" slots machine moreSpinsShine)
read(buy_spins j)
string(JSON ok GET ${j} menu alerts 0 buttons ok)
rect_centre(${ok} ox oy)
tap(5.5 3 ${ox} ${oy} s)
string(APPEND s "7 dump-state ${WORK}/shop.json\n7.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
defaults_with("<key>slotsSpinsCount</key>\n<integer>0</integer>\n")
run_seeded("BuySpins answered OK" 3 "${s}")
expect_json(shop "HXSpinsBank" economy banks 0 class)

# ---- sound off: no music, the machine the same ---------------------------------------------
set(s "0.5 alert-answer 0\n")
tap(2.5 1 1080 490 s)
pull(3 2 s)
string(APPEND s "4 dump-state ${WORK}/silent.json\n4.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
defaults_with("<key>soundIsOn</key>\n<false/>\n")
run_seeded("sound off" 3 "${s}")
expect_type(silent NULL slots music)
expect_json(silent "ON" slots machine reelsRolling)
expect_json(silent "4" slots spins)

# ---- the grand prix collection: rows in their order, won cards and the wreath; back -------
set(s "0.5 alert-answer 0\n")
tap(2.5 1 1080 490 s)
string(APPEND s "3.5 dump-state ${WORK}/before_collection.json\n")
tap(4 2 127 56 s)  # the grand prix button
string(APPEND s "5 screenshot ${WORK}/collection.png\n5 dump-state ${WORK}/collection.json\n")
tap(6 3 57 582 s)  # the back button
string(APPEND s "7 dump-state ${WORK}/collection_closed.json\n7.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
defaults_with("<key>GP.collectedCards</key>\n<array><string>Mace_1</string><string>Mace_2</string><string>Mace_3</string><string>Mace_4</string><string>Mace_5</string><string>TRex_2</string></array>\n")
run_seeded("the collection" 1 "${s}")
expect_screens(collection)
expect_json(collection "ON" slots collectionOpen)
expect_json(collection "HolyGrenade" collection rows 0 element)
expect_json(collection "Mace" collection rows 1 element)
expect_json(collection "ON" collection rows 1 wreath)
expect_json(collection "ON" collection rows 1 cards 4 won)
expect_json(collection "OFF" collection rows 3 wreath)
expect_json(collection "ON" collection rows 3 cards 1 won)
expect_json(collection "OFF" collection rows 3 cards 0 won)
expect_json(collection "OFF" collection rows 0 cards 0 won)
expect_type(collection_closed NULL collection)
expect_json(collection_closed "OFF" slots multiTouch)
read(before_collection j)
string(JSON middle GET ${j} slots machine reels 1 middleCard)
expect_json(collection_closed "${middle}" slots machine reels 1 middleCard)
expect_json(collection_closed "ON" slots machine running)

# ---- the card pages: a tapped card grows into its pages, a flick turns one, a tap beside the
# cards closes them; multi-touch stays off under the machine ------------------------------
set(s "0.5 alert-answer 0\n")
tap(2.5 1 1080 490 s)
tap(4 2 127 56 s)  # the grand prix button
tap(5 3 662 212 s)  # the Mace's third card
string(APPEND s "5.6 screenshot ${WORK}/card_pages.png\n5.6 dump-state ${WORK}/card_pages.json\n")
string(APPEND s "6 touch-down 4 700 320\n6.05 touch-move 4 600 322\n6.1 touch-move 4 450 324\n6.12 touch-up 4 450 324\n")
string(APPEND s "7 dump-state ${WORK}/card_pages_flicked.json\n")
tap(7.5 5 568 40 s)  # beside the cards
string(APPEND s "8.2 dump-state ${WORK}/card_pages_closed.json\n")
tap(9 6 57 582 s)  # the back button
string(APPEND s "10 dump-state ${WORK}/after_card_pages.json\n10.1 quit\n")
file(REMOVE_RECURSE ${WORK}/data)
defaults_with("<key>GP.collectedCards</key>\n<array><string>Mace_1</string><string>Mace_2</string><string>Mace_3</string><string>Mace_4</string><string>Mace_5</string></array>\n")
run_seeded("the card pages" 1 "${s}")
expect_screens(card_pages)
expect_json(card_pages "2" collection pages page)
expect_json(card_pages "OFF" slots multiTouch)
expect_json(card_pages_flicked "3" collection pages page)
expect_type(card_pages_closed NULL collection pages)
expect_json(card_pages_closed "ON" collection backEnabled)
expect_type(after_card_pages NULL collection)
expect_json(after_card_pages "OFF" slots multiTouch)

# ---- the sword in the stone won in the machine, then chosen in the notepad ------------------
# A save with every card won but the sword's fifth; the last card of a set comes for sure at a
# share of last cards given below 8 % (1 in 100).
file(READ ${RESOURCES}/grandPrix.plist prizes)
string(REGEX MATCHALL "<key>id</key>[ \t\r\n]*<string>[^<]*" ids "${prizes}")
list(TRANSFORM ids REPLACE ".*<string>" "")
list(REMOVE_ITEM ids Excalibur_5)
list(TRANSFORM ids PREPEND "<string>")
list(TRANSFORM ids APPEND "</string>")
string(REPLACE ";" "" won "${ids}")
set(s "0.5 alert-answer 0\n")
tap(2.5 1 1080 490 s)  # the HUD's slot machine icon
pull(4 2 s)
string(APPEND s "10 dump-state ${WORK}/sword_card.json\n")
tap(12 3 568 320 s)  # the card, still since 11.3 s, turns into the sword
string(APPEND s "13.2 screenshot ${WORK}/sword_won.png\n13.2 dump-state ${WORK}/sword_icon.json\n")
tap(13.5 4 568 320 s)  # and flies off
tap(15 5 1079 582 s)  # the machine's close button
set(t 1650)
set(touch_id 6)
set(script "")
notepad_device(phone-4inch)
sweep_read_catalogue(${RESOURCES})
list(FIND sweep_categories Blades blades)
sweep_category_items(Blades)
notepad_choose(${blades} ${item_index_Excalibur} FALSE)
math(EXPR t "${t} + 50")
script_time(${t} chosen)
math(EXPR t "${t} + 20")
script_time(${t} stage_tap)
math(EXPR t "${t} + 5")
script_time(${t} stage_up)
math(EXPR t "${t} + 150")
script_time(${t} stone)
string(APPEND s "${script}${chosen} dump-state ${WORK}/sword_chosen.json
${stage_tap} touch-down 30 200 500\n${stage_up} touch-up 30 200 500
${stone} dump-state ${WORK}/sword_stone.json\n${stone} screenshot ${WORK}/sword_stone.png\n${stone} quit\n")
file(REMOVE_RECURSE ${WORK}/data)
defaults_with("<key>GP.collectedCards</key>\n<array>${won}</array>
<key>slotsTotal4Plays</key>\n<integer>100</integer>\n<key>slotsTotal4Wins</key>\n<integer>1</integer>\n")
run_seeded("the sword won" 60 "${s}")
expect_screens(sword_won sword_stone)
read(sword_card j)
expect_json(sword_card "Excalibur_5" slots machine cardLayer cardID)
string(JSON bought GET "${j}" userDefaults boughtItems)
expect("the completed set unlocks the sword: ${bought}" bought MATCHES "\"Excalibur\"")
expect_json(sword_chosen "Excalibur" playField selectedItem)
read(sword_stone j)
count_class("${j}" HXExcaliburStone stones)
expect("a tap on the stage drops the stone for the sword: ${stones} stones" stones EQUAL 1)
