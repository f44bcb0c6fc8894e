# The military laser, the sword in the stone and the claws from end to end on the real
# catalogue. Two fingers make three beams across the doll: they stop at him from both ends,
# burn him and cut a part off, and go when a finger lifts; the beams set off a test bomb that
# allows the laser (on a copy of the catalogue). The first tap drops the stone and the sword
# (the doll jumps aside first); a finger on the handle pulls the sword up half as far as it
# rises and, more than 2 m out, frees it: the stone bursts into pieces. A fast swipe leaves
# three claw strokes with the glove at their head that hurt the doll, run on after the finger
# lifts and end. Screenshots: the cut-short beams, the bomb's blast, the sword in the stone,
# the sword pulled free, the claws.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)

# ---- the laser ----------------------------------------------------------------------------------
run_script(laser "3.0 select-item MilitaryLaser
3.2 touch-down 1 60 250
3.25 touch-down 2 1080 250
3.5 touch-move 2 1080 255
3.6 screenshot ${WORK}/beams.png
3.6 dump-state ${WORK}/beams.json
4.5 touch-move 1 60 245
4.6 dump-state ${WORK}/burnt.json
5.0 touch-up 1 60 245
5.1 dump-state ${WORK}/lifted.json
5.2 quit
")
read(beams jb)
string(JSON n LENGTH "${jb}" beams)
if(NOT n EQUAL 3)
  message(FATAL_ERROR "two fingers make three beams: ${n}")
endif()
string(JSON left GET "${jb}" beams 1 leftHit)
string(JSON right GET "${jb}" beams 1 rightHit)
string(JSON end_main GET "${jb}" beams 1 mainPath 1 0)
string(JSON end_minor GET "${jb}" beams 1 minorPath 1 0)
if(NOT left OR NOT right OR end_main GREATER 900 OR end_minor LESS 200)
  message(FATAL_ERROR "the middle beam stops at the doll from both ends (hits ${left} ${right}, "
                      "ends at ${end_main} and ${end_minor})")
endif()
read(burnt jt)
set(hits 0)
set(off 0)
foreach(i RANGE 5)
  string(JSON h GET "${jt}" laser parts ${i} hits)
  math(EXPR hits "${hits} + ${h}")
  string(JSON attached GET "${jt}" character parts ${i} attached)
  if(NOT attached)
    math(EXPR off "${off} + 1")
  endif()
endforeach()
if(off EQUAL 0)
  message(FATAL_ERROR "burning for over a second cuts a part off")
endif()
read(lifted jl)
string(JSON n LENGTH "${jl}" beams)
if(NOT n EQUAL 0)
  message(FATAL_ERROR "lifting a finger takes the beams away: ${n}")
endif()
expect_screens(beams)

# ---- the laser sets off a bomb ------------------------------------------------------------------
# No explosive of the catalogue lets the laser set it off yet: a test bomb that does ("ExplodesFromObjects")
# joins a copy of the catalogue; a tap drops it on the floor left of the doll, and the beams reach it.
file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
foreach(pair "ItemsDefinition.plist|<key>TestLaserBombDefinition</key><dict><key>ClassName</key><string>HXExplosiveObject</string><key>itemID</key><string>TestLaserBomb</string><key>maxObjects</key><integer>1</integer><key>SpriteFrameName</key><string>RoundedBomb.png</string><key>isCircleShape</key><true/><key>ExplosionDelay</key><real>60</real><key>ExplosionRadius</key><real>6</real><key>ExpolosionPower</key><real>8000</real><key>ExplosionSound</key><string>Explosion_tnt.wav</string><key>ParticleSystem</key><array><string>ExplosionFire.plist</string></array><key>ExplodesFromObjects</key><array><string>MilitaryLaser</string></array></dict>"
             "ControllersDescription.plist|<key>TestLaserBomb</key><dict><key>ControllerClass</key><string>HXObjectCreateController</string><key>InfoDictionary</key><string>TestLaserBombDefinition</string></dict>"
             "items.plist|<dict><key>itemID</key><string>TestLaserBomb</string></dict></array>")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 file)
  list(GET parts 1 entry)
  file(READ ${WORK}/res/${file} text)
  if(file STREQUAL "items.plist")  # into the last category
    string(REGEX REPLACE "</array>[ \t\n]*</dict>[ \t\n]*</plist>[ \t\n]*$" "${entry}</dict></plist>\n" text "${text}")
  else()
    string(REGEX REPLACE "</dict>[ \t\n]*</plist>[ \t\n]*$" "${entry}</dict></plist>\n" text "${text}")
  endif()
  file(REMOVE ${WORK}/res/${file})
  file(WRITE ${WORK}/res/${file} "${text}")
endforeach()
file(REMOVE_RECURSE ${WORK}/data)
file(WRITE ${WORK}/bomb.txt "2.0 raise-flag Idle
3.0 select-item TestLaserBomb
3.2 touch-down 1 240 120
3.25 touch-up 1 240 120
4.5 dump-state ${WORK}/bomb_lies.json
4.6 select-item MilitaryLaser
4.8 touch-down 2 40 80
4.85 touch-down 3 1100 80
5.3 dump-state ${WORK}/bomb_gone.json
5.3 screenshot ${WORK}/bomb.png
5.4 touch-up 2 40 80
5.5 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/bomb.txt)
expect_ok("bomb run")
read(bomb_lies jbl)
read(bomb_gone jbg)
count_class("${jbl}" HXExplosiveObject before)
count_class("${jbg}" HXExplosiveObject after)
if(NOT before EQUAL 1 OR NOT after EQUAL 0)
  message(FATAL_ERROR "the beams set the bomb off (${before} bomb before, ${after} after)")
endif()

# ---- the sword in the stone -----------------------------------------------------------------------
# The handle rests at (19.74, 10.57) m: (592, 317) on the surface.
run_script(sword "3.0 select-item Excalibur
3.2 touch-down 1 200 500
3.25 touch-up 1 200 500
3.3 touch-down 3 300 500
3.35 touch-up 3 300 500
4.4 dump-state ${WORK}/stone.json
6.0 dump-state ${WORK}/rest.json
6.0 screenshot ${WORK}/sword_in_stone.png
6.2 touch-down 2 592 317
6.3 touch-move 2 592 340
6.4 touch-move 2 592 370
6.5 touch-move 2 592 400
6.55 dump-state ${WORK}/pull.json
6.6 touch-move 2 592 430
6.7 touch-move 2 592 460
6.8 dump-state ${WORK}/free.json
7.0 touch-move 2 560 420
7.3 screenshot ${WORK}/sword_free.png
9.5 dump-state ${WORK}/stone_gone.json
9.6 quit
")
read(stone js)
string(JSON phase GET "${js}" sword phase)
string(JSON cls GET "${js}" objects 0 class)
if(NOT phase STREQUAL "stoneFalling" OR NOT cls STREQUAL "HXExcaliburStone")
  message(FATAL_ERROR "one tap drops one stone first (${phase}, ${cls})")
endif()
string(JSON n LENGTH "${js}" objects)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "the second tap makes nothing: ${n} objects")
endif()
read(rest jr)
string(JSON in GET "${jr}" sword inStone)
string(JSON resting GET "${jr}" sword resting)
string(JSON dynamic GET "${jr}" sword dynamic)
if(NOT in OR NOT resting OR dynamic)
  message(FATAL_ERROR "the sword rests in the stone, static (${in} ${resting} ${dynamic})")
endif()
read(pull jp)
string(JSON pulled GET "${jp}" sword pulled)
string(JSON in GET "${jp}" sword inStone)
# 83 points of finger (2.77 m) pull it 1.38 m.
if(NOT in OR pulled LESS 1.2 OR pulled GREATER 1.6)
  message(FATAL_ERROR "the sword follows half the finger's rise: ${pulled} m (in stone ${in})")
endif()
read(free jf)
string(JSON phase GET "${jf}" sword phase)
string(JSON dynamic GET "${jf}" sword dynamic)
count_class("${jf}" HXExcaliburStonePieces pieces)
if(NOT phase STREQUAL "free" OR NOT dynamic OR NOT pieces EQUAL 3)
  message(FATAL_ERROR "more than 2 m out the sword is free and the stone bursts (${phase}, ${dynamic}, ${pieces} pieces)")
endif()
read(stone_gone jg)
count_class("${jg}" HXExcaliburStone stones)
if(NOT stones EQUAL 0)
  message(FATAL_ERROR "the stone slides away and goes")
endif()

# ---- the claws -----------------------------------------------------------------------------------
run_script(claws "3.0 select-item Claws
3.20 touch-down 1 60 170
3.22 touch-move 1 180 170
3.24 touch-move 1 300 170
3.26 touch-move 1 420 168
3.28 touch-move 1 540 166
3.30 touch-move 1 660 164
3.31 screenshot ${WORK}/claws.png
3.31 dump-state ${WORK}/swipe.json
3.32 touch-move 1 780 162
3.34 touch-move 1 900 160
3.36 touch-move 1 1020 158
3.37 touch-up 1 1020 158
3.38 dump-state ${WORK}/run_on.json
4.0 dump-state ${WORK}/spent.json
4.1 quit
")
read(swipe jw)
string(JSON hits GET "${jw}" claws 0 hits)
string(JSON glove GET "${jw}" claws 0 glove)
string(JSON health GET "${jw}" character health)
if(hits LESS 1 OR NOT glove OR NOT health LESS 2100)
  message(FATAL_ERROR "a fast straight swipe hurts the doll and shows the glove (${hits} hits, glove ${glove}, "
                      "health ${health})")
endif()
read(run_on jo)
string(JSON on GET "${jo}" claws 0 runningOn)
if(NOT on)
  message(FATAL_ERROR "lifted with the glove shown, the swipe runs on")
endif()
read(spent jx)
string(JSON n LENGTH "${jx}" claws)
if(NOT n EQUAL 0)
  message(FATAL_ERROR "the claws end and go: ${n} left")
endif()
