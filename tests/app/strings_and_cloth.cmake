# Strings and cloth of the holiday packs on the game's own catalogue, by touches. First run:
# a balloon dragged by its weight onto the doll clings there; Uncle Sam is dragged by a piece
# (the figure passes through the ground meanwhile) and thrown at the doll, striking it; the
# flag swings on its thrown pole; a touch high up hangs a string of firecrackers whose fuse
# burns and which go off from the bottom. Second run: antlers dropped upright on the head snap
# on (welds) and come off when grabbed from 6 m away; a thrown stocking keeps its shape, then goes soft.
include(${SRC}/support/common.cmake)
file(MAKE_DIRECTORY ${WORK}/data)
set(defaults "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>money</key><integer>5000</integer>
<key>1.0_update_ad_key</key><integer>5</integer></dict></plist>
")
file(WRITE ${WORK}/data/UserDefaults.plist "${defaults}")
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item AirBalloon
2.2 touch-down 1 150 150
2.5 touch-move 1 300 170
2.8 touch-move 1 450 190
3.1 touch-move 1 540 200
3.4 touch-move 1 555 205
3.6 touch-up 1 555 205
4.4 screenshot ${WORK}/balloon.png
4.4 dump-state ${WORK}/balloon.json
5.0 select-item UncleSam
5.2 touch-down 2 250 420
5.5 touch-move 2 300 430
5.6 screenshot ${WORK}/sam_held.png
5.6 dump-state ${WORK}/sam_held.json
5.8 touch-move 2 330 380
5.9 touch-move 2 450 330
5.95 touch-move 2 560 290
5.98 touch-up 2 560 290
6.8 dump-state ${WORK}/sam.json
7.0 select-item StarsAndStripes
7.2 touch-down 3 300 330
7.5 touch-move 3 420 400
7.7 touch-move 3 260 330
7.9 touch-move 3 440 410
8.0 screenshot ${WORK}/flag.png
8.0 dump-state ${WORK}/flag.json
8.2 touch-up 3 440 410
8.5 select-item Firecracker
8.7 touch-down 4 150 520
8.8 touch-up 4 150 520
10.0 screenshot ${WORK}/firecrackers.png
10.0 dump-state ${WORK}/firecrackers.json
14.0 screenshot ${WORK}/petards_burst.png
14.0 dump-state ${WORK}/petards_burst.json
14.2 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("independence run")
read(balloon j)
expect_json(j "true" balloons 0 clung)
expect_json(j "false" balloons 0 held)
read(sam_held j)
string(JSON held GET ${j} uncleSam 0 heldPiece)
expect("a piece of Uncle Sam is held: ${held}" held STREQUAL "Torso")
expect_json(j "false" uncleSam 0 meetsGround)
read(sam j)
string(JSON strikes GET ${j} uncleSam 0 strikes)
expect("thrown at the doll, Uncle Sam strikes it: ${strikes}" strikes GREATER 0)
read(flag j)
string(JSON n LENGTH ${j} objects)
math(EXPR last "${n} - 1")
string(JSON cls GET ${j} objects ${last} class)
expect("the flag is on the stage: ${cls}" cls STREQUAL "HXStarsAndStripes")
read(firecrackers j)
expect_json(j "14" firecrackers 0 petardsLeft)
expect_json(j "false" firecrackers 0 fuseLit)
read(petards_burst j)
expect_json(j "true" firecrackers 0 fuseLit)
expect_json(j "0" firecrackers 0 wickTicksLeft)
string(JSON boom GET ${j} firecrackers 0 explosions)
expect("the firecrackers go off: ${boom}" boom GREATER 0)
expect_screens(balloon sam_held flag firecrackers petards_burst)

file(REMOVE_RECURSE ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "${defaults}")
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item Antlers
2.2 touch-down 1 567 450
2.5 touch-move 1 567 350
2.8 touch-move 1 567 290
3.0 touch-up 1 567 290
4.0 screenshot ${WORK}/antlers.png
4.0 dump-state ${WORK}/antlers.json
4.5 touch-down 2 760 340
4.7 touch-move 2 800 380
4.9 touch-move 2 800 420
5.0 dump-state ${WORK}/antlers_off.json
5.1 touch-up 2 800 420
6.0 select-item Stocking
6.2 touch-down 3 450 300
6.4 touch-move 3 530 330
6.45 touch-move 3 650 360
6.5 touch-move 3 800 380
6.52 touch-up 3 800 380
6.55 screenshot ${WORK}/stocking_thrown.png
6.55 dump-state ${WORK}/stocking_thrown.json
8.5 screenshot ${WORK}/stocking_soft.png
8.5 dump-state ${WORK}/stocking_soft.json
8.7 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("christmas run")
read(antlers j)
expect_json(j "true" antlers 0 worn)
expect_json(j "2" antlers 0 links 0)
expect_json(j "2" antlers 0 links 1)
read(antlers_off j)
expect_json(j "false" antlers 0 worn)
read(stocking_thrown j)
expect_json(j "true" stockings 0 rigid)
read(stocking_soft j)
expect_json(j "false" stockings 0 rigid)
expect_screens(antlers stocking_thrown stocking_soft)
