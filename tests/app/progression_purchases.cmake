# Buying with the developer option --fill-progression-slots, headless on the 4-inch screen with
# network: the bank menu's gold bank is dragged along its strip of packs and a pack tapped there
# is bought through the store's alert; the power-up shop is swiped to its second page and an
# offer bought there with that gold through the "PowerUpBuy" alert, which stands on the screen.
# The gold packs' stars twinkle on the packs themselves, whose pictures show their amounts.
# Screenshots: the gold bank, the scrolled gold bank, the shop's purchase alert.
include(${SRC}/support/common.cmake)
include(${SRC}/support/dump_checks.cmake)
include(${SRC}/support/pixels.cmake)

file(REMOVE_RECURSE ${WORK}/data)
file(WRITE ${WORK}/run.txt "0.5 alert-answer 0
1 network wifi
2.0 open bank-menu
3.0 touch-down 1 355 320
3.05 touch-up 1 355 320
15.0 dump-state ${WORK}/gold.json
15.0 screenshot ${WORK}/gold_bank.png
15.2 touch-down 2 800 300
15.3 touch-move 2 700 300
15.4 touch-move 2 550 300
15.5 touch-move 2 400 300
15.55 touch-up 2 400 300
17.0 dump-state ${WORK}/scrolled.json
17.0 screenshot ${WORK}/gold_bank_scrolled.png
17.1 touch-down 3 282 291
17.15 touch-up 3 282 291
17.5 dump-state ${WORK}/asked.json
17.8 alert-answer 1
19.0 dump-state ${WORK}/bought.json
19.1 touch-down 4 1046 562
19.15 touch-up 4 1046 562
20.0 open powerup-shop
21.0 dump-state ${WORK}/shop.json
21.2 touch-down 5 900 300
21.3 touch-move 5 750 300
21.4 touch-move 5 550 300
21.5 touch-move 5 300 300
21.55 touch-up 5 300 300
23.0 dump-state ${WORK}/page.json
23.2 touch-down 6 222 306
23.25 touch-up 6 222 306
25.0 dump-state ${WORK}/alert.json
25.0 screenshot ${WORK}/powerup_buy.png
25.1 touch-down 7 693 193
25.15 touch-up 7 693 193
26.0 dump-state ${WORK}/shopped.json
26.1 quit
")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("purchases in the banks and the power-up shop")
expect_json(gold "HXBankGold" economy banks 0 class)
expect_json(gold "buttons" economy banks 0 state)
read(gold j)
string(JSON x0 GET "${j}" economy banks 0 strip 0)
set(stars 0)
foreach(p RANGE 4)
  string(JSON rect GET "${j}" economy banks 0 packs ${p} rect)
  foreach(k RANGE 3)  # whole points, a point wider on each side
    string(JSON r${k} GET "${rect}" ${k})
    string(REGEX REPLACE "\\..*" "" r${k} "${r${k}}")
  endforeach()
  math(EXPR left "${r0} - 1")
  math(EXPR bottom "${r1} - 1")
  math(EXPR right "${r0} + ${r2} + 1")
  math(EXPR top "${r1} + ${r3} + 1")
  string(JSON count LENGTH "${j}" economy banks 0 packs ${p} stars)
  if(count EQUAL 0)
    continue()
  endif()
  math(EXPR last "${count} - 1")
  foreach(k RANGE ${last})
    string(JSON sx GET "${j}" economy banks 0 packs ${p} stars ${k} 0)
    string(JSON sy GET "${j}" economy banks 0 packs ${p} stars ${k} 1)
    if(sx LESS left OR sx GREATER right OR sy LESS bottom OR sy GREATER top)
      fail("a star of pack ${p} twinkles at (${sx}, ${sy}), off its picture ${rect}")
    endif()
    math(EXPR stars "${stars} + 1")
  endforeach()
endforeach()
if(stars LESS 5)
  fail("the gold packs should twinkle: ${stars} stars")
endif()
# Each pack picture on the screen names its amount and currency in the dark-outlined lettering
# of its upper third, well above the price badges at its foot (the old pictures left that band
# a bare card and hid their caption under the badges).
set(shown 0)
foreach(p RANGE 4)
  string(JSON rect GET "${j}" economy banks 0 packs ${p} rect)
  foreach(k RANGE 3)
    string(JSON r${k} GET "${rect}" ${k})
    string(REGEX REPLACE "\\..*" "" r${k} "${r${k}}")
  endforeach()
  math(EXPR right "${r0} + ${r2}")
  if(r0 LESS 0 OR right GREATER 1136)
    continue()
  endif()
  math(EXPR shown "${shown} + 1")
  math(EXPR band_x "${r0} + ${r2} / 20")
  math(EXPR band_w "${r2} * 9 / 10")
  math(EXPR band_y "${r1} + ${r3} * 2 / 3")
  math(EXPR band_h "${r3} * 9 / 10 - ${r3} * 2 / 3")
  probe_pixels(${WORK}/gold_bank.png ${band_x} ${band_y} ${band_w} ${band_h} "26,26,26,40" ink)
  expect("pack ${p} shows its amount in its upper third: ${ink_count} pixels of lettering" ink_count GREATER 1000)
endforeach()
expect("three whole packs show: ${shown}" shown EQUAL 3)
read(scrolled j)
string(JSON x1 GET "${j}" economy banks 0 strip 0)
expect_screens(gold_bank gold_bank_scrolled powerup_buy)
if(NOT x1 LESS x0)
  fail("the drag moves the strip of packs: from ${x0} to ${x1}")
endif()
expect_json(asked "QLMWX550BG" economy store purchasesAsked 0)
expect_json(bought "550" economy balances gold)
expect_length(shop 0 economy banks)
expect_json(shop "0" progression powerUpShop page)
expect_json(page "1" progression powerUpShop page)
expect_json(page "PowerUpMoney" progression powerUpShop offers 0 powerUp)
expect_json(alert "PowerUpBuy" menu alerts 0 name)
read(alert j)
string(JSON okx GET "${j}" menu alerts 0 buttons ok 0)
if(okx LESS 0)
  fail("the purchase alert stands on the screen: its yes at x ${okx}")
endif()
expect_json(shopped "540" economy balances gold)
expect_json(shopped "15" progression slots powerUpManager counts 2)
