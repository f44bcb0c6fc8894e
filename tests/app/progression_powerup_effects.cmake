# Each of the six power-ups started from the power-up menu with the developer option
# --fill-progression-slots, headless on the 4-inch screen, every help alert already seen: the
# flames of hellfire, the wasp that stings the head big, coins from the saw's paid hits to the
# bucks label, experience sparks to the bar, red blood over the player's green, and the
# adrenaline shot that darkens the screen while it wakes a knocked-out doll.
include(${SRC}/support/powerup_fan.cmake)

# Chooses the power-up at x from the fan, then the extra lines; shots at the times given.
function(run_powerup name x extra)
  save_power_up_help_seen()
  power_up_choice(choice 1 ${x})
  file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle\n${choice}${extra}")
  run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
  expect_ok("the ${name} run")
endfunction()

set(saw "7.0 select-item Buzzsaw
7.2 touch-down 2 850 180
7.4 touch-move 2 720 180
7.7 touch-move 2 610 175
8.0 touch-move 2 592 185
")

run_powerup(fire 488 "7.5 screenshot ${WORK}/fire.png\n7.5 dump-state ${WORK}/fire.json\n7.6 quit\n")
read(fire j)
power_up_get(type "${j}" type)
power_up_get(flames "${j}" powerUp flames)
power_up_get(jolts "${j}" powerUp jolts)
expect("hellfire burns: type ${type}, ${flames} flames, ${jolts} jolts" type EQUAL 1 AND flames GREATER 0 AND jolts GREATER 0)

run_powerup(wasp 324 "7.3 screenshot ${WORK}/wasp.png\n7.3 dump-state ${WORK}/wasp.json\n11.0 screenshot ${WORK}/bighead.png\n11.0 dump-state ${WORK}/bighead.json\n11.1 quit\n")
read(wasp j)
power_up_get(state "${j}" powerUp wasp state)
power_up_get(active "${j}" active)
expect("the wasp flies to the head and the cycle waits: state ${state}, active ${active}" state EQUAL 6 AND NOT active)
read(bighead j)
power_up_get(big "${j}" powerUp bigHead)
power_up_get(active "${j}" active)
expect("after the sting the head is big and the cycle runs: ${big} ${active}" big AND active)

run_powerup(money 406 "${saw}8.3 screenshot ${WORK}/coins.png\n8.3 dump-state ${WORK}/coins.json\n8.4 quit\n")
read(coins j)
power_up_get(shown "${j}" powerUp coinsShown)
expect("the saw's paid hits burst into coins: ${shown}" shown GREATER 0)

run_powerup(xp 570 "${saw}8.3 screenshot ${WORK}/xp.png\n8.3 dump-state ${WORK}/xp.json\n8.4 quit\n")
read(xp j)
power_up_get(shown "${j}" powerUp particlesShown)
expect("the saw's hits send experience sparks: ${shown}" shown GREATER 0)

run_powerup(blood 242 "${saw}8.3 screenshot ${WORK}/blood.png\n8.3 dump-state ${WORK}/blood.json\n8.4 quit\n")
read(blood j)
power_up_get(now "${j}" powerUp bloodType)
expect("the blood power-up bleeds red: ${now}" now STREQUAL "Blood")

run_powerup(adrenaline 160 "7.0 character damage 3000 Objects\n7.1 dump-state ${WORK}/down.json\n7.4 screenshot ${WORK}/adrenaline.png\n7.4 dump-state ${WORK}/dark.json\n8.0 dump-state ${WORK}/woken.json\n8.1 quit\n")
read(down j)
power_up_get(shots "${j}" powerUp shots)
expect("a knock-out is answered with a shot: ${shots}" shots EQUAL 1)
# The screen darkens to 0.6 within 0.3 s of the shot (at 7.02 s) and lifts over 0.2 s when the lift
# joints go (0.85 s into it): at 8.0 s it is on its way back. (The level-up the knock-out earns
# dims it again a moment later.)
read(dark j)
string(JSON shade GET "${j}" background ambientColor 0)
expect("the shot darkens the screen to 0.6: ${shade}" shade GREATER 0.59 AND shade LESS 0.61)
read(woken j)
string(JSON out GET "${j}" character knockedOut)
expect("the shot wakes the doll: knocked out ${out}" NOT out)
string(JSON shade GET "${j}" background ambientColor 0)
power_up_get(dark "${j}" powerUp darkened)
expect("the darkening lifts at the end of the shot: ${shade}, darkened ${dark}" shade GREATER 0.75 AND NOT dark)
expect_screens(fire wasp bighead coins xp blood adrenaline)
