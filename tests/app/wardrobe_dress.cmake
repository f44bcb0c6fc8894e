# The wardrobe and the backgrounds on the game's own catalogue, only by touches, on the
# 1136 x 640 phone screen. A fresh player with bucks and gold opens the wardrobe page:
# puts on the free cap (his eyes show under it) and shirt, buys and puts on the sneakers, takes the cap off,
# scrolls, buys and puts on the pirate costume (it replaces everything), clears, buys the
# gloves and the hockey mask and puts them on. A second run on the same data folder starts dressed, without
# animation; it chooses every background on the decor page (the office clock shows), and
# the buzzsaw cuts the dressed doll. A third run finds the last background and pieces.
include(${SRC}/support/common.cmake)
include(${SRC}/support/pixels.cmake)
set(GRUMBO_TIMEOUT 240)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>money</key><integer>3000</integer><key>coinsCount</key><integer>50</integer>
<key>1.0_update_ad_key</key><integer>5</integer></dict></plist>
")
# A tap; each tap takes the next finger of five.
set(finger 0)
macro(tap t x y)
  math(EXPR finger "(${finger} + 1) % 5")
  string(APPEND s "${t} touch-down ${finger} ${x} ${y}\n${t}5 touch-up ${finger} ${x} ${y}\n")
endmacro()
macro(shot t name)
  string(APPEND s "${t} screenshot ${WORK}/${name}.png\n${t} dump-state ${WORK}/${name}.json\n")
endmacro()
macro(dump t name)
  string(APPEND s "${t} dump-state ${WORK}/${name}.json\n")
endmacro()
# The worn ids of a dump, joined by ";".
function(worn_of name out)
  read(${name} j)
  string(JSON n LENGTH ${j} wardrobe worn)
  set(ids "")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON id GET ${j} wardrobe worn ${i})
      list(APPEND ids ${id})
    endforeach()
  endif()
  set(${out} "${ids}" PARENT_SCOPE)
endfunction()
function(expect_worn name want)
  worn_of(${name} got)
  read(${name} j)
  string(JSON stored GET ${j} wardrobe stored)
  string(REPLACE "\"" "" stored "${stored}")
  string(REGEX REPLACE "[][ ]" "" stored "${stored}")
  string(REPLACE "," ";" stored "${stored}")
  if(NOT "${got}" STREQUAL "${want}" OR NOT "${stored}" STREQUAL "${want}")
    fail("${name}: worn '${got}', stored '${stored}', want '${want}'")
  endif()
endfunction()

# ---- first run: the wardrobe page ----------------------------------------------------------
set(s "2.0 raise-flag Idle\n")
tap(2.0 60 600)    # the notepad's tab
tap(2.8 150 180)   # Profile
tap(3.4 348 308)   # Wardrobe
tap(4.5 150 500)   # the red cap (free)
shot(4.62 cap_mid)
shot(5.0 cap_on)
tap(5.2 330 500)   # the striped shirt (free)
shot(5.4 shirt_mid)
dump(5.8 shirt_on)
tap(6.0 150 350)   # the sneakers: bought
dump(6.4 sneakers_bought)
tap(6.6 150 350)   # and put on
shot(6.75 sneakers_mid)
dump(7.2 sneakers_on)
tap(7.4 150 500)   # the cap again: off
dump(7.55 cap_off)
string(APPEND s "8.0 touch-down 6 240 150\n8.1 touch-move 6 240 250\n8.2 touch-move 6 240 350\n8.3 touch-move 6 240 420\n8.35 touch-up 6 240 420\n")
tap(9.1 330 200)   # the pirate costume: bought for gold
tap(9.6 330 200)   # and put on
shot(9.75 costume_mid)
shot(10.4 costume_on)
tap(10.6 380 610)  # the clear button
dump(10.8 cleared)
tap(11.0 330 520)  # the gloves: bought
tap(11.5 330 520)  # and put on
dump(12.0 gloves_on)
tap(12.2 150 200)  # the hockey mask: bought
tap(12.7 150 200)  # and put on
dump(13.2 dressed)
string(APPEND s "13.3 quit\n")
run_headless_script("wardrobe run" "${s}")

expect_worn(cap_on "CapRed")
# The cap sits on the crown and leaves the eyes showing: their white, drawn a little above the
# middle of the head, shows under its brim.
read(cap_on j)
foreach(axis 0 1)
  string(JSON m GET ${j} character parts 0 position ${axis})
  screen_points(${m} head${axis})
endforeach()
math(EXPR ex "${head0} - 24")
math(EXPR ey "${head1} - 8")
probe_pixels(${WORK}/cap_on.png ${ex} ${ey} 48 30 "255,255,255,24" eyes)
expect("the eyes' white shows under the red cap: ${eyes_count} pixels by the head at ${head0}, ${head1}"
       eyes_count GREATER_EQUAL 120)
read(cap_mid j)
expect_json(j "CapAnimation" wardrobe nodes 0 kind)
expect_json(j "Head" wardrobe nodes 0 part)
expect_json(j "true" wardrobe pageOpen)
worn_of(cap_mid w)
expect("the cap is only shown by its animation" "x${w}" STREQUAL "x")
expect_worn(shirt_on "CapRed;StripedShirt")
read(sneakers_bought j)
expect_json(j "2900" economy balances bucks)
expect_worn(sneakers_bought "CapRed;StripedShirt")
read(sneakers_mid j)
string(JSON nodes LENGTH ${j} wardrobe nodes)
expect("two sneaker nodes run: ${nodes}" nodes EQUAL 2)
expect_worn(sneakers_on "CapRed;StripedShirt;Sneakers")
expect_worn(cap_off "StripedShirt;Sneakers")
read(cap_off j)
expect_json(j "undress" wardrobe nodes 0 kind)
read(costume_mid j)
expect_json(j "40" economy balances gold)
expect_json(j "true" wardrobe sparkle active)
worn_of(costume_mid w)
expect("the costume takes everything off at once: ${w}" "x${w}" STREQUAL "x")
worn_of(costume_on w)
list(SORT w)
list(JOIN w "," w)
expect("the costume's pieces go on: ${w}" "x${w}" STREQUAL "xPirateBoots,PirateHat,PirateShirt")
expect_worn(cleared "")
expect_worn(gloves_on "Gloves")
read(gloves_on j)
string(JSON ever GET ${j} wardrobe everWorn)
foreach(id CapRed StripedShirt Sneakers PirateCostume Gloves)
  string(FIND "${ever}" "\"${id}\"" at)
  expect("${id} is among the pieces ever worn: ${ever}" NOT at EQUAL -1)
endforeach()
expect_worn(dressed "Gloves;HockeyMask")
expect_screens(cap_mid cap_on shirt_mid sneakers_mid costume_mid costume_on)

# ---- second run: dressed at start, every background, the saw ----------------------------------
set(s "2.0 raise-flag Idle\n")
dump(0.6 start)
tap(2.0 60 600)
tap(2.8 333 445)
# Each background: bought (the box is free) and chosen (the notepad closes), then the notepad opens
# again. The first tap on a page just opened may go to the page itself: a third tap stands by, and
# falls on the empty stage once the notepad has closed.
tap(3.4 333 445)  # wallpaper
tap(3.9 333 445)
tap(4.4 333 445)
dump(4.9 wallpaper)
tap(5.0 60 600)
tap(5.6 150 180)  # shabby
tap(6.1 150 180)
tap(6.6 150 180)
dump(7.1 shabby)
tap(7.2 60 600)
tap(7.8 333 180)  # sweetspot
tap(8.3 333 180)
tap(8.8 333 180)
dump(9.3 sweetspot)
tap(9.4 60 600)
tap(10.0 380 58)  # the next page of backgrounds (a third page holds the holiday ones)
tap(11.2 150 445)  # indday
tap(11.7 150 445)
tap(12.2 150 445)
dump(12.7 indday)
tap(12.8 60 600)
tap(13.4 333 445)  # office
tap(13.9 333 445)
tap(14.4 333 445)
shot(14.9 office)
string(APPEND s "15.4 select-item Buzzsaw\n15.6 touch-down 1 850 180\n15.8 touch-move 1 720 180\n16.1 touch-move 1 610 175\n16.4 touch-move 1 592 185\n")
shot(16.9 saw)
string(APPEND s "17.1 touch-up 1 560 180\n17.2 quit\n")
run_headless_script("backgrounds run" "${s}")

expect_worn(start "Gloves;HockeyMask")
read(start j)
string(JSON nodes LENGTH ${j} wardrobe nodes)
expect("a stored list dresses without animation: ${nodes} nodes" nodes EQUAL 0)
expect_json(j "HXFonBox" background class)
foreach(pair "wallpaper;HXFonWallpaper" "shabby;HXFonShabbyBox" "sweetspot;HXFonSweetSpotBox" "indday;HXFonIndDay2"
             "office;HXFonOffice")
  list(GET pair 0 name)
  list(GET pair 1 cls)
  read(${name} j)
  expect_json(j "${cls}" background class)
  expect_json(j "true" background pictureShown)
  expect_json(j "-1" background z)
endforeach()
read(office j)
string(JSON hour GET ${j} background clock hour)
string(JSON minute GET ${j} background clock minute)
expect_json(j "true" background clock running)
expect_json(j "HXFonOffice" userDefaults fonName)
expect_worn(saw "Gloves;HockeyMask")
expect_screens(office saw)

# ---- third run: the last background and pieces ------------------------------------------------
run_headless_script("third run" "0.5 dump-state ${WORK}/again.json\n0.6 quit\n")
read(again j)
expect_json(j "HXFonOffice" background class)
expect_worn(again "Gloves;HockeyMask")
