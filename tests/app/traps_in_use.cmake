# Touches on machines at work take what they land on, as a player means them, and make no new
# one. The toaster, the doll dropped into it, is closed by a finger on the lower left corner of its
# drawn lever knob and toasts him; another finger on the knob's corner while it toasts keeps that
# toaster and him welded in it, and one on its front over him takes the toaster. The pogo stick,
# the doll riding it, is taken by a finger on the foot of its drawn pole: the same stick goes on
# bouncing him.
include(${SRC}/support/common.cmake)

# ---- the toaster ----------------------------------------------------------------------------
set(toaster "2.0 raise-flag Idle
3.0 select-item Toaster
3.1 touch-down 1 300 300
3.2 touch-up 1 300 300
4.5 touch-down 2 566 159
4.7 touch-move 2 450 350
4.9 touch-move 2 300 450
5.6 touch-up 2 300 450
")
run_headless_script("the doll in the toaster" "${toaster}6.8 dump-state ${WORK}/toaster_open.json
6.9 quit
")
read(toaster_open j)
string(JSON inside GET ${j} traps toaster inside)
string(JSON lx GET ${j} traps toaster leverDrawn 0)
string(JSON ly GET ${j} traps toaster leverDrawn 1)
expect("the doll should be dropped into the toaster: inside ${inside}" inside)
# The knob, 16 x 8 points drawn (32 x 16 here), taken 7 points left of and 3 below its middle;
# pushed down it travels from 2 m up the toaster's picture to -1.12 m (93.6 surface units), and
# the finger with it.
string(REGEX REPLACE "\\..*" "" lx "${lx}")
string(REGEX REPLACE "\\..*" "" ly "${ly}")
math(EXPR cx "${lx} - 14")
math(EXPR cy "${ly} - 6")
math(EXPR cy1 "${cy} - 40")
math(EXPR cy2 "${cy} - 80")
math(EXPR cy3 "${cy} - 130")
math(EXPR closed_y "${cy} - 94")
# The lever pushed down by a finger, the doll in: how both runs below close the toaster.
set(close_lever "6.9 touch-down 3 ${cx} ${cy}
7.0 touch-move 3 ${cx} ${cy1}
7.1 touch-move 3 ${cx} ${cy2}
7.2 touch-move 3 ${cx} ${cy3}
7.3 touch-up 3 ${cx} ${cy3}
")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the toaster closed and touched while it toasts" "${toaster}${close_lever}7.8 dump-state ${WORK}/toasting.json
8.0 touch-down 4 ${cx} ${closed_y}
8.1 touch-up 4 ${cx} ${closed_y}
8.3 screenshot ${WORK}/toasting.png
8.3 dump-state ${WORK}/lever_touched.json
8.4 quit
")
foreach(dump toasting lever_touched)
  read(${dump} j)
  count_class("${j}" HXToaster toasters)
  string(JSON toasting GET ${j} traps toaster toasting)
  string(JSON weld GET ${j} traps toaster bodyWeld)
  string(JSON closings GET ${j} traps toaster closings)
  expect("${dump}: one toaster should toast the doll welded in it, closed once: ${toasters} toasters, toasting ${toasting}, weld ${weld}, ${closings} closings"
         toasters EQUAL 1 AND toasting AND weld AND closings EQUAL 1)
endforeach()

# While it toasts, the doll is welded in it and not drawn: a finger on the middle of the
# toaster's front, over him, takes the toaster and lifts it 5 m (150 points). It still hangs
# under the finger once the toast is done and he has jumped out, where a finger that had taken
# him let the toaster drop back to the floor and held him up by the head.
object_of_class("${j}" HXToaster at)
string(JSON tx GET ${j} objects ${at} nodes 0 0)
string(JSON ty GET ${j} objects ${at} nodes 0 1)
string(REGEX REPLACE "\\..*" "" tx "${tx}")
string(REGEX REPLACE "\\..*" "" ty "${ty}")
math(EXPR fy0 "${ty} - 5")
math(EXPR fy1 "${fy0} + 50")
math(EXPR fy2 "${fy0} + 100")
math(EXPR fy3 "${fy0} + 150")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the toaster lifted by its front while it toasts" "${toaster}${close_lever}8.0 touch-down 4 ${tx} ${fy0}
8.2 touch-move 4 ${tx} ${fy1}
8.4 touch-move 4 ${tx} ${fy2}
8.6 touch-move 4 ${tx} ${fy3}
9.0 dump-state ${WORK}/front_held.json
11.4 dump-state ${WORK}/front_after.json
11.4 screenshot ${WORK}/front_after.png
11.5 touch-up 4 ${tx} ${fy3}
11.6 quit
")
foreach(dump front_held front_after)
  read(${dump} j)
  object_of_class("${j}" HXToaster at)
  string(JSON nx GET ${j} objects ${at} nodes 0 0)
  string(JSON ny GET ${j} objects ${at} nodes 0 1)
  string(JSON toasts GET ${j} traps toaster toasts)
  math(EXPR want_y "${ty} + 150")
  math(EXPR x_lo "${tx} - 30")
  math(EXPR x_hi "${tx} + 30")
  math(EXPR y_lo "${want_y} - 30")
  math(EXPR y_hi "${want_y} + 30")
  expect("${dump}: the toaster taken by its front should hang under the finger, drawn 150 points above its place at (${tx}, ${want_y}): drawn at (${nx}, ${ny}), ${toasts} toasts"
         nx GREATER x_lo AND nx LESS x_hi AND ny GREATER y_lo AND ny LESS y_hi)
endforeach()
expect_json(j 1 traps toaster toasts)
expect_json(j true character visible)

# ---- the pogo stick -------------------------------------------------------------------------
set(pogo "3.0 select-item PogoStick
3.6 touch-down 1 620 160
3.65 touch-up 1 620 160
")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the doll on the pogo stick" "${pogo}5.0 dump-state ${WORK}/riding.json
5.05 quit
")
read(riding j)
string(JSON jumps GET ${j} traps pogoStick jumps)
string(JSON rider GET ${j} traps pogoStick rider)
string(JSON fx GET ${j} traps pogoStick spring 0)
string(JSON fy GET ${j} traps pogoStick spring 1)
expect("the doll should ride the stick and have bounced: rider ${rider}, ${jumps} jumps" rider AND jumps GREATER 0)
# The finger lands on the foot of the drawn pole, where the spring hangs from it, below his feet.
string(REGEX REPLACE "\\..*" "" fx "${fx}")
string(REGEX REPLACE "\\..*" "" fy "${fy}")
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the pogo stick taken by its pole" "${pogo}5.0 touch-down 2 ${fx} ${fy}
5.1 touch-move 2 ${fx} ${fy}
5.2 dump-state ${WORK}/taken.json
5.3 touch-up 2 ${fx} ${fy}
6.0 dump-state ${WORK}/bouncing_on.json
6.1 quit
")
read(taken j)
count_class("${j}" HXPogoStick sticks)
object_of_class("${j}" HXPogoStick stick)
string(JSON held GET ${j} objects ${stick} taken)
string(JSON taken_jumps GET ${j} traps pogoStick jumps)
expect("a finger on the pole should take the stick he rides, not make a new one: ${sticks} sticks, held ${held}, jumps ${jumps} -> ${taken_jumps}"
       sticks EQUAL 1 AND held AND taken_jumps GREATER_EQUAL jumps)
