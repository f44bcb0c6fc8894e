# The barbecue and treats from end to end on the real catalogue. The barbecue: a finger holds the
# doll up in the air, another sets the grill on the ground under it; let go, the doll falls onto
# the grate, is welded and toasted (feet, trunk, hands, head); lifting the grill drops the doll.
# Then smoke bombs in three colours, a sparkler and pins stuck into the doll, which walks away.
# Screenshots: the toasted doll on the grill; the smoke, the sparkler and the pins.
include(${SRC}/support/seeded.cmake)

run_seeded("barbecue" "2.0 raise-flag Idle
1.5 touch-down 1 567 230
1.8 touch-move 1 500 350
2.1 touch-move 1 400 450
2.4 touch-move 1 310 500
2.6 touch-move 1 300 500
3.0 select-item JulyBBQ
4.0 touch-down 2 300 200
4.2 touch-up 2 300 200
5.5 touch-up 1 300 500
8.6 dump-state ${WORK}/toast.json
8.6 screenshot ${WORK}/barbecue_toast.png
8.8 touch-down 3 300 230
9.0 touch-move 3 300 330
9.2 touch-move 3 300 420
9.5 dump-state ${WORK}/lifted.json
9.6 quit
")
read(toast j)
expect_json(j "3" barbecue grills 0 state)
expect_json(j "3" barbecue grills 0 welds)
expect_json(j "Grumbo_Foot_L_toast.png" barbecue grills 0 toasted 5)
expect_json(j "Grumbo_Body_toast.png" barbecue grills 0 toasted 0)
expect_json(j "Grumbo_Head_toast.png" barbecue grills 0 toasted 1)
read(lifted j)
expect_json(j "1" barbecue grills 0 state)
expect_json(j "0" barbecue grills 0 welds)
expect_json(j "0.0" barbecue grills 0 smokeRate)

run_seeded("smoke, sparkler and pins" "2.0 raise-flag Idle
1.5 dump-state ${WORK}/stand.json
1.6 select-item FestivePin
2.6 touch-down 2 567 230
2.7 touch-up 2 567 230
2.8 touch-down 3 567 230
2.9 touch-up 3 567 230
3.0 touch-down 4 900 200
3.1 touch-up 4 900 200
3.3 dump-state ${WORK}/pins.json
3.5 select-item SmokeBombRed
4.5 touch-down 1 150 300
4.6 touch-up 1 150 300
4.8 select-item SmokeBombWhite
5.8 touch-down 1 250 300
5.9 touch-up 1 250 300
6.1 select-item SmokeBombBlue
7.1 touch-down 1 350 300
7.2 touch-up 1 350 300
7.4 select-item Sparkler
8.4 touch-down 1 600 300
8.5 touch-up 1 600 300
10.0 dump-state ${WORK}/smoke.json
10.0 screenshot ${WORK}/smoke_pins.png
19.0 dump-state ${WORK}/late.json
19.1 quit
")
read(pins j)
string(JSON pins LENGTH "${j}" pins pins)
expect("two touches on one spot of the head make one pin, a touch off the doll a free one: ${pins}" pins EQUAL 2)
expect_json(j "1" pins pins 0 part)
expect_json(j "-1" pins pins 1 part)
expect_json(j "true" pins walk walking)
read(smoke j)
expect_json(j "true" smokeBombs 0 smoking)
expect_json(j "SmokeBombSmoke_RED.png" smokeBombs 0 texture)
expect_json(j "SmokeBombSmoke_BLUE.png" smokeBombs 2 texture)
expect_json(j "true" sparklers 0 burning)
read(late j)
expect_json(j "false" sparklers 0 burning)

# The baseball: the first finger makes the bat and swings it; a second finger throws a ball meanwhile.
run_seeded("baseball" "2.0 raise-flag Idle
1.5 select-item INDBaseball
2.5 touch-down 1 900 300
2.7 touch-move 1 850 330
2.9 touch-move 1 800 300
3.0 touch-down 2 200 300
3.2 touch-move 2 150 250
3.4 touch-up 2 150 250
3.5 dump-state ${WORK}/swing.json
3.6 touch-up 1 800 300
3.7 quit
")
read(swing j)
string(JSON n LENGTH "${j}" objects)
set(bat OFF)
set(ball OFF)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON id GET "${j}" objects ${i} itemID)
  string(JSON taken GET "${j}" objects ${i} taken)
  if(id STREQUAL "BaseballBat" AND taken)
    set(bat ON)
  elseif(id STREQUAL "INDBaseball")
    set(ball ON)
  endif()
endforeach()
expect("the bat is held by the first finger" bat)
expect("the second finger threw a ball" ball)

# The ice cream flicked down onto the doll: the hit splashes it, the cone loses its blue scoop and
# the scoop lands on its own floor and melts into a puddle. The doll is not held idle: the slow
# cone splashes as the doll stirs under it (a doll held still lets it rest on its head). Screenshot:
# the melting puddle.
run_seeded("ice cream" "1.5 select-item IceCream
2.5 touch-down 1 568 430
2.55 touch-move 1 568 400
2.6 touch-up 1 568 400
6.3 dump-state ${WORK}/melt.json
6.3 screenshot ${WORK}/ice_cream_puddle.png
6.4 quit
")
read(melt j)
expect_json(j "1" desserts cones 0 frame)
expect_json(j "true" desserts balls 0 melting)
string(JSON splashes GET "${j}" desserts cones 0 splashes)
expect("the hit on the doll splashed: ${splashes}" splashes GREATER 0)
