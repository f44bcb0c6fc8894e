# The crushers, as a player does it with the game's own catalogue. The tank: deselected while it
# arrives it turns back to the right; chosen again it rolls in while the doll walks left, aims,
# fires, recoils and runs the doll over, flattening its parts under the track while its wheels
# hop, its gun joined to the turret all the while, and the doll is back once it has gone. Then, the
# doll idle: the sixteen-ton weight whistles and falls on it, flattens it, lands upright on it and
# pays once, and, dragged away, revives it; the grand piano falls between its walls and smashes at
# the doll into its parts and debris, and its keyboard swung at the doll throws keys. Screenshots
# of the aim, the flat doll under the track, the landed weight and the smashed piano.
include(${SRC}/support/common.cmake)
include(${SRC}/support/pixels.cmake)
include(${SRC}/support/notepad_path.cmake)  # script_time

run_headless_script("the tank" "3.0 select-item Tank
3.1 touch-down 1 500 300
3.2 touch-up 1 500 300
3.5 dump-state ${WORK}/arriving.json
3.6 select-item Candy
3.7 dump-state ${WORK}/sentaway.json
4.5 select-item Tank
4.7 touch-down 2 500 300
4.8 touch-up 2 500 300
5.5 dump-state ${WORK}/walking.json
6.9 screenshot ${WORK}/aim.png
6.9 dump-state ${WORK}/aim.json
7.9 dump-state ${WORK}/recoil.json
13.5 screenshot ${WORK}/flat.png
13.5 dump-state ${WORK}/flat.json
23.5 dump-state ${WORK}/tankgone.json
23.6 quit
")
expect_screens(aim flat)

read(arriving j)
string(JSON state GET ${j} crushers tanks 0 state)
string(JSON speed GET ${j} crushers tanks 0 speed)
expect("a touch should roll the tank in from the right: state ${state}, speed ${speed}" state EQUAL 2 AND speed LESS -5)
read(sentaway j)
string(JSON state GET ${j} crushers tanks 0 state)
string(JSON speed GET ${j} crushers tanks 0 speed)
expect("deselected while it arrives, the tank should leave to the right: state ${state}, speed ${speed}"
       state EQUAL 9 AND speed GREATER 10)
read(walking j)
string(JSON n LENGTH ${j} crushers tanks)
string(JSON action GET ${j} playField selectedItem)
expect("chosen again, one tank should come (the first gone): ${n} tanks, item ${action}" n EQUAL 1)
read(aim j)
string(JSON state GET ${j} crushers tanks 0 state)
string(JSON gun GET ${j} crushers tanks 0 gunRotation)
string(JSON shells GET ${j} crushers tanks 0 shellsFired)
expect("standing at its stop, the tank should aim (at most 12 degrees) or have fired: state ${state}, gun ${gun}, shells ${shells}"
       gun GREATER_EQUAL -12.01 AND gun LESS_EQUAL 12.01 AND NOT gun EQUAL 0)
read(recoil j)
string(JSON state GET ${j} crushers tanks 0 state)
string(JSON shells GET ${j} crushers tanks 0 shellsFired)
string(JSON speed GET ${j} crushers tanks 0 speed)
expect("it should have fired once and roll back from the recoil: state ${state}, shells ${shells}, speed ${speed}"
       state EQUAL 7 AND shells EQUAL 1 AND speed GREATER 0.7 AND speed LESS 1.0)
read(flat j)
string(JSON state GET ${j} crushers tanks 0 state)
string(JSON pressed GET ${j} crushers tanks 0 grumboIsPressed)
string(JSON parts LENGTH ${j} crushers pressedParts)
string(JSON hopping GET ${j} crushers tanks 0 hoppingWheels)
string(JSON start GET ${j} crushers tanks 0 pressStartX)
expect("running over, it should have flattened the doll with its wheels hopping: state ${state}, flat ${pressed}, parts ${parts}, hopping ${hopping}, first at ${start}"
       state EQUAL 6 AND pressed AND parts GREATER 2 AND hopping GREATER 0 AND start GREATER 0)
# The gun turns on its end at (-4.353, 3.33) m of the tank's picture (131 and 100 points), where
# the turret holds it: from there 0.3 to 2.4 m to the right, along the barrel's line, the screen
# shows the tank's olive armour, not the room behind a barrel floating in front of the turret.
object_of_class("${j}" HXTank tank)
string(JSON x GET ${j} crushers tanks 0 x)
string(JSON y GET ${j} objects ${tank} position 1)
screen_points(${x} tank_x)
screen_points(${y} tank_y)
math(EXPR joint_x "${tank_x} - 131 + 9")
math(EXPR joint_y "${tank_y} + 100 - 2")
probe_pixels(${WORK}/flat.png ${joint_x} ${joint_y} 63 5 "80,95,50,46" armour)
math(EXPR armour_min "${armour_pixels} * 9 / 10")
expect("the gun should be joined to the turret: ${armour_count} of ${armour_pixels} pixels right of its end at (${joint_x}, ${joint_y}) are armour"
       armour_count GREATER_EQUAL armour_min)
read(tankgone j)
string(JSON n LENGTH ${j} crushers tanks)
string(JSON parts LENGTH ${j} crushers pressedParts)
string(JSON takeable GET ${j} character takeable)
expect("once gone the tank should be let go and the doll back, draggable: ${n} tanks, ${parts} parts flat, takeable ${takeable}"
       n EQUAL 0 AND parts EQUAL 0 AND takeable)

# The doll stays idle where it stands (the weight comes to rest upright on him near x = 18.4 m,
# 553 surface units); a fresh start.
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the weight and the piano" "2.0 raise-flag Idle
3.5 select-item 16Tons
3.7 touch-down 1 500 300
3.8 touch-up 1 500 300
5 dump-state ${WORK}/whistle.json
6.3 screenshot ${WORK}/landed.png
6.3 dump-state ${WORK}/landed.json
7.5 touch-down 2 553 135
7.7 touch-move 2 700 140
7.9 touch-move 2 850 140
8.1 touch-move 2 1000 140
8.3 touch-move 2 1080 140
8.8 dump-state ${WORK}/dragged.json
8.8 touch-up 2 1080 140
11.3 dump-state ${WORK}/revived.json
11.5 select-item GrandPiano
11.7 touch-down 3 250 450
11.8 touch-up 3 250 450
13.75 dump-state ${WORK}/falling.json
14.5 touch-down 4 250 450
14.6 touch-up 4 250 450
14.7 screenshot ${WORK}/piano.png
14.7 dump-state ${WORK}/piano.json
14.8 quit
")
expect_screens(landed piano)
read(whistle j)
string(JSON n LENGTH ${j} crushers weights)
expect("the weight should wait for its whistle: ${n} weights" n EQUAL 0)
read(landed j)
string(JSON landed GET ${j} crushers weights 0 landed)
string(JSON pressing GET ${j} crushers weights 0 pressing)
string(JSON draggable GET ${j} crushers weights 0 draggable)
string(JSON parts LENGTH ${j} crushers pressedParts)
expect("it should have fallen on the doll, flattened it and landed: landed ${landed}, pressing ${pressing}, draggable ${draggable}, ${parts} parts"
       landed AND NOT pressing AND draggable AND parts EQUAL 6)
# It stands upright on the flat doll, and it has paid once: 83 damage a flattened part and its
# own hit of 60 (558 of the doll's 2100), 50 bucks for all six flat and its hit's 5.
object_of_class("${j}" HX16Tons weight)
string(JSON angle GET ${j} objects ${weight} angle)
string(JSON health GET ${j} character health)
string(JSON bucks GET ${j} economy balances bucks)
expect("the weight should stand upright on the flat doll and pay once: angle ${angle} rad, health ${health}, ${bucks} bucks"
       angle GREATER -0.05 AND angle LESS 0.05 AND health EQUAL 1542 AND bucks EQUAL 55)
read(dragged j)
string(JSON x GET ${j} crushers weights 0 position 0)
string(JSON due GET ${j} crushers weights 0 revivalDue)
expect("dragged away, the doll's revival should be due: weight at ${x} m, due ${due}" x GREATER 28 AND due)
read(revived j)
string(JSON parts LENGTH ${j} crushers pressedParts)
expect("two seconds later the doll should be back: ${parts} parts flat" parts EQUAL 0)
read(falling j)
string(JSON phase GET ${j} crushers pianos 0 phase)
string(JSON walls GET ${j} crushers pianos 0 walls)
expect("after its whistle the piano should fall between its two walls: ${phase}, ${walls} walls" phase STREQUAL "falling" AND walls EQUAL 2)
read(piano j)
string(JSON n LENGTH ${j} crushers pianos)
string(JSON phase GET ${j} crushers pianos 0 phase)
string(JSON walls GET ${j} crushers pianos 0 walls)
string(JSON parts LENGTH ${j} crushers pianos 0 parts)
string(JSON debris GET ${j} crushers pianos 0 debris)
string(JSON lid GET ${j} crushers pianos 0 parts 0 lid)
expect("at the doll it should have smashed into its parts and debris, and a second tap made no other: ${n} pianos, ${phase}, ${walls} walls, ${parts} parts, ${debris} debris, lid ${lid}"
       n EQUAL 1 AND phase STREQUAL "smashed" AND walls EQUAL 0 AND parts EQUAL 4 AND debris EQUAL 7 AND lid)

# The piano's parts, little damaged, throw keys and play notes when they hit the doll: the
# keyboard, taken where it came to rest, is swung down onto his head seven times.
set(piano "2.0 raise-flag Idle
3.0 select-item GrandPiano
3.2 touch-down 1 250 450
3.3 touch-up 1 250 450
")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the smashed piano" "${piano}8.0 dump-state ${WORK}/piano_rest.json
8.1 quit
")
read(piano_rest j)
string(JSON frames GET ${j} crushers pianos 0 parts 1 frames)
string(JSON kx GET ${j} crushers pianos 0 parts 1 position 0)
string(JSON ky GET ${j} crushers pianos 0 parts 1 position 1)
expect("the keyboard should be the second part, with its damage frames: ${frames} frames" frames EQUAL 3)
screen_points(${kx} kx)
screen_points(${ky} ky)
set(swings "8.0 touch-down 2 ${kx} ${ky}
8.2 touch-move 2 450 300
8.4 touch-move 2 560 450
")
foreach(i RANGE 6)
  math(EXPR t "860 + ${i} * 60")
  math(EXPR t1 "${t} + 8")
  math(EXPR t2 "${t} + 16")
  math(EXPR t3 "${t} + 30")
  math(EXPR t4 "${t} + 45")
  foreach(v t t1 t2 t3 t4)
    script_time(${${v}} ${v})
  endforeach()
  string(APPEND swings "${t} touch-move 2 580 420
${t1} touch-move 2 580 300
${t2} touch-move 2 580 220
${t3} touch-move 2 580 330
${t4} touch-move 2 560 460
")
endforeach()
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the piano's keyboard swung at the doll" "${piano}${swings}12.8 dump-state ${WORK}/keys.json
12.85 touch-up 2 560 460
12.9 quit
")
read(keys j)
string(JSON frame GET ${j} crushers pianos 0 parts 1 frame)
string(JSON thrown GET ${j} crushers pianos 0 parts 1 keysThrown)
set(keys 0)
string(JSON n LENGTH ${j} objects)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON item ERROR_VARIABLE none GET ${j} objects ${i} itemID)
  if(item STREQUAL "PianoKey")
    math(EXPR keys "${keys} + 1")
  endif()
endforeach()
expect("the keyboard's hits on the doll should throw keys while it is little damaged: frame ${frame}, ${thrown} throws, ${keys} keys on the stage"
       thrown GREATER 0 AND keys GREATER 0)
