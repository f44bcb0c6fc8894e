# The crushers, as a player does it with the game's own catalogue. The tank: deselected while it
# arrives it turns back to the right; chosen again it rolls in while the doll walks left, aims,
# fires, recoils and runs the doll over, flattening its parts under the track while its wheels
# hop, and the doll is back once it has gone. Then, the doll idle: the sixteen-ton weight whistles
# and falls on it, flattens it, lands and, dragged away, revives it; the grand piano falls between
# its walls and smashes at the doll into its parts and debris. Screenshots of the aim, the flat
# doll under the track, the landed weight and the smashed piano.
include(${SRC}/support/common.cmake)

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
read(tankgone j)
string(JSON n LENGTH ${j} crushers tanks)
string(JSON parts LENGTH ${j} crushers pressedParts)
string(JSON takeable GET ${j} character takeable)
expect("once gone the tank should be let go and the doll back, draggable: ${n} tanks, ${parts} parts flat, takeable ${takeable}"
       n EQUAL 0 AND parts EQUAL 0 AND takeable)

# The doll stays idle where it stands (the weight comes to rest near x = 24.6 m, 738 surface units); a fresh start.
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the weight and the piano" "2.0 raise-flag Idle
3.5 select-item 16Tons
3.7 touch-down 1 500 300
3.8 touch-up 1 500 300
5 dump-state ${WORK}/whistle.json
6.1 screenshot ${WORK}/landed.png
6.1 dump-state ${WORK}/landed.json
7.5 touch-down 2 738 135
7.7 touch-move 2 820 140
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
