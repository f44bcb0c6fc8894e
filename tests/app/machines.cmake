# The big machines from end to end on the real catalogue. The carnivorous plant grows by the
# right edge, the doll dragged to its head is seized, chewed up, held off screen while the
# plant dozes and given back; the doll set on the toilet is flushed while his copies swirl and
# comes back after waking; the blender put on the stage rattles empty when its button is
# tapped, and mixes the doll lowered into its jar and throws him out; the office chair swung
# at the doll throws its pieces. Screenshots of each.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)
# ---- the carnivorous plant -------------------------------------------------------------------
run_script(plant "3.0 select-item PlantusPredatus
3.2 touch-down 1 300 500
3.25 touch-up 1 300 500
4.7 screenshot ${WORK}/plant_growing.png
4.7 dump-state ${WORK}/plant_growing.json
7.0 screenshot ${WORK}/plant_grown.png
7.0 dump-state ${WORK}/plant_grown.json
7.2 touch-down 2 99 156
7.3 touch-move 2 200 200
7.4 touch-move 2 350 250
7.5 touch-move 2 500 300
7.6 touch-move 2 650 350
7.7 touch-move 2 760 380
7.8 touch-move 2 790 390
8.1 touch-up 2 790 390
9.0 screenshot ${WORK}/plant_chewing.png
9.0 dump-state ${WORK}/plant_chewing.json
13.0 screenshot ${WORK}/plant_asleep.png
13.0 dump-state ${WORK}/plant_asleep.json
22.0 screenshot ${WORK}/plant_back.png
22.0 dump-state ${WORK}/plant_back.json
22.1 quit
")
read(plant_growing j)
string(JSON phase GET "${j}" traps plant phase)
string(JSON state GET "${j}" traps plant cState)
expect("the plant should be growing at 4.7 s: ${phase} ${state}" phase STREQUAL "growing" AND state EQUAL 1)
read(plant_grown j)
string(JSON state GET "${j}" traps plant cState)
string(JSON grow GET "${j}" traps plant growIndex)
expect("the stem should be grown by 7 s: ${state} ${grow}" state EQUAL 0 AND grow EQUAL 30)
read(plant_chewing j)
string(JSON seizing GET "${j}" traps plant seizing)
string(JSON kills GET "${j}" traps plant kills)
string(JSON money GET "${j}" playerState money)
expect("the doll at the head should be seized and chewed: seizing ${seizing}, kills ${kills}, bucks ${money}"
       seizing AND kills GREATER_EQUAL 1 AND money GREATER_EQUAL 50)
read(plant_asleep j)
string(JSON sleeping GET "${j}" traps plant sleeping)
set(eaten 0)
foreach(i RANGE 5)
  string(JSON e GET "${j}" traps plant eatenParts ${i})
  if(e)
    math(EXPR eaten "${eaten} + 1")
  endif()
endforeach()
expect("with the doll eaten up the plant should doze: sleeping ${sleeping}, eaten ${eaten}" sleeping AND eaten EQUAL 6)
read(plant_back j)
string(JSON phase GET "${j}" traps plant phase)
string(JSON e0 GET "${j}" traps plant eatenParts 0)
string(JSON x GET "${j}" character parts 5 position 0)
expect("the doll should be given back and the plant awake: ${phase}, trunk eaten ${e0}, trunk x ${x}"
       phase STREQUAL "idle" AND NOT e0 AND x GREATER 0)

# ---- the toilet --------------------------------------------------------------------------------
run_script(toilet "3.0 select-item WC
3.3 screenshot ${WORK}/toilet_arriving.png
4.1 dump-state ${WORK}/toilet_ready.json
4.2 touch-down 1 555 279
4.3 touch-move 1 520 350
4.4 touch-move 1 460 420
4.5 touch-move 1 400 440
4.6 touch-move 1 340 440
4.7 touch-move 1 300 440
6.2 touch-move 1 300 420
6.4 touch-move 1 300 390
6.6 touch-move 1 300 360
6.8 touch-move 1 300 335
7.0 touch-move 1 300 322
7.4 touch-up 1 300 322
8.0 screenshot ${WORK}/toilet_seated.png
8.0 dump-state ${WORK}/toilet_seated.json
9.0 touch-down 2 380 384
9.1 touch-move 2 380 320
9.2 touch-move 2 380 290
9.3 touch-move 2 380 260
9.4 touch-move 2 380 230
9.5 touch-move 2 380 200
9.6 touch-move 2 380 180
9.8 touch-move 2 380 170
10.0 touch-move 2 380 160
10.2 touch-up 2 380 160
10.6 screenshot ${WORK}/toilet_flush.png
10.6 dump-state ${WORK}/toilet_flush.json
13.5 dump-state ${WORK}/toilet_paid.json
24.0 screenshot ${WORK}/toilet_back.png
24.0 dump-state ${WORK}/toilet_back.json
24.1 quit
")
read(toilet_ready j)
string(JSON state GET "${j}" traps toilet cState)
string(JSON x GET "${j}" traps toilet seat 0)
expect("the toilet should have ridden in to the middle: ${state} at ${x}" state EQUAL 3 AND x GREATER 9.9 AND x LESS 10.1)
read(toilet_seated j)
string(JSON seated GET "${j}" traps toilet seated)
expect("the doll set on the seat should sit: ${seated}" seated)
read(toilet_flush j)
string(JSON state GET "${j}" traps toilet cState)
string(JSON copies GET "${j}" traps toilet copies)
string(JSON y GET "${j}" character parts 5 position 1)
expect("pulling the chain should flush the seated doll: state ${state}, copies ${copies}, trunk y ${y}"
       state EQUAL 4 AND copies EQUAL 6 AND y GREATER 30)
read(toilet_paid j)
string(JSON money GET "${j}" playerState money)
expect("the flush should pay 28 bucks: ${money}" money EQUAL 28)
read(toilet_back j)
string(JSON state GET "${j}" traps toilet cState)
string(JSON y GET "${j}" character parts 5 position 1)
expect("the doll should come back after waking: state ${state}, trunk y ${y}" state EQUAL 3 AND y LESS 25)

# ---- the blender: its button rattles it empty; the doll lowered into the jar is mixed -------------
# In a second run the doll is carried by his trunk high over the jar, let down slowly between
# its walls, clear of them, and let go above the foot, as a player would. A mixing step every
# 0.07 s fires once a frame at most, so the seven seconds make 80 to 100 steps.
run_script(blender "3.0 select-item Blender
3.2 touch-down 1 300 300
3.3 touch-up 1 300 300
4.4 dump-state ${WORK}/blender_placed.json
4.5 touch-down 2 333 117
4.55 touch-up 2 333 117
5.0 screenshot ${WORK}/blender_rattle.png
5.0 dump-state ${WORK}/blender_rattle.json
7.5 dump-state ${WORK}/blender_idle.json
7.6 quit
" --seed 45)
read(blender_placed j)
string(JSON run GET "${j}" traps blender run)
string(JSON angle GET "${j}" traps blender angle)
expect("the blender should stand idle: ${run}, angle ${angle}" run STREQUAL "idle" AND angle LESS 0.05 AND angle GREATER -0.05)
read(blender_rattle j)
string(JSON run GET "${j}" traps blender run)
string(JSON free GET "${j}" traps blender buttonAvailable)
expect("the button should start the empty run: ${run}, button free ${free}" run STREQUAL "empty" AND NOT free)
read(blender_idle j)
string(JSON run GET "${j}" traps blender run)
string(JSON steps GET "${j}" traps blender mixingSteps)
expect("the empty run should end at 2.1 s without mixing: ${run}, ${steps} steps" run STREQUAL "idle" AND steps EQUAL 0)
run_script(blender_loaded "3.0 select-item Blender
3.2 touch-down 1 300 300
3.3 touch-up 1 300 300
4.4 touch-down 3 570 180
4.6 touch-move 3 560 260
4.8 touch-move 3 540 350
5.0 touch-move 3 510 430
5.2 touch-move 3 470 500
5.4 touch-move 3 420 550
5.6 touch-move 3 380 570
5.8 touch-move 3 350 575
6.0 touch-move 3 326 575
7.2 touch-move 3 326 550
7.4 touch-move 3 326 520
7.6 touch-move 3 326 490
7.8 touch-move 3 326 460
8.0 touch-move 3 326 430
8.2 touch-move 3 326 400
8.4 touch-move 3 326 370
8.6 touch-move 3 326 340
8.8 touch-move 3 326 310
9.7 touch-up 3 326 310
10.0 dump-state ${WORK}/blender_loaded.json
10.1 touch-down 4 340 117
10.15 touch-up 4 340 117
11.0 screenshot ${WORK}/blender_mixing.png
11.0 dump-state ${WORK}/blender_mixing.json
18.0 screenshot ${WORK}/blender_released.png
18.0 dump-state ${WORK}/blender_released.json
18.1 quit
" --seed 45)
read(blender_loaded j)
string(JSON inside GET "${j}" traps blender grumboInside)
string(JSON angle GET "${j}" traps blender angle)
expect("the doll let go over the jar should lie in it, the blender upright: inside ${inside}, angle ${angle}"
       inside AND angle LESS 0.1 AND angle GREATER -0.1)
read(blender_mixing j)
string(JSON run GET "${j}" traps blender run)
string(JSON lid GET "${j}" traps blender lid)
string(JSON steps GET "${j}" traps blender mixingSteps)
string(JSON attached GET "${j}" character parts 0 attached)
expect("the button should start the loaded run, the lid on, the doll apart: ${run}, lid ${lid}, ${steps} steps, head on ${attached}"
       run STREQUAL "loaded" AND lid AND steps GREATER 5 AND NOT attached)
read(blender_released j)
string(JSON run GET "${j}" traps blender run)
string(JSON lid GET "${j}" traps blender lid)
string(JSON steps GET "${j}" traps blender mixingSteps)
string(JSON inside GET "${j}" traps blender grumboInside)
string(JSON money GET "${j}" playerState money)
expect("after seven seconds of mixing the lid should be off and the doll thrown out: ${run}, lid ${lid}, ${steps} steps, inside ${inside}, bucks ${money}"
       run STREQUAL "release" AND NOT lid AND steps GREATER_EQUAL 80 AND steps LESS_EQUAL 100 AND NOT inside AND money GREATER 0)

# ---- the office chair: swung at the doll until its pieces fly ----------------------------------
run_script(chair "3.0 select-item OfficeChair
3.2 touch-down 1 150 260
3.3 touch-move 1 900 240
3.45 touch-move 1 150 260
3.6 touch-move 1 900 240
3.75 touch-move 1 150 260
3.9 touch-move 1 900 240
4.05 touch-move 1 150 260
4.2 touch-move 1 900 240
4.35 touch-move 1 150 260
4.5 touch-move 1 900 240
4.65 touch-move 1 150 260
4.8 touch-move 1 900 240
4.95 touch-move 1 150 260
5.1 touch-move 1 900 240
5.25 touch-move 1 150 260
5.4 touch-move 1 900 240
5.55 touch-move 1 150 260
5.7 touch-move 1 900 240
5.85 touch-move 1 150 260
6 touch-move 1 900 240
6.15 touch-move 1 150 260
6.3 touch-move 1 900 240
6.45 touch-move 1 150 260
6.6 touch-move 1 900 240
6.75 touch-move 1 150 260
6.9 touch-move 1 900 240
7.05 touch-move 1 150 260
7.2 touch-move 1 900 240
7.35 touch-move 1 150 260
7.5 touch-move 1 900 240
7.65 touch-move 1 150 260
7.8 touch-move 1 900 240
7.95 touch-move 1 150 260
8.1 touch-move 1 900 240
8.25 touch-move 1 150 260
8.4 touch-move 1 900 240
8.55 touch-move 1 150 260
8.7 touch-move 1 900 240
8.85 touch-move 1 150 260
9 touch-move 1 900 240
9.15 touch-move 1 150 260
9.3 touch-move 1 900 240
9.45 touch-move 1 150 260
9.6 touch-move 1 900 240
9.75 touch-move 1 150 260
9.9 touch-move 1 900 240
10.05 touch-move 1 150 260
10.2 touch-move 1 900 240
10.35 touch-move 1 150 260
3.6 screenshot ${WORK}/chair_swing.png
10.5 touch-up 1 150 260
11.5 screenshot ${WORK}/chair_broken.png
11.5 dump-state ${WORK}/chair_broken.json
11.6 quit
")
read(chair_broken j)
string(JSON frame GET "${j}" traps officeChair frame)
string(JSON thrown LENGTH "${j}" traps officeChair thrown)
string(JSON first GET "${j}" traps officeChair thrown 0)
string(JSON objects LENGTH "${j}" objects)
expect("the chair should be broken with its four pieces thrown, sides first: frame ${frame}, ${thrown} thrown, first ${first}, ${objects} objects"
       frame EQUAL 3 AND thrown EQUAL 4 AND first STREQUAL "Game_Office_Chair1.png" AND objects EQUAL 5)
expect_screens(plant_growing plant_grown plant_chewing plant_asleep plant_back toilet_arriving toilet_seated toilet_flush
               toilet_back blender_rattle blender_mixing blender_released chair_swing chair_broken)
