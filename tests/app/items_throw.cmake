# Throwing, sticking, breaking and shooting from end to end on the item fixtures
# (tests/items/data): a drag shows the throw preview and the release throws along its dots;
# a dart shot fast sticks into the doll's head and moves with it; a crate swung at the doll
# twice cracks, then breaks; a swipe shoots a missile along it, and a swipe that ends
# outside the world shoots nothing. Screenshots of each are left in the run's folder.
include(${SRC}/support/item_fixtures.cmake)
# The dart's shape (its tip is the sensor) is the run's shape file.
configure_file(${ITEMS}/shapes/TestThrowShapes.plist ${WORK}/res/HXShapes.plist COPYONLY)
# The throw fixtures' own sheet, listed with the crosshair's and the others.
file(GLOB art ${ITEMS}/sheets/TestThrow/*.svg)
execute_process(COMMAND ${SVGSHEET} sheet --name TestThrow --out ${WORK}/res ${art} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "svgsheet could not draw the throw fixtures' sheet (${rc})")
endif()
set(DATA ${SRC}/../../data/sheets)
execute_process(COMMAND ${SVGSHEET} list --out ${WORK}/res/SpriteFrameFiles.xml ${DATA}/Grumbo ${DATA}/HUD ${DATA}/Aims
                        ${ITEMS}/sheets/TestItems ${ITEMS}/sheets/TestThrow RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "svgsheet could not list the sheets (${rc})")
endif()

# A real number of the dump as whole hundredths (cmake's arithmetic is whole numbers).
function(hundredths value out)
  string(REGEX MATCH "^-?[0-9]+(\\.[0-9]*)?" v "${value}")
  set(sign "")
  if(v MATCHES "^-")
    set(sign "-")
  endif()
  string(REGEX REPLACE "^-" "" v "${v}")
  string(REGEX MATCH "^[0-9]+" whole "${v}")
  string(REGEX MATCH "\\.[0-9]*$" frac "${v}")
  string(REGEX REPLACE "^\\." "" frac "${frac}")
  string(APPEND frac "00")
  string(SUBSTRING "${frac}" 0 2 frac)
  math(EXPR r "${whole} * 100 + 1${frac} - 100")
  if(sign STREQUAL "-")
    math(EXPR r "0 - ${r}")
  endif()
  set(${out} ${r} PARENT_SCOPE)
endfunction()

# Fails unless |a - b| (two dump numbers) is at most `most` hundredths.
function(expect_near a b most what)
  hundredths(${a} ha)
  hundredths(${b} hb)
  math(EXPR d "${ha} - ${hb}")
  if(d LESS 0)
    math(EXPR d "0 - ${d}")
  endif()
  if(d GREATER ${most})
    message(FATAL_ERROR "${what}: ${a} and ${b} differ by more than ${most} hundredths")
  endif()
endfunction()

# Each run is a first launch (a later launch may open a pop-up over the play field).
macro(run_script name body)
  file(REMOVE_RECURSE ${WORK}/data)
  file(WRITE ${WORK}/${name}.txt "2.0 raise-flag Idle\n${body}")
  run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/${name}.txt)
  expect_ok("${name} run")
endmacro()

# ---- a drag shows the preview, the release throws along its dots ------------------------
# Surface units are the play field's points (30 a metre on this device). The drag goes up
# and left from where the finger went down; the throw goes that way from the release point.
run_script(throw "3.0 select-item TestThrowBall
3.2 touch-down 1 900 300
3.4 touch-move 1 860 340
3.6 touch-move 1 820 380
3.8 dump-state ${WORK}/throw-drag.json
3.8 screenshot ${WORK}/throw-drag.png
3.9 touch-up 1 820 380
4.05 dump-state ${WORK}/throw-9.json
4.2 dump-state ${WORK}/throw-18.json
4.2 screenshot ${WORK}/throw-flight.png
4.4 touch-down 2 950 450
4.4 touch-up 2 950 450
4.5 dump-state ${WORK}/throw-tap.json
4.6 quit
")
file(READ ${WORK}/throw-drag.json drag)
string(JSON previews LENGTH ${drag} throwPreviews)
if(NOT previews EQUAL 1)
  message(FATAL_ERROR "the drag should show one preview, the dump has ${previews}")
endif()
string(JSON dots LENGTH ${drag} throwPreviews 0 dots)
if(dots LESS 5)
  message(FATAL_ERROR "the preview should draw its dots along the path, it draws ${dots}")
endif()
string(JSON sx GET ${drag} throwPreviews 0 start 0)
string(JSON sy GET ${drag} throwPreviews 0 start 1)
expect_near(${sx} 820 0 "the preview starts under the finger (x)")
expect_near(${sy} 380 0 "the preview starts under the finger (y)")
# Dots are 0.075 s apart at this scale: dot 2 lies 9 frames along, dot 4 18 frames.
foreach(pair "9;1" "18;3")
  list(GET pair 0 frames)
  list(GET pair 1 dot)
  file(READ ${WORK}/throw-${frames}.json flight)
  string(JSON n LENGTH ${flight} objects)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "the release should throw one ball, the field holds ${n} objects")
  endif()
  string(JSON bx GET ${flight} objects 0 position 0)
  string(JSON by GET ${flight} objects 0 position 1)
  string(JSON dx GET ${drag} throwPreviews 0 dots ${dot} 0)
  string(JSON dy GET ${drag} throwPreviews 0 dots ${dot} 1)
  # Ball in metres, dots in points: compare in points, within half a metre (one frame's flight).
  hundredths(${bx} hx)
  hundredths(${by} hy)
  math(EXPR px "${hx} * 30 / 100")
  math(EXPR py "${hy} * 30 / 100")
  expect_near(${px} ${dx} 1500 "${frames} frames after the release the ball is on dot ${dot} (x)")
  expect_near(${py} ${dy} 1500 "${frames} frames after the release the ball is on dot ${dot} (y)")
endforeach()
file(READ ${WORK}/throw-tap.json tap)
string(JSON n LENGTH ${tap} objects)
string(JSON previews LENGTH ${tap} throwPreviews)
if(NOT n EQUAL 2 OR NOT previews EQUAL 0)
  message(FATAL_ERROR "a drag of no length throws a ball with no speed and leaves no preview: ${n} objects, ${previews} previews")
endif()
string(JSON vx GET ${tap} objects 1 velocity 0)
expect_near(${vx} 0 50 "a tap throws with no speed")

# ---- a dart shot fast sticks into the head and moves with it -----------------------------
run_script(dart "3.0 select-item TestThrowDart
3.2 touch-down 1 340 268
3.22 touch-move 1 370 268
3.24 touch-move 1 400 268
3.26 touch-up 1 400 268
3.5 dump-state ${WORK}/dart-stuck.json
3.6 character action jump
4.0 dump-state ${WORK}/dart-jump.json
4.0 screenshot ${WORK}/dart-jump.png
4.1 quit
")
file(READ ${WORK}/dart-stuck.json stuck)
file(READ ${WORK}/dart-jump.json jump)
foreach(dump stuck jump)
  string(JSON isStuck GET ${${dump}} pierceObjects 0 stuck)
  string(JSON where GET ${${dump}} pierceObjects 0 stuckIn)
  if(NOT isStuck OR NOT where STREQUAL "GrumboHead")
    message(FATAL_ERROR "the dart should stick in the head (${dump}): stuck ${isStuck}, in '${where}'")
  endif()
endforeach()
# The head is the first part of the character's list.
foreach(axis 0 1)
  string(JSON h0 GET ${stuck} character parts 0 position ${axis})
  string(JSON h1 GET ${jump} character parts 0 position ${axis})
  string(JSON d0 GET ${stuck} objects 0 position ${axis})
  string(JSON d1 GET ${jump} objects 0 position ${axis})
  hundredths(${h0} a)
  hundredths(${d0} b)
  hundredths(${h1} c)
  hundredths(${d1} d)
  math(EXPR off0 "${b} - ${a}")
  math(EXPR off1 "${d} - ${c}")
  expect_near(${off0} ${off1} 6000 "the dart keeps its place on the head within 0.6 m (axis ${axis}, hundredths)")
endforeach()
string(JSON hy0 GET ${stuck} character parts 0 position 1)
string(JSON hy1 GET ${jump} character parts 0 position 1)
hundredths(${hy0} a)
hundredths(${hy1} b)
math(EXPR rise "${b} - ${a}")
if(rise LESS 200)
  message(FATAL_ERROR "the doll should have jumped with the dart in its head (rose ${rise} hundredths of a metre)")
endif()

# ---- a crate swung at the doll cracks, then breaks ---------------------------------------
# The finger holds the crate it made and swings it through the doll's head; the second
# swing goes where the first one knocked the doll (the runs are repeatable).
run_script(crate "3.0 select-item TestCrate
3.2 touch-down 1 350 300
3.22 touch-move 1 420 290
3.24 touch-move 1 500 280
3.26 touch-move 1 580 280
3.28 touch-move 1 660 280
3.3 touch-move 1 740 280
3.45 dump-state ${WORK}/crate-cracked.json
3.45 screenshot ${WORK}/crate-cracked.png
3.5 touch-move 1 660 280
3.52 touch-move 1 580 280
3.54 touch-move 1 500 280
3.56 touch-move 1 420 280
4.5 touch-move 1 650 250
4.7 touch-move 1 730 250
4.72 touch-move 1 810 250
4.74 touch-move 1 890 250
4.76 touch-move 1 970 250
4.78 touch-move 1 1050 250
4.9 dump-state ${WORK}/crate-broken.json
4.9 screenshot ${WORK}/crate-broken.png
4.95 touch-up 1 1050 250
5.0 quit
")
file(READ ${WORK}/crate-cracked.json cracked)
file(READ ${WORK}/crate-broken.json broken)
string(JSON f1 GET ${cracked} breakables 0 frame)
string(JSON f2 GET ${broken} breakables 0 frame)
string(JSON gone GET ${broken} breakables 0 broken)
string(JSON name GET ${broken} breakables 0 frameName)
if(NOT f1 EQUAL 1 OR NOT f2 EQUAL 2 OR NOT gone OR NOT name STREQUAL "TestCrate2.png")
  message(FATAL_ERROR "the crate should show frame 1 after one hit and break (frame 2) after two: ${f1}, ${f2} (${name})")
endif()

# ---- a swipe shoots a missile; one that ends outside the world shoots nothing --------------
run_script(missile "3.0 select-item TestMissile
3.2 touch-down 1 900 450
3.22 touch-move 1 870 450
3.24 touch-move 1 840 450
3.26 touch-up 1 840 450
3.32 screenshot ${WORK}/missile.png
3.32 dump-state ${WORK}/missile.json
3.5 touch-down 2 700 400
3.52 touch-move 2 1400 900
3.54 touch-up 2 1400 900
3.6 dump-state ${WORK}/missile-out.json
3.7 quit
")
file(READ ${WORK}/missile.json shot)
string(JSON n LENGTH ${shot} objects)
string(JSON id GET ${shot} objects 0 itemID)
string(JSON vx GET ${shot} objects 0 velocity 0)
string(JSON angle GET ${shot} objects 0 angle)
if(NOT n EQUAL 1 OR NOT id STREQUAL "TestMissile")
  message(FATAL_ERROR "the swipe should shoot one missile: ${n} objects, '${id}'")
endif()
expect_near(${vx} -45 100 "the missile flies at its speed along the swipe (to the left)")
expect_near(${angle} 3.1416 5 "the missile points along the swipe")
file(READ ${WORK}/missile-out.json out)
string(JSON n LENGTH ${out} objects)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "a swipe that ends outside the world should shoot nothing: ${n} objects")
endif()
expect_screens(missile)
