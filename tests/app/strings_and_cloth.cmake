# Strings and cloth of the holiday packs on the game's own catalogue, by touches. First run:
# a balloon dragged by its weight onto the doll clings there; Uncle Sam is dragged by a piece
# (the figure passes through the ground meanwhile) and thrown at the doll, striking it; the
# flag swings on its thrown pole; a touch high up hangs a string of firecrackers whose fuse
# burns and which go off from the bottom. Second run: antlers dropped upright on the head snap
# on (welds) and come off when grabbed from 6 m away; a thrown stocking keeps its shape, then goes soft.
# Third, on each device: a flag left standing reads as a flag, its cloth held out from the pole
# above the floor; swung it waves, its free end trailing, and let go it stands again.
include(${SRC}/support/common.cmake)
include(${SRC}/support/pixels.cmake)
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

# ---- the flag at rest and swung, on every device ------------------------------------------
# Positions in points of the scale-1 screen, times the device's scale s; 15 s points a metre, the
# stage's floor 1.9 m high.
foreach(device phone phone-retina phone-4inch tablet)
  if(device STREQUAL "phone")
    set(s 1)
  else()
    set(s 2)
  endif()
  set(lines "2.0 raise-flag Idle\n2.0 select-item StarsAndStripes\n")
  foreach(step "2.2 touch-down 1 100 165" "2.3 touch-up 1 100 165" "5.5 touch-down 2 100 70"
          "5.6 touch-move 2 130 100" "6.6 touch-move 2 250 130" "6.7 touch-move 2 150 150"
          "6.8 touch-move 2 300 130" "7.6 touch-up 2 300 130")
    string(REGEX MATCH "^([0-9.]+ [a-z-]+ [0-9]+) ([0-9]+) ([0-9]+)$" m "${step}")
    math(EXPR x "${CMAKE_MATCH_2} * ${s}")
    math(EXPR y "${CMAKE_MATCH_3} * ${s}")
    string(APPEND lines "${CMAKE_MATCH_1} ${x} ${y}\n")
  endforeach()
  string(APPEND lines "5.0 screenshot ${WORK}/flag_rest.png\n5.0 dump-state ${WORK}/flag_rest.json
6.85 dump-state ${WORK}/flag_swung.json\n9.5 dump-state ${WORK}/flag_again.json\n9.6 quit\n")
  file(REMOVE_RECURSE ${WORK}/data)
  file(MAKE_DIRECTORY ${WORK}/data)
  file(WRITE ${WORK}/data/UserDefaults.plist "${defaults}")
  file(WRITE ${WORK}/run.txt "${lines}")
  run_grumbo(--headless --skip-logo --seed 3 --device ${device} --script ${WORK}/run.txt)
  expect_ok("${device} flag run")
  math(EXPR width "188 * ${s}")  # the cloth in points
  math(EXPR height "116 * ${s}")
  math(EXPR floor_points "285 * ${s} / 10")
  math(EXPR reach_min "${width} * 9 / 10")
  math(EXPR height_min "${height} * 9 / 10")
  foreach(shot flag_rest flag_again)
    read(${shot} j)
    string(JSON n LENGTH "${j}" flags)
    string(JSON ground GET "${j}" physics groundHeight)
    expect("${device}, ${shot}: one flag on a floor 1.9 m high: ${n} flags, the floor ${ground} m"
           n EQUAL 1 AND ground GREATER 1.89 AND ground LESS 1.91)
    string(JSON bottom GET "${j}" flags 0 band 1)
    string(JSON reach GET "${j}" flags 0 reach)
    string(JSON end_height GET "${j}" flags 0 freeEndHeight)
    string(JSON angle GET "${j}" flags 0 angle)
    expect("${device}, ${shot}: the standing flag's cloth is above the floor (${floor_points} points): its lowest point at ${bottom}"
           bottom GREATER floor_points)
    expect("${device}, ${shot}: the cloth is held out its width (${width}) from the pole: its free end ${reach} out, ${end_height} high"
           reach GREATER reach_min AND end_height GREATER height_min)
    expect("${device}, ${shot}: the pole stands: ${angle} degrees" angle LESS 10 AND angle GREATER -10)
  endforeach()
  read(flag_swung j)
  string(JSON reach GET "${j}" flags 0 reach)
  math(EXPR trailing "${width} * 8 / 10")
  expect("${device}: swung, the flag waves, its free end trailing: ${reach} out of ${width}" reach LESS trailing)
  # What shows: the red stripes of a whole flag above the floor.
  png_size(${WORK}/flag_rest.png shot_w shot_h)
  math(EXPR above "${floor_points} + 1")
  math(EXPR tall "${shot_h} - ${above}")
  probe_pixels(${WORK}/flag_rest.png 0 ${above} ${shot_w} ${tall} "216,38,43,24" red)
  math(EXPR red_min "${width} * ${height} / 4")
  expect("${device}: the flag's red stripes show above the floor: ${red_count} pixels, want ${red_min}" red_count GREATER red_min)
  file(RENAME ${WORK}/flag_rest.png ${WORK}/flag_rest_${device}.png)
endforeach()
