# The power-up menu with the developer option --fill-progression-slots, headless on the 4-inch
# screen (content scale 2): a tap on the lightning button opens the fan of six power-ups; the
# first choice of the fire power-up shows its help alert, whose dismissal performs the choice:
# the icon flies in over 2.7 s and the power-up starts with a full ring. The lightning button
# then queues a second cycle (badge 1); the first cycle ends and the second takes its unit; a
# knock-out during it blinks the ring and stops the countdown.
include(${SRC}/support/powerup_fan.cmake)

# The help alert's button, from a first run up to the alert.
power_up_choice(fire 1 488)
file(WRITE ${WORK}/run.txt "${fire}4.2 dump-state ${WORK}/help.json
4.3 quit
")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("the help alert")
read(help j)
string(JSON name GET "${j}" menu alerts 0 name)
string(JSON ok GET "${j}" menu alerts 0 buttons ok)
expect("the first choice of fire shows its help alert: ${name}" name STREQUAL "PowerUpFire")
rect_centre("${ok}" okx oky)
power_up_get(type "${j}" type)
expect("the help alert activates nothing: type ${type}" type EQUAL 0)

file(REMOVE_RECURSE ${WORK}/data)
set(s "${fire}3.0 screenshot ${WORK}/fan.png
3.0 dump-state ${WORK}/fan.json
4.2 touch-down 1 ${okx} ${oky}
4.25 touch-up 1 ${okx} ${oky}
5.3 screenshot ${WORK}/activation.png
5.3 dump-state ${WORK}/activation.json
8.5 dump-state ${WORK}/started.json
9.0 touch-down 1 64 64
9.05 touch-up 1 64 64
9.3 screenshot ${WORK}/badge.png
9.3 dump-state ${WORK}/badge.json
22.0 screenshot ${WORK}/ring.png
22.0 dump-state ${WORK}/ring.json
38.6 dump-state ${WORK}/second.json
39.0 character damage 3000 Objects
40.0 screenshot ${WORK}/paused.png
40.0 dump-state ${WORK}/paused.json
42.0 dump-state ${WORK}/held.json
42.1 quit
")
file(WRITE ${WORK}/run.txt "${s}")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("the power-up run")
expect_screens(fan activation badge ring paused)

read(fan j)
power_up_get(opened "${j}" menu opened)
power_up_get(x0 "${j}" menu buttons 0 x)
power_up_get(t0 "${j}" menu buttons 0 type)
power_up_get(x5 "${j}" menu buttons 5 x)
power_up_get(t5 "${j}" menu buttons 5 type)
expect("the fan is open, XP outermost at 570 and immortality next to the button at 160: ${opened} ${t0}@${x0} ${t5}@${x5}"
       opened AND t0 EQUAL 3 AND x0 EQUAL 570 AND t5 EQUAL 6 AND x5 EQUAL 160)

read(activation j)
power_up_get(activating "${j}" menu activating)
power_up_get(iconScale "${j}" menu icon scale)
power_up_get(type "${j}" type)
power_up_get(bursts "${j}" menu bursts)
expect("dismissing the help starts the activation: ${activating}, burst ${bursts}, type ${type}"
       activating AND bursts EQUAL 1 AND type EQUAL 0 AND iconScale GREATER 0.3)

read(started j)
power_up_get(type "${j}" type)
power_up_get(active "${j}" active)
power_up_get(count "${j}" counts 1)
power_up_get(cut "${j}" menu cutAngle)
power_up_get(blocking "${j}" blockingTouches)
expect("the fire power-up runs with a full ring and one unit taken: type ${type} ${active} ${count} cut ${cut}"
       type EQUAL 1 AND active AND count EQUAL 9 AND cut LESS 10 AND NOT blocking)

read(badge j)
power_up_get(q "${j}" quantity)
power_up_get(b "${j}" menu badge)
power_up_get(count "${j}" counts 1)
power_up_get(opened "${j}" menu opened)
expect("the lightning button queues a cycle: quantity ${q}, badge ${b}, ${count} stored, fan open ${opened}"
       q EQUAL 2 AND b EQUAL 1 AND count EQUAL 9 AND NOT opened)

read(ring j)
power_up_get(cut "${j}" menu cutAngle)
expect("part-way through the cycle the ring is part cut: ${cut}" cut GREATER 120 AND cut LESS 240)

read(second j)
power_up_get(q "${j}" quantity)
power_up_get(b "${j}" menu badge)
power_up_get(count "${j}" counts 1)
power_up_get(left "${j}" timeLeft)
expect("the first cycle ended and the second took its unit: quantity ${q}, badge ${b}, ${count} stored, ${left} s"
       q EQUAL 1 AND b EQUAL 0 AND count EQUAL 8 AND left GREATER 29)

read(paused j)
power_up_get(paused "${j}" paused)
power_up_get(look "${j}" menu pausedLook)
power_up_get(left "${j}" timeLeft)
read(held j)
power_up_get(left2 "${j}" timeLeft)
expect("a knock-out pauses the countdown with the blinking look: ${paused} ${look} ${left} ${left2}"
       paused AND look AND left EQUAL left2)
