# The saws and the scythe from end to end on the real catalogue: a held buzzsaw spins up,
# cuts the doll with sparks and brakes when let go; two fingers make a chainsaw that hurts
# the doll and goes when a finger lifts; fast scythe swings cut. Screenshots: the saw's
# sparks, the chainsaw, the scythe after its cuts.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)
# ---- the buzzsaw: held at the finger it spins up, then pressed into the doll ----------------
set(saw "3.0 select-item Buzzsaw
3.2 touch-down 1 850 180
3.5 dump-state ${WORK}/saw_held.json
")
string(APPEND saw "3.3 touch-move 1 800 180
3.35 touch-move 1 760 180
3.4 touch-move 1 720 180
3.45 touch-move 1 680 180
3.55 touch-move 1 640 180
3.65 touch-move 1 620 180
3.7 touch-move 1 610 175
3.8 touch-move 1 600 185
3.9 touch-move 1 596 175
4.0 touch-move 1 592 185
4.1 touch-move 1 588 175
4.2 touch-move 1 584 185
4.3 touch-move 1 580 175
4.4 touch-move 1 576 185
4.5 screenshot ${WORK}/saw_sparks.png
4.5 dump-state ${WORK}/saw_cut.json
5.0 touch-up 1 560 180
5.1 dump-state ${WORK}/saw_let_go.json
5.6 dump-state ${WORK}/saw_free.json
5.7 quit
")
run_script(saw "${saw}")
read(saw_held held)
string(JSON taken GET "${held}" saws 0 taken)
string(JSON kinematic GET "${held}" saws 0 kinematic)
string(JSON spin GET "${held}" saws 0 curSpd)
expect("the saw should be held, kinematic and spinning up: ${taken} ${kinematic} ${spin}"
       taken AND kinematic AND spin GREATER 1 AND spin LESS 30)
read(saw_cut cut)
string(JSON sparks GET "${cut}" saws 0 sparks)
string(JSON health GET "${cut}" character health)
expect("the saw should spark at the doll and hurt it: ${sparks} sparks, health ${health}"
       sparks GREATER 0 AND health LESS 2100)
read(saw_let_go go)
read(saw_free free)
string(JSON taken GET "${go}" saws 0 taken)
string(JSON kinematic GET "${go}" saws 0 kinematic)
string(JSON spin1 GET "${go}" saws 0 curSpd)
string(JSON spin2 GET "${free}" saws 0 curSpd)
expect("let go, the saw should be free and braking: ${taken} ${kinematic} ${spin1} -> ${spin2}"
       NOT taken AND NOT kinematic AND spin2 LESS spin1)

# ---- the chainsaw: two fingers make it, lifting one removes it ------------------------------
run_script(chainsaw "3.0 select-item Chainsaw
3.2 touch-down 1 380 120
3.22 dump-state ${WORK}/chainsaw_one.json
3.25 touch-down 2 760 250
3.3 screenshot ${WORK}/chainsaw.png
3.4 touch-move 2 760 230
3.6 touch-move 2 760 210
3.8 touch-move 1 390 140
3.9 dump-state ${WORK}/chainsaw_two.json
4.2 touch-up 1 390 140
4.3 dump-state ${WORK}/chainsaw_gone.json
4.4 quit
")
read(chainsaw_one one)
string(JSON n ERROR_VARIABLE none LENGTH "${one}" chainsaw)
expect("one finger should make no chainsaw: ${n}" none OR n EQUAL 0)
read(chainsaw_two two)
string(JSON n LENGTH "${two}" chainsaw)
expect("two fingers should make one chainsaw: ${n}" n EQUAL 1)
string(JSON x GET "${two}" chainsaw 0 first 0)
string(JSON passes GET "${two}" chainsaw 0 passes)
string(JSON sparks GET "${two}" chainsaw 0 sparks)
string(JSON health GET "${two}" character health)
expect("the chainsaw's first end should follow finger 1 and its rays hurt the doll: x ${x}, ${passes} passes, ${sparks} sparks, health ${health}"
       x EQUAL 390 AND passes GREATER 20 AND sparks GREATER 0 AND health LESS 2100)
read(chainsaw_gone gone)
string(JSON n LENGTH "${gone}" chainsaw)
expect("lifting a finger should remove the chainsaw: ${n}" n EQUAL 0)

# ---- the scythe: fast swings cut ------------------------------------------------------------
set(scythe "3.0 select-item Scythe
3.2 touch-down 1 250 200
3.600 touch-move 1 250 200
3.617 touch-move 1 315 200
3.634 touch-move 1 380 200
3.651 touch-move 1 445 200
3.668 touch-move 1 510 200
3.685 touch-move 1 575 200
3.702 touch-move 1 640 200
3.719 touch-move 1 705 200
3.736 touch-move 1 770 200
3.753 touch-move 1 835 200
4.370 touch-move 1 900 240
4.387 touch-move 1 835 240
4.404 touch-move 1 770 240
4.421 touch-move 1 705 240
4.438 touch-move 1 640 240
4.455 touch-move 1 575 240
4.472 touch-move 1 510 240
4.489 touch-move 1 445 240
4.506 touch-move 1 380 240
4.523 touch-move 1 315 240
5.140 touch-move 1 250 200
5.157 touch-move 1 315 200
5.174 touch-move 1 380 200
5.191 touch-move 1 445 200
5.208 touch-move 1 510 200
5.225 touch-move 1 575 200
5.242 touch-move 1 640 200
5.259 touch-move 1 705 200
5.276 touch-move 1 770 200
5.293 touch-move 1 835 200
5.910 touch-move 1 900 240
5.927 touch-move 1 835 240
5.944 touch-move 1 770 240
5.961 touch-move 1 705 240
5.978 touch-move 1 640 240
5.995 touch-move 1 575 240
6.012 touch-move 1 510 240
6.029 touch-move 1 445 240
6.046 touch-move 1 380 240
6.063 touch-move 1 315 240
")
string(APPEND scythe "6.9 screenshot ${WORK}/scythe.png\n6.9 dump-state ${WORK}/scythe.json\n7.0 quit\n")
run_script(scythe "${scythe}")
read(scythe sc)
string(JSON taken GET "${sc}" scythes 0 taken)
string(JSON cuts GET "${sc}" scythes 0 cuts)
expect("held fast swings should cut the doll: taken ${taken}, ${cuts} cuts" taken AND cuts GREATER 0)
