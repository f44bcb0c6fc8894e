# The toaster on the real catalogue, chosen by touches in the notepad: made beside the doll, it
# stands on its base while the doll is lowered into it by the head, while a finger pushes its
# lever down and the doll is welded in and toasted, while three seconds later the doll is thrown
# out, and after he lands in it again. Screenshots: the doll inside, toasting, thrown out.
include(${SRC}/support/common.cmake)

# The notepad's tab, then Stuff, the next page, Traps and the toaster's cell (4-inch screen).
set(script "2.0 raise-flag Idle
2.0 touch-down 1 60 600
2.05 touch-up 1 60 600
3.0 touch-down 2 150 445
3.05 touch-up 2 150 445
3.8 touch-down 3 380 60
3.85 touch-up 3 380 60
4.8 touch-down 4 150 445
4.85 touch-up 4 150 445
5.8 touch-down 5 150 445
5.85 touch-up 5 150 445
7.5 touch-down 1 800 170
7.55 touch-up 1 800 170
8.5 dump-state ${WORK}/made.json
")
# The doll taken by the head where he stands, carried over the toaster and let down into it.
string(APPEND script "9.0 touch-down 2 566 268
9.2 touch-move 2 566 400
9.4 touch-move 2 650 520
9.6 touch-move 2 740 540
9.8 touch-move 2 800 540
10.3 touch-move 2 800 500
10.6 touch-move 2 800 460
10.9 touch-move 2 800 420
11.2 touch-move 2 800 390
11.6 touch-up 2 800 390
13.0 dump-state ${WORK}/in.json
13.0 screenshot ${WORK}/toaster_in.png
")
# The lever stands out of the toaster's right side at about (945, 230): a finger pushes it down.
string(APPEND script "13.2 touch-down 3 945 230
13.25 touch-move 3 945 215
13.3 touch-move 3 945 200
13.35 touch-move 3 945 185
13.4 touch-move 3 945 170
13.45 touch-move 3 945 155
13.5 touch-move 3 945 140
13.55 touch-move 3 945 125
13.6 touch-up 3 945 125
14.0 dump-state ${WORK}/toasting.json
14.0 screenshot ${WORK}/toasting.png
17.0 dump-state ${WORK}/thrown.json
17.0 screenshot ${WORK}/toasted.png
19.0 dump-state ${WORK}/landed.json
19.1 quit
")
file(WRITE ${WORK}/run.txt "${script}")
run_grumbo(--headless --skip-logo --script ${WORK}/run.txt)
expect_ok("toaster run")
expect_screens(toaster_in toasting toasted)

# On its base: turned less than 0.1 rad (0.2 once the doll has landed on it again), and where the
# touch made it, 800 points = 26.67 m from the left (within a metre).
function(expect_standing json what tilt)
  string(JSON angle GET "${json}" traps toaster angle)
  string(JSON x GET "${json}" traps toaster position 0)
  if(angle LESS -${tilt} OR angle GREATER ${tilt})
    message(FATAL_ERROR "${what}: the toaster is tipped, angle ${angle}")
  endif()
  if(x LESS 25.67 OR x GREATER 27.67)
    message(FATAL_ERROR "${what}: the toaster was shoved to x ${x} m")
  endif()
endfunction()
read(made jm)
expect_standing("${jm}" "made" 0.1)
read(in ji)
expect_standing("${ji}" "the doll lowered in" 0.1)
expect_json(ji true traps toaster inside)
expect_json(ji 2.0 traps toaster lever)
read(toasting jt)
expect_standing("${jt}" "toasting" 0.1)
expect_json(jt true traps toaster toasting)
expect_json(jt 1 traps toaster welds)
expect_json(jt true traps toaster bodyWeld)
expect_json(jt true traps toaster headWeld)
expect_json(jt false character visible)
string(JSON lever GET "${jt}" traps toaster lever)
expect("the lever pushed down stays at the bottom: ${lever}" lever LESS -1.1)
read(thrown jd)
expect_standing("${jd}" "the toast ready" 0.1)
expect_json(jd 1 traps toaster toasts)
expect_json(jd false traps toaster toasting)
expect_json(jd false traps toaster bodyWeld)
expect_json(jd 2.0 traps toaster lever)
expect_json(jd true character visible)
# Thrown up out of the slot: his trunk above the toaster's top, 9.4 m up (its middle stands
# 5.7 m up, its top 3.75 m over that).
string(JSON gy GET "${jd}" character parts 5 position 1)
expect("the doll is thrown out of the toaster: trunk at ${gy} m" gy GREATER 9.4)
read(landed jl)
expect_standing("${jl}" "the doll landed on it again" 0.2)
