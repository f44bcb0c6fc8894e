# Eaten alive, as a player does it with the game's own catalogue: candy thrown along the
# preview into the doll's mouth fattens it until it trembles, farts, bursts and is put
# together again; the shark made under the finger is dragged to the doll and eats it part by
# part until another item brings the doll back; piranhas thrown by drags bite and chew. The
# screenshots show the fat doll, the burst, the shark eating and the piranhas on the doll.
include(${SRC}/support/common.cmake)

# ---- feeding: twelve candies thrown from the left into the head (10 fill the doll) ----------
set(lines "2.0 raise-flag Idle\n3.0 select-item Candy\n")
set(t 330)
foreach(i RANGE 1 12)
  math(EXPR a "${t} + 3")
  math(EXPR b "${t} + 6")
  math(EXPR c "${t} + 8")
  foreach(v t a b c)
    string(REGEX REPLACE "(..)$" ".\\1" ${v}s "${${v}}")
  endforeach()
  string(APPEND lines "${ts} touch-down ${i} 420 250\n${as} touch-move ${i} 445 259\n${bs} touch-move ${i} 470 268\n${cs} touch-up ${i} 470 268\n")
  if(i EQUAL 9)
    string(APPEND lines "${cs} screenshot ${WORK}/fat.png\n${cs} dump-state ${WORK}/fat.json\n")
  endif()
  math(EXPR t "${t} + 50")
endforeach()
string(APPEND lines "9.40 dump-state ${WORK}/full.json\n10.70 screenshot ${WORK}/burst.png\n10.70 dump-state ${WORK}/burst.json\n21.00 dump-state ${WORK}/restored.json\n21.10 quit\n")
run_headless_script("feeding" "${lines}")

read(fat j)
string(JSON eaten GET ${j} feeding eaten)
string(JSON sx GET ${j} feeding torsoScale 0)
string(JSON state GET ${j} feeding hungerState)
if(eaten LESS 5 OR NOT state EQUAL 0)
  fail("the candies should go down one by one: ${eaten} eaten, hunger state ${state}")
endif()
math(EXPR want "100000 + 4000 * ${eaten}")
string(REGEX REPLACE "^1\\.([0-9][0-9][0-9]).*" "1\\1" got "${sx}")
math(EXPR got "${got} * 100")
if(NOT got EQUAL want)
  fail("after ${eaten} of 10 pieces the trunk should be ${want}/100000 wide, it is ${sx}")
endif()
read(full j)
string(JSON state GET ${j} feeding hungerState)
string(JSON idle GET ${j} feeding idleFlag)
string(JSON burst GET ${j} feeding burstPending)
string(JSON fed GET ${j} progression messages FeedGrumbo)
if(NOT state EQUAL 1 OR NOT idle OR NOT burst OR NOT fed EQUAL 10)
  fail("the tenth piece should fill the doll: state ${state}, idle ${idle}, burst pending ${burst}, FeedGrumbo ${fed}")
endif()
read(burst j)
string(JSON state GET ${j} feeding hungerState)
string(JSON shown GET ${j} feeding torsoVisible)
string(JSON out GET ${j} character knockedOut)
string(JSON exploded GET ${j} progression messages Candy_Explode)
if(NOT state EQUAL 2 OR shown OR NOT out OR NOT exploded EQUAL 1)
  fail("the doll should have burst: state ${state}, trunk shown ${shown}, knocked out ${out}, Candy_Explode ${exploded}")
endif()
read(restored j)
string(JSON state GET ${j} feeding hungerState)
string(JSON shown GET ${j} feeding torsoVisible)
string(JSON attached GET ${j} character parts 5 attached)
if(NOT state EQUAL 0 OR NOT shown OR NOT attached)
  fail("10 s after the burst the doll should be whole: state ${state}, trunk shown ${shown}, attached ${attached}")
endif()

# ---- the shark: the first touch makes it; a slow drag brings it to the doll -----------------
# (each run starts as a first launch, as the feeding one did)
file(REMOVE_RECURSE ${WORK}/data)
set(lines "2.0 raise-flag Idle\n3.0 select-item Shark\n3.20 touch-down 1 900 300\n")
foreach(k RANGE 1 40)
  math(EXPR x "900 - 260 * ${k} / 40")
  math(EXPR y "300 - 130 * ${k} / 40")
  math(EXPR t "330 + 5 * ${k}")
  string(REGEX REPLACE "(..)$" ".\\1" ts "${t}")
  string(APPEND lines "${ts} touch-move 1 ${x} ${y}\n")
endforeach()
string(APPEND lines "5.60 screenshot ${WORK}/shark.png\n5.60 dump-state ${WORK}/shark.json\n6.00 touch-up 1 640 170\n6.20 select-item Candy\n6.50 dump-state ${WORK}/sharkgone.json\n6.60 quit\n")
run_headless_script("shark" "${lines}")
read(shark j)
string(JSON present GET ${j} shark present)
string(JSON n GET ${j} shark eatenCount)
string(JSON sensors GET ${j} shark kinematicSensors 0)
string(JSON uses GET ${j} userDefaults timesUseShark)
if(NOT present OR n LESS 1 OR NOT sensors)
  fail("the shark dragged to the doll should be eating it: present ${present}, parts eaten ${n}, sensors ${sensors}")
endif()
read(sharkgone j)
string(JSON present GET ${j} shark present)
doll_whole("${j}" whole)
if(present OR NOT whole)
  fail("another item should take the shark away and bring the doll back whole: shark ${present}, whole ${whole}")
endif()

# ---- piranhas: five drags at the doll from both sides ----------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("piranhas" "2.0 raise-flag Idle
3.0 select-item Piranha
3.30 touch-down 1 300 200
3.35 touch-move 1 320 215
3.40 touch-move 1 340 230
3.42 touch-up 1 340 230
3.70 touch-down 2 840 200
3.75 touch-move 2 820 215
3.80 touch-move 2 800 230
3.82 touch-up 2 800 230
4.10 touch-down 3 300 150
4.15 touch-move 3 322 160
4.20 touch-move 3 345 170
4.22 touch-up 3 345 170
4.50 touch-down 4 840 150
4.55 touch-move 4 818 160
4.60 touch-move 4 795 170
4.62 touch-up 4 795 170
4.90 touch-down 5 300 260
4.95 touch-move 5 320 272
5.00 touch-move 5 340 285
5.02 touch-up 5 340 285
5.50 screenshot ${WORK}/piranhas.png
5.50 dump-state ${WORK}/piranhas.json
5.60 quit
")
read(piranhas j)
string(JSON thrown GET ${j} piranhas thrown)
string(JSON nfish LENGTH ${j} piranhas fish)
set(bites 0)
math(EXPR last "${nfish} - 1")
foreach(i RANGE ${last})
  string(JSON b GET ${j} piranhas fish ${i} bites)
  math(EXPR bites "${bites} + ${b}")
endforeach()
if(NOT thrown EQUAL 5 OR NOT nfish EQUAL 5 OR bites LESS 1)
  fail("five piranhas should be thrown and bite: thrown ${thrown}, on stage ${nfish}, bites ${bites}")
endif()
string(JSON flipped GET ${j} piranhas fish 0 flipped)
string(JSON other GET ${j} piranhas fish 1 flipped)
if(NOT flipped OR other)
  fail("a drag to the right throws a fish facing right, to the left one facing left: ${flipped} ${other}")
endif()
expect_screens(fat burst shark piranhas)
