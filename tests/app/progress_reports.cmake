# What the player state reports into, headless: the sniper's first shot reaches "Barrett",
# then three knock-outs by damage on the 2nd, 3rd (one day later) and 5th of March. The
# "Barrett" banner drops with confetti; the first knock-out ever reaches "FirstKnockOut",
# whose banner waits until the sniper's has gone up, one banner at a time. The first
# knock-out also reaches the offer-wall file once and starts the daily-bonus clock; one day
# later nothing is due; two days later the bonus of day 1 opens the boxes screen. Every
# knock-out posts "KnockOut" into the empty mission slot, as choosing the sniper posts
# "Barrett_Select" and its hit reports its bucks and experience, and leaving for the
# background synchronizes it.
include(${SRC}/support/common.cmake)
run_headless_script("knock-outs over three days" "2.0 select-item Barrett
2.1 tilt -0.5 0 -0.85
2.2 touch-down 1 566 100
2.25 touch-move 1 566 40
3.0 touch-down 2 1110 400
3.05 touch-up 2 1110 400
3.2 touch-up 1 566 40
3.8 screenshot ${WORK}/sniper.png
4.0 date 2026-03-02 10:00
4.5 character damage 3000 Objects
5.5 dump-state ${WORK}/first.json
6.8 screenshot ${WORK}/banner.png
6.8 dump-state ${WORK}/next.json
21.0 date 2026-03-03 23:50
21.5 character damage 3000 Objects
22.5 dump-state ${WORK}/second.json
38.0 date 2026-03-05 00:10
38.5 character damage 3000 Objects
39.5 dump-state ${WORK}/third.json
39.6 background
39.7 dump-state ${WORK}/away.json
39.8 quit
")
expect_screens(sniper banner)

read(first j)
string(JSON title GET ${j} progressQueue banner title)
string(JSON showing GET ${j} progressQueue banner showing)
string(JSON confetti GET ${j} progressQueue banner confettiShot)
string(JSON waiting LENGTH ${j} progressQueue queued)
if(NOT title STREQUAL "Achievements_Title_Sharpshooter.png" OR NOT showing OR NOT confetti EQUAL 1
   OR NOT waiting EQUAL 2)
  fail("the sniper's banner should show with confetti, the knock-out's waiting behind it: ${title} ${showing} ${confetti}, ${waiting} queued")
endif()
string(JSON selected GET ${j} progression messages Barrett_Select)
string(JSON money GET ${j} progression counts "applyMoney:atPosition:")
string(JSON xp GET ${j} progression counts "addExperience:atPosition:")
if(NOT selected EQUAL 1 OR money LESS 1 OR xp LESS 1)
  fail("choosing the sniper and its hit should reach the hooks: ${selected} ${money} ${xp}")
endif()

read(next j)
string(JSON title GET ${j} progressQueue banner title)
string(JSON showing GET ${j} progressQueue banner showing)
string(JSON confetti GET ${j} progressQueue banner confettiShot)
if(NOT title STREQUAL "Achievements_Title_LightsOut.png" OR NOT showing OR NOT confetti EQUAL 2)
  fail("the first knock-out's banner should drop once the sniper's has gone: ${title} ${showing} ${confetti}")
endif()
string(JSON day GET ${j} dailyBonus currentDailyBonusType)
string(JSON stored GET ${j} dailyBonus lastOpenDate)
if(NOT day EQUAL 0 OR NOT stored STREQUAL "Mar 2, 2026")
  fail("the first knock-out only starts the bonus clock: day ${day}, stored ${stored}")
endif()
string(JSON reported GET ${j} offerWall firstKnockOutReported)
if(NOT reported)
  fail("the first knock-out should reach the offer wall")
endif()

read(second j)
string(JSON day GET ${j} dailyBonus currentDailyBonusType)
string(JSON boxes TYPE ${j} dailyBonus boxesLayer)
if(NOT day EQUAL 0 OR NOT boxes STREQUAL "NULL")
  fail("one calendar day later no bonus is due: day ${day}, boxes ${boxes}")
endif()

read(third j)
string(JSON day GET ${j} dailyBonus currentDailyBonusType)
string(JSON appear GET ${j} dailyBonus boxesLayer appear)
string(JSON spins GET ${j} dailyBonus boxesLayer spinsCount)
if(NOT day EQUAL 1 OR NOT appear OR NOT spins EQUAL 1)
  fail("two days later the boxes of day 1 should appear with one spin box: ${day} ${appear} ${spins}")
endif()
string(JSON knockOuts GET ${j} progression messages KnockOut)
string(JSON selected GET ${j} progression messages Barrett_Select)
if(NOT knockOuts EQUAL 3 OR NOT selected EQUAL 1)
  fail("each knock-out posts KnockOut, choosing the sniper Barrett_Select: ${knockOuts} ${selected}")
endif()

read(away j)
string(JSON synced GET ${j} progression counts synchronize)
if(NOT synced EQUAL 1)
  fail("leaving for the background synchronizes the mission slot: ${synced}")
endif()

file(STRINGS ${WORK}/data/OfferWallActions.txt actions)
list(LENGTH actions n)
if(NOT n EQUAL 1 OR NOT actions MATCHES "e6b2d3a1-9f04-4c7e-8a15-3b7c9d0e4f28")
  fail("the first knock-out ever reaches the offer-wall file once: ${actions}")
endif()
