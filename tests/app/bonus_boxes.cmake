# The daily bonus's boxes, headless on the 1136 x 640 phone (scale 2), by touches: the save
# holds a streak at day 1 dated two days back, so the knock-out on the 4th of March is due
# the bonus of day 2. The screen drops in with boxes 0 and 1 open and 2 to 4 locked in
# chains; a tap on a locked box only shakes it and rattles its lock; five taps break box 0
# and its prize flies out, a tap on box 1 meanwhile is swallowed; the prize is credited and
# reaches its counter; box 1 pays too and then the screen flies away.
include(${SRC}/support/common.cmake)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
<key>daily_bonus_delay_key</key><true/>
<key>last_open_date</key><string>Mar 2, 2026</string>
<key>daily_bonus_count</key><integer>1</integer>
</dict>
</plist>
")
# The boxes' middles on this screen: x = 568 + (i - 2) * 179.9, y = 240.
set(box0 "208 240")
set(box1 "388 240")
set(box3 "748 240")
set(s "0.5 alert-answer 0\n2.0 date 2026-03-04 10:00\n2.1 dump-state ${WORK}/before.json\n2.5 character damage 3000 Objects\n")
string(APPEND s "3.2 dump-state ${WORK}/dropping.json\n4.0 screenshot ${WORK}/boxes.png\n4.0 dump-state ${WORK}/boxes.json\n")
string(APPEND s "4.2 touch-down 1 ${box3}\n4.23 touch-up 1 ${box3}\n4.26 dump-state ${WORK}/rattle.json\n")
set(id 2)
foreach(t 4.5 4.65 4.8 4.95 5.1)
  string(APPEND s "${t} touch-down ${id} ${box0}\n${t}3 touch-up ${id} ${box0}\n")
  math(EXPR id "${id} + 1")
endforeach()
string(APPEND s "5.35 screenshot ${WORK}/flying.png\n5.35 dump-state ${WORK}/flying.json\n")
string(APPEND s "5.5 touch-down 9 ${box1}\n5.53 touch-up 9 ${box1}\n5.6 dump-state ${WORK}/swallowed.json\n")
string(APPEND s "6.9 dump-state ${WORK}/credited.json\n7.6 dump-state ${WORK}/arrived.json\n")
set(id 10)
foreach(t 7.7 7.85 8.0 8.15 8.3)
  string(APPEND s "${t} touch-down ${id} ${box1}\n${t}3 touch-up ${id} ${box1}\n")
  math(EXPR id "${id} + 1")
endforeach()
string(APPEND s "11.3 screenshot ${WORK}/gone.png\n11.3 dump-state ${WORK}/gone.json\n11.4 quit\n")
run_headless_script("the daily bonus boxes" "${s}")
expect_screens(boxes flying gone)

# Dropping in from above, then in the middle: day 2, boxes 0 and 1 open, the others chained.
read(dropping j)
string(JSON y GET ${j} bonusBoxes position 1)
expect("the screen drops in from above: y ${y}" y GREATER 320)
read(boxes j)
expect_json(j "2" bonusBoxes day)
expect_json(j "1" bonusBoxes spinsCount)
expect_json(j "true" bonusBoxes appeared)
expect_json(j "320.0" bonusBoxes position 1)
foreach(i 0 1 2 3 4)
  if(i LESS 2)
    expect_json(j "true" bonusBoxes boxes ${i} active)
    expect_json(j "0" bonusBoxes boxes ${i} chains)
  else()
    expect_json(j "false" bonusBoxes boxes ${i} active)
    expect_json(j "4" bonusBoxes boxes ${i} chains)
  endif()
endforeach()
# The taps below land inside the boxes' rectangles.
foreach(pair "0;${box0}" "1;${box1}" "3;${box3}")
  list(GET pair 0 i)
  string(REPLACE " " ";" xy "${pair}")
  list(GET xy 1 x)
  list(GET xy 2 y)
  string(JSON r GET ${j} bonusBoxes boxes ${i} rect)
  rect_centre(${r} cx cy)
  math(EXPR dx "${cx} - ${x}")
  math(EXPR dy "${cy} - ${y}")
  expect("box ${i}'s middle (${cx}, ${cy}) is where the taps go (${x}, ${y})" dx GREATER -3 AND dx LESS 3 AND dy GREATER -3 AND dy LESS 3)
endforeach()

# A locked box: its lock rattles, it takes no tap, the kick is heard.
read(rattle j)
string(JSON lock GET ${j} bonusBoxes boxes 3 lock position)
string(JSON rest GET ${j} bonusBoxes boxes 3 lock rest)
expect("the lock rattles: at ${lock}, resting at ${rest}" NOT lock STREQUAL rest)
expect_json(j "0" bonusBoxes boxes 3 taps)
expect_json(j "Mace_Kick.wav" bonusBoxes sounds 0)

# Five taps break box 0: its prize flies; a tap meanwhile changes nothing.
read(flying j)
expect_json(j "5" bonusBoxes boxes 0 taps)
expect_json(j "true" bonusBoxes boxes 0 opened)
expect_json(j "true" bonusBoxes prizeFlying)
expect_json(j "0" bonusBoxes flight box)
expect_json(j "false" bonusBoxes flight credited)
string(JSON n LENGTH ${j} bonusBoxes sounds)
expect("one kick and five break sounds: ${n}" n EQUAL 6)
foreach(k 1 2 3 4 5)
  string(JSON sound GET ${j} bonusBoxes sounds ${k})
  expect("a break sound: ${sound}" sound MATCHES "^box_break[1-4]\\.wav$")
endforeach()
read(swallowed j)
expect_json(j "0" bonusBoxes boxes 1 taps)
expect_json(j "1" bonusBoxes ignoredTaps)

# Credited on the way, then at the counter.
read(before j)
string(JSON bucks0 GET ${j} playerState money)
string(JSON spins0 GET ${j} slots spins)
read(credited j)
expect_json(j "true" bonusBoxes flight credited)
string(JSON spin GET ${j} bonusBoxes boxes 0 spin)
string(JSON bucks GET ${j} playerState money)
string(JSON spins GET ${j} slots spins)
math(EXPR db "${bucks} - ${bucks0}")
math(EXPR ds "${spins} - ${spins0}")
if(spin)
  expect("a spin box pays one spin: ${ds} spins, ${db} bucks" ds EQUAL 1 AND db EQUAL 0)
else()
  expect("a bucks box pays 50 bucks: ${ds} spins, ${db} bucks" ds EQUAL 0 AND db EQUAL 50)
endif()
read(arrived j)
expect_json(j "arrived" bonusBoxes boxes 0 prize)
expect_json(j "false" bonusBoxes prizeFlying)
expect_json(j "true" bonusBoxes onScreen)

# Box 1 paid too: one spin and 50 bucks in all, and the screen is gone.
read(gone j)
expect_json(j "true" bonusBoxes boxes 1 opened)
expect_json(j "arrived" bonusBoxes boxes 1 prize)
expect_json(j "false" bonusBoxes onScreen)
expect_json(j "false" bonusBoxes touchEnabled)
expect_json(j "1" dailyBonus spinWinsCount)
string(JSON bucks GET ${j} playerState money)
string(JSON spins GET ${j} slots spins)
math(EXPR db "${bucks} - ${bucks0}")
math(EXPR ds "${spins} - ${spins0}")
expect("both prizes paid: ${ds} spins, ${db} bucks" ds EQUAL 1 AND db EQUAL 50)
