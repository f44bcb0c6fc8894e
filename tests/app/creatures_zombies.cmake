# The zombie horde on the real catalogue: picked, one figure enters every 2.5 s (climbing out
# for even ones, dropping in for odd ones), the first reaches the trembling doll about 11 s
# after the pick and the brawl begins: held, 25 damage and 7 bucks every 0.8 s, torso debris
# every second; after 15 s of brawl the doll is cut apart and the horde goes. Picked with the
# doll knocked out, one figure checks it and leaves without harm. Another item mid-brawl gives
# the doll back. A types list without a type or naming a missing frame, and a missing animation
# file, each leave one log line. Screenshots: the horde coming, the brawl.
include(${SRC}/support/common.cmake)

macro(zombies json var)
  string(JSON ${var} GET ${${json}} zombies ${ARGN})
endmacro()

file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.5 select-item Zombies
3.0 dump-state ${WORK}/first.json
8.2 dump-state ${WORK}/third.json
12.0 screenshot ${WORK}/zombies_coming.png
12.8 dump-state ${WORK}/before.json
14.5 dump-state ${WORK}/brawl.json
16.0 screenshot ${WORK}/zombies_brawl.png
20.0 dump-state ${WORK}/later.json
29.0 dump-state ${WORK}/gone.json
29.1 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("zombie run")

read(first first)
zombies(first n figuresIn)
if(NOT n EQUAL 1)
  fail("the first figure enters at once: ${n} in")
endif()
# Figure n is of type ((r | 2) + n) mod 4 + 1: one of two neighbours; evens climb from y 0, odds drop from the top.
set(pairs "3 4" "4 1" "1 2" "2 3" "3 4" "4 1")
foreach(i RANGE 5)
  zombies(first k types ${i})
  zombies(first y starts ${i} 1)
  list(GET pairs ${i} pair)
  string(REPLACE " " ";" pair "${pair}")
  list(FIND pair "${k}" found)
  math(EXPR odd "${i} % 2")
  if(found LESS 0 OR (odd AND NOT y EQUAL 640) OR (NOT odd AND NOT y EQUAL 0))
    fail("figure ${i}: type ${k} (one of ${pair}), start height ${y}")
  endif()
endforeach()
read(third third)
zombies(third n figuresIn)
read(before before)
zombies(before a arrivals)
zombies(before b brawling)
if(NOT n EQUAL 3 OR NOT a EQUAL 0 OR b)
  fail("by 5.7 s three figures are in and none has arrived at 10.3 s: ${n} in, ${a} arrivals, brawling ${b}")
endif()

read(brawl brawl)
zombies(brawl b brawling)
zombies(brawl h holding)
zombies(brawl t brawlTime)
if(NOT b OR NOT h OR t GREATER 2.0)
  fail("the first figure arrives about 11 s after the pick and holds the doll: brawling ${b}, holding ${h}, brawl ${t} s")
endif()
read(later later)
zombies(later ticks dustTicks)
zombies(brawl ticks0 dustTicks)
string(JSON hp0 GET ${brawl} character health)
string(JSON hp GET ${later} character health)
string(REGEX REPLACE "\\..*" "" hp0 "${hp0}")
string(REGEX REPLACE "\\..*" "" hp "${hp}")
string(JSON m0 GET ${brawl} playerState money)
string(JSON m GET ${later} playerState money)
math(EXPR dt "${ticks} - ${ticks0}")
math(EXPR paid "${m} - ${m0}")
math(EXPR pay "7 * ${dt}")
math(EXPR lost "(${hp0} - ${hp}) / 25")
if(dt LESS 6 OR dt GREATER 7 OR NOT paid EQUAL pay OR NOT lost EQUAL dt)
  fail("every 0.8 s of brawl costs 25 health and pays 7: ${dt} ticks in 5.5 s, paid ${paid}, ${hp0} -> ${hp}")
endif()

read(gone gone)
string(JSON z TYPE ${gone} zombies)
# Head and limbs come off the trunk (parts 0 to 4; the trunk is last).
set(attached 0)
foreach(i RANGE 4)
  string(JSON a GET ${gone} character parts ${i} attached)
  if(a)
    math(EXPR attached "${attached} + 1")
  endif()
endforeach()
if(NOT z STREQUAL "NULL" OR NOT attached EQUAL 0)
  fail("after 15 s of brawl the doll is cut apart and the horde goes: zombies ${z}, ${attached} parts attached")
endif()
expect_screens(zombies_coming zombies_brawl)

# ---- a knocked-out doll is only checked -------------------------------------------------------
file(WRITE ${WORK}/ko.txt "2.0 raise-flag Idle
2.0 character damage 3000 Objects
2.5 select-item Zombies
3.0 dump-state ${WORK}/ko_check.json
8.0 dump-state ${WORK}/ko_gone.json
8.1 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/ko.txt)
expect_ok("knocked-out run")
read(ko_check kc)
read(ko_gone kg)
string(JSON c GET ${kc} zombies checking)
string(JSON n GET ${kc} zombies figuresIn)
string(JSON z TYPE ${kg} zombies)
string(JSON hp0 GET ${kc} character health)
string(JSON hp GET ${kg} character health)
string(JSON m0 GET ${kc} playerState money)
string(JSON m GET ${kg} playerState money)
if(NOT c OR NOT n EQUAL 0 OR NOT z STREQUAL "NULL" OR NOT hp0 EQUAL hp OR NOT m0 EQUAL m)
  fail("one figure checks the knocked-out doll and leaves after 5 s, without harm: checking ${c}, ${n} in, then ${z}, health ${hp0} -> ${hp}, money ${m0} -> ${m}")
endif()

# ---- another item mid-brawl ---------------------------------------------------------------------
file(WRITE ${WORK}/switch.txt "2.0 raise-flag Idle
2.5 select-item Zombies
15.0 dump-state ${WORK}/sw_brawl.json
15.1 select-item Buzzsaw
15.4 dump-state ${WORK}/sw_after.json
15.5 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/switch.txt)
expect_ok("switch run")
read(sw_brawl sb)
read(sw_after sa)
string(JSON b GET ${sb} zombies brawling)
string(JSON z TYPE ${sa} zombies)
string(JSON mood GET ${sa} characterLife mood)
string(JSON a GET ${sa} character parts 5 attached)
string(JSON flags GET ${sa} character raisedFlags)
if(NOT b OR NOT z STREQUAL "NULL" OR NOT mood EQUAL 2 OR NOT a OR flags MATCHES "DisableSpeech")
  fail("another item mid-brawl ends it and gives the doll back whole: brawling ${b}, then ${z}, mood ${mood}, trunk attached ${a}, flags ${flags}")
endif()

# ---- bad data -------------------------------------------------------------------------------------
file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
file(READ ${WORK}/res/ZombieType.plist types)
string(REPLACE "<key>Zombie_3</key>" "<key>Zombie_Spare</key>" types "${types}")
string(REPLACE "<string>Zombie_1_head.png</string>" "<string>Zombie_1_Nohead.png</string>" types "${types}")
file(WRITE ${WORK}/res/ZombieType.plist "${types}")
file(WRITE ${WORK}/bad.txt "2.0 raise-flag Idle
2.5 select-item Zombies
3.5 dump-state ${WORK}/bad.json
3.6 quit
")
run_grumbo(--headless --skip-logo --seed 3 --resources ${WORK}/res --script ${WORK}/bad.txt)
expect_ok("run with a broken types list")
string(REGEX MATCHALL "has no entry Zombie_3" no3 "${GRUMBO_OUT}${GRUMBO_ERR}")
string(REGEX MATCHALL "missing resource: Zombie_1_Nohead.png" nohead "${GRUMBO_OUT}${GRUMBO_ERR}")
list(LENGTH no3 n3)
list(LENGTH nohead nh)
if(NOT n3 EQUAL 1 OR NOT nh EQUAL 1)
  fail("a missing type and a missing frame are logged once each: ${n3}, ${nh}")
endif()
file(REMOVE ${WORK}/res/ZombieTotter.qkanim)
run_grumbo(--headless --skip-logo --seed 3 --resources ${WORK}/res --script ${WORK}/bad.txt)
expect_ok("run without the totter animation")
string(REGEX MATCHALL "missing resource: ZombieTotter.qkanim" noanim "${GRUMBO_OUT}${GRUMBO_ERR}")
list(LENGTH noanim na)
read(bad bad)
string(JSON n GET ${bad} zombies figuresIn)
if(NOT na EQUAL 1 OR NOT n EQUAL 1)
  fail("a missing animation file is logged once and the horde still comes (without tottering): ${na} lines, ${n} in")
endif()
