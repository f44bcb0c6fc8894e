# The Christmas odds on the game's own catalogue, by touches: snowflakes thrown at the doll stick in
# it, the tenth snowball hit freezes it, a coloured bomb blows with its own power, a swung bell
# rings, a drag pulls a party popper's string until it fires confetti, a candle thrown into the
# ground sticks upright-flamed and wobbles (its flame a flame's size on its wick), a gingerbread man flung at the doll breaks and turns
# sad, and the snow item snows with its music until another item is chosen. Screenshots of the
# popper, the candle and the snow.
include(${SRC}/support/common.cmake)
include(${SRC}/support/pixels.cmake)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>money</key><integer>5000</integer><key>fonName</key><string>HXFonXmas</string>
<key>1.0_update_ad_key</key><integer>5</integer></dict></plist>
")
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item SnowFlake
2.20 touch-down 1 150 250
2.22 touch-move 1 225 250
2.24 touch-move 1 300 250
2.26 touch-move 1 375 250
2.28 touch-move 1 450 250
2.30 touch-up 1 450 250
2.60 touch-down 2 150 270
2.62 touch-move 2 225 270
2.64 touch-move 2 300 270
2.66 touch-move 2 375 270
2.68 touch-move 2 450 270
2.70 touch-up 2 450 270
3.00 touch-down 3 150 290
3.02 touch-move 3 225 290
3.04 touch-move 3 300 290
3.06 touch-move 3 375 290
3.08 touch-move 3 450 290
3.10 touch-up 3 450 290
3.5 dump-state ${WORK}/flakes.json
3.6 select-item Snowball
3.80 touch-down 4 150 260
3.82 touch-move 4 225 260
3.84 touch-move 4 300 260
3.86 touch-move 4 375 260
3.88 touch-move 4 450 260
3.90 touch-up 4 450 260
4.10 touch-down 5 150 260
4.12 touch-move 5 225 260
4.14 touch-move 5 300 260
4.16 touch-move 5 375 260
4.18 touch-move 5 450 260
4.20 touch-up 5 450 260
4.40 touch-down 6 150 260
4.42 touch-move 6 225 260
4.44 touch-move 6 300 260
4.46 touch-move 6 375 260
4.48 touch-move 6 450 260
4.50 touch-up 6 450 260
4.70 touch-down 7 150 260
4.72 touch-move 7 225 260
4.74 touch-move 7 300 260
4.76 touch-move 7 375 260
4.78 touch-move 7 450 260
4.80 touch-up 7 450 260
5.00 touch-down 8 150 260
5.02 touch-move 8 225 260
5.04 touch-move 8 300 260
5.06 touch-move 8 375 260
5.08 touch-move 8 450 260
5.10 touch-up 8 450 260
5.30 touch-down 9 150 260
5.32 touch-move 9 225 260
5.34 touch-move 9 300 260
5.36 touch-move 9 375 260
5.38 touch-move 9 450 260
5.40 touch-up 9 450 260
5.60 touch-down 10 150 260
5.62 touch-move 10 225 260
5.64 touch-move 10 300 260
5.66 touch-move 10 375 260
5.68 touch-move 10 450 260
5.70 touch-up 10 450 260
5.90 touch-down 11 150 260
5.92 touch-move 11 225 260
5.94 touch-move 11 300 260
5.96 touch-move 11 375 260
5.98 touch-move 11 450 260
6.00 touch-up 11 450 260
6.20 touch-down 12 150 260
6.22 touch-move 12 225 260
6.24 touch-move 12 300 260
6.26 touch-move 12 375 260
6.28 touch-move 12 450 260
6.30 touch-up 12 450 260
6.50 touch-down 13 150 260
6.52 touch-move 13 225 260
6.54 touch-move 13 300 260
6.56 touch-move 13 375 260
6.58 touch-move 13 450 260
6.60 touch-up 13 450 260
6.80 touch-down 14 150 260
6.82 touch-move 14 225 260
6.84 touch-move 14 300 260
6.86 touch-move 14 375 260
6.88 touch-move 14 450 260
6.90 touch-up 14 450 260
7.10 touch-down 15 150 260
7.12 touch-move 15 225 260
7.14 touch-move 15 300 260
7.16 touch-move 15 375 260
7.18 touch-move 15 450 260
7.20 touch-up 15 450 260
7.40 dump-state ${WORK}/snowballs.json
7.50 select-item ColoredBomb
7.70 touch-down 16 300 400
7.80 touch-up 16 300 400
8.10 dump-state ${WORK}/bomb.json
8.20 select-item Bell
8.40 touch-down 17 850 450
8.70 touch-move 17 700 450
8.90 touch-move 17 1000 450
9.10 touch-up 17 1000 450
9.50 dump-state ${WORK}/bell.json
9.60 select-item Confetti
9.80 touch-down 18 760 260
9.90 touch-move 18 760 235
9.95 touch-move 18 754 210
10.00 touch-move 18 748 185
10.05 touch-move 18 742 160
10.10 touch-move 18 736 135
10.15 touch-move 18 730 110
10.20 touch-move 18 724 85
10.25 touch-move 18 718 60
10.30 dump-state ${WORK}/popper.json
10.40 screenshot ${WORK}/popper.png
10.60 touch-up 18 712 60
10.80 select-item Candle
11.00 touch-down 19 150 560
11.02 touch-move 19 160 445
11.04 touch-move 19 170 330
11.06 touch-move 19 180 215
11.08 touch-move 19 190 100
11.10 touch-up 19 190 100
11.30 dump-state ${WORK}/candle.json
11.30 screenshot ${WORK}/candle.png
11.60 select-item GingerbreadMan
11.80 touch-down 20 250 450
11.90 touch-move 20 900 300
12.10 touch-move 20 250 350
12.30 touch-move 20 900 300
12.50 touch-move 20 250 350
12.70 touch-move 20 900 300
12.90 touch-move 20 250 350
13.10 touch-move 20 900 300
13.30 touch-move 20 250 350
13.50 touch-up 20 250 350
14.10 dump-state ${WORK}/man.json
14.30 select-item Snow
15.80 dump-state ${WORK}/snow.json
15.80 screenshot ${WORK}/snow.png
15.90 select-item Snowball
16.10 dump-state ${WORK}/nosnow.json
16.20 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("christmas run")
read(flakes j)
string(JSON state GET ${j} christmas snowflakes 0 state)
expect("a snowflake sticks in the doll: state ${state}" state EQUAL 5)
read(snowballs j)
string(JSON frozen GET ${j} christmas dollFrozenParts)
expect("the tenth snowball hit freezes the doll: ${frozen} parts" frozen GREATER 0)
read(bomb j)
string(JSON power GET ${j} christmas coloredBombs 0 power)
expect("the bomb's own power: ${power}" power GREATER_EQUAL 50000)
expect("the bomb's own power: ${power}" power LESS 150000)
read(bell j)
string(JSON rings GET ${j} christmas bells 0 rings)
expect("the swung bell rings: ${rings}" rings GREATER 0)
read(popper j)
expect_json(j "true" christmas poppers 0 fired)
read(candle j)
expect_json(j "1" christmas candles 0 wobbles)
expect_json(j "true" christmas candles 0 clung)
expect_json(j "true" christmas candles 0 flame)
# The flame burns 0.33 m above the wick and reads as a flame: at least 0.6 m (18 pixels at
# 30 a metre) of flame colour from the wick up, and a third of that across.
string(JSON fx GET "${j}" christmas candles 0 flameSource 0)
string(JSON fy GET "${j}" christmas candles 0 flameSource 1)
string(REGEX REPLACE "\\..*" "" fx "${fx}")
string(REGEX REPLACE "\\..*" "" fy "${fy}")
math(EXPR left "${fx} - 30")
math(EXPR foot "${fy} - 15")
probe_pixels(${WORK}/candle.png ${left} ${foot} 60 90 "255,190,60,50" flame)
expect("the candle's flame: ${flame_count} pixels, ${flame_w} x ${flame_h} from (${flame_x}, ${flame_y}) above the wick at (${fx}, ${fy})"
       flame_h GREATER_EQUAL 18 AND flame_w GREATER_EQUAL 6)
read(man j)
string(JSON n LENGTH ${j} christmas coloredBombs)
expect("the coloured bomb has blown: ${n} left" n EQUAL 0)
expect_json(j "true" christmas gingerbreadMen 0 sad)
expect_json(j "0" christmas gingerbreadMen 0 rightStreaks)
read(snow j)
expect_json(j "true" christmas snow falling)
expect_json(j "true" christmas snow musicPlaying)
expect_json(j "jingle_bells_morvessa_lq_v2.mp3" christmas snow music)
read(nosnow j)
expect_json(j "false" christmas snow falling)
expect_screens(popper candle snow)
