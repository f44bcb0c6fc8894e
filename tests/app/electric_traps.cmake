# The electric traps from end to end on the real catalogue, each a first launch: the doll on
# the electric chair strapped, capped and electrocuted until knocked out; ball lightning
# that wanders and discharges; two taser fingers that catch two parts; a broken power strip
# that sticks and shocks; a charged hammer that calls two bolts; a drawn path that fires on
# the doll and pins a part. Each machine writes its state under its name in "traps", and the
# doll's shock look has no holder left once the item has gone.
# Screenshots: the chair running, the hammer's two branched bolts, the finger's bolt.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)

# ---- the electric chair --------------------------------------------------------------------
# The doll is dragged onto the seat (both feet on it strap the arms), the cap is touched
# down (it welds the doll in), the lever is pulled: the current runs until the knock-out,
# when the lever springs back and the execution is counted once. Choosing another item
# tips the chair out and lets the doll go.
run_script(chair "3.0 select-item ElectricChair
4.0 touch-down 1 943 157
4.1 touch-move 1 850 220
4.2 touch-move 1 700 280
4.3 touch-move 1 562 290
4.8 touch-up 1 562 290
6.0 dump-state ${WORK}/seated.json
6.2 touch-down 2 562 429
6.25 touch-up 2 562 429
7.5 dump-state ${WORK}/capped.json
7.55 character damage 1900 Hit
7.6 touch-down 3 1008 389
7.65 touch-move 3 1008 340
7.7 touch-move 3 1008 290
7.75 touch-up 3 1008 290
8.2 dump-state ${WORK}/current.json
8.2 screenshot ${WORK}/chair_current.png
11.5 dump-state ${WORK}/executed.json
11.6 select-item HandTaser
13.0 dump-state ${WORK}/chair_gone.json
13.1 quit
")
read(seated j)
expect_json(j "true" traps electricChair seated)
expect_json(j "true" traps electricChair strapped)
expect_json(j "up" traps electricChair cap)
read(capped j)
expect_json(j "down" traps electricChair cap)
expect_json(j "true" traps electricChair welded)
read(current j)
expect_json(j "true" traps electricChair current)
expect_json(j "on" traps electricChair lever)
expect_json(j "1" shock on)
read(executed j)
expect_json(j "false" traps electricChair current)
expect_json(j "off" traps electricChair lever)
expect_json(j "1" traps electricChair executions)
expect_json(j "true" character knockedOut)
expect_json(j "0" shock on)
string(JSON lever GET "${j}" traps electricChairSwitch leverHeight)
if(lever LESS 4)
  fail("the lever should spring back up after the knock-out, it is at ${lever} m")
endif()
string(JSON reached GET "${j}" userDefaults reachedAchievements)
if(NOT reached MATCHES "electrogrumbo")
  fail("the chair's current should reach Electrogrumbo: ${reached}")
endif()
read(chair_gone j)
string(JSON traps GET "${j}" traps)
if(traps MATCHES "electricChair\"")
  fail("the chair should have left: ${traps}")
endif()
expect_json(j "0" shock on)

# ---- ball lightning ------------------------------------------------------------------------
# One ball released beside the doll discharges into it at once and vanishes; two others
# wander over the screen. Each discharge shocks the doll for 3 s; another item takes the balls away.
run_script(balls "3.0 select-item Fireball
3.2 touch-down 4 520 200
3.22 touch-up 4 520 200
3.3 touch-down 5 300 450
3.32 touch-up 5 300 450
3.35 touch-down 6 800 400
3.37 touch-up 6 800 400
3.5 dump-state ${WORK}/balls_out.json
3.5 screenshot ${WORK}/balls.png
4.6 dump-state ${WORK}/balls_later.json
7.0 select-item HandTaser
10.5 dump-state ${WORK}/balls_shock_over.json
10.6 quit
")
read(balls_out j)
string(JSON n LENGTH "${j}" traps lightningBalls balls)
if(NOT n EQUAL 3)
  fail("three touches should release three balls: ${n}")
endif()
expect_json(j "true" traps lightningBalls balls 0 discharged)
expect_json(j "1" traps lightningBalls balls 0 hits)
expect_json(j "1" shock on)
read(balls_later j)
string(JSON n LENGTH "${j}" traps lightningBalls balls)
if(NOT n EQUAL 2)
  fail("the discharged ball should be gone and two wander on: ${n} balls")
endif()
string(JSON x0 GET "${j}" traps lightningBalls balls 0 position 0)
if(x0 MATCHES "^10\\.")
  fail("a ball should wander from where it was released (10 m): ${x0}")
endif()
read(balls_shock_over j)
string(JSON traps GET "${j}" traps)
if(traps MATCHES "lightningBalls")
  fail("the balls should go with their item: ${traps}")
endif()
expect_json(j "0" shock on)

# ---- the hand taser ------------------------------------------------------------------------
# Fingers on the trunk and the head catch them; a third finger slid onto the trunk catches
# nothing (the part is held); lifting one switches one shock holder off; the item changed
# with fingers down ends them all.
run_script(taser "3.0 select-item HandTaser
3.2 touch-down 1 568 164
3.25 touch-down 2 572 282
3.3 touch-down 3 300 300
3.5 touch-move 3 568 170
3.8 dump-state ${WORK}/caught.json
3.8 screenshot ${WORK}/taser.png
4.0 touch-up 1 568 164
4.1 dump-state ${WORK}/one_left.json
4.5 select-item Lightning
5.0 dump-state ${WORK}/taser_gone.json
5.1 quit
")
read(caught j)
expect_json(j "2" traps handTaser taken)
expect_json(j "GrumboBody" traps handTaser caughtParts 0)
expect_json(j "GrumboHead" traps handTaser caughtParts 1)
expect_json(j "3" traps handTaser fingers)
expect_json(j "2" shock on)
read(one_left j)
expect_json(j "1" traps handTaser taken)
expect_json(j "1" shock on)
read(taser_gone j)
expect_json(j "0" shock on)
expect_json(j "false" character takenByUser)

# ---- the power strip -----------------------------------------------------------------------
# Swung by its plug through the doll it breaks; let go, its bare contacts stick and shock.
run_script(strip "3.0 select-item PowerStrip
3.2 touch-down 1 1000 200
3.50 touch-move 1 100 200
3.62 touch-move 1 1000 200
3.74 touch-move 1 100 260
3.86 touch-move 1 1000 260
3.98 touch-move 1 100 200
4.10 touch-move 1 1000 200
4.22 touch-move 1 100 260
4.34 touch-move 1 1000 260
4.46 touch-move 1 100 200
4.58 touch-move 1 1000 200
4.70 touch-move 1 100 260
4.82 touch-move 1 1000 260
5.04 touch-move 1 568 420
5.54 touch-up 1 568 420
6.54 dump-state ${WORK}/stuck.json
6.54 screenshot ${WORK}/strip_stuck.png
6.74 select-item HandTaser
7.74 dump-state ${WORK}/strip_gone.json
7.84 quit
")
read(stuck j)
expect_json(j "true" traps powerStrip1 broken)
expect_json(j "true" traps powerStrip1 stuck)
expect_json(j "true" traps powerStrip1 shocking)
expect_json(j "1" shock on)
read(strip_gone j)
expect_json(j "0" shock on)

# ---- the hammer ----------------------------------------------------------------------------
# Held and charged, swung hard into the doll: two bolts strike it and it is pinned; 1.5 s
# later the bolts have gone and so has the pin.
run_script(hammer "3.0 select-item TorsHammer
3.2 touch-down 2 1000 480
5.0 dump-state ${WORK}/charged.json
5.017 touch-move 2 900 420
5.034 touch-move 2 800 350
5.051 touch-move 2 700 280
5.068 touch-move 2 600 200
5.085 touch-move 2 520 120
5.1 touch-move 2 480 90
5.35 screenshot ${WORK}/hammer_bolts.png
5.15 dump-state ${WORK}/struck.json
7.0 dump-state ${WORK}/after_strike.json
7.05 touch-up 2 480 90
7.1 quit
")
read(charged j)
expect_json(j "true" traps hammer charged)
read(struck j)
expect_json(j "1" traps hammer strikes)
string(JSON n LENGTH "${j}" traps hammer bolts)
if(NOT n EQUAL 2)
  fail("a charged hard hit should call two bolts: ${n}")
endif()
expect_json(j "true" traps hammer pinned)
string(JSON branches GET "${j}" traps hammer bolts 0 bolts)
if(branches LESS 2)
  fail("the main bolt should be branched: ${branches} bolts in all")
endif()
read(after_strike j)
string(JSON n LENGTH "${j}" traps hammer bolts)
if(NOT n EQUAL 0)
  fail("the bolts should go 1.5 s after the strike: ${n} left")
endif()
expect_json(j "false" traps hammer pinned)
expect_json(j "false" traps hammer striking)

# ---- the finger lightning ------------------------------------------------------------------
# A path drawn from the left onto the trunk fires at once, pays, pins the trunk; after the
# flash the pin and the shock have gone.
run_script(finger "3.0 select-item Lightning
3.5 touch-down 1 60 420
3.55 touch-move 1 200 380
3.6 touch-move 1 350 300
3.65 touch-move 1 480 220
3.7 touch-move 1 568 170
3.72 dump-state ${WORK}/fired.json
4.0 screenshot ${WORK}/finger_bolt.png
3.8 touch-up 1 568 170
5.5 dump-state ${WORK}/flash_over.json
5.6 quit
")
read(fired j)
expect_json(j "true" traps fingerLightning caught)
expect_json(j "GrumboBody" traps fingerLightning caughtPart)
expect_json(j "true" traps fingerLightning pinned)
expect_json(j "1" shock on)
expect_json(j "1800.0" character health)
string(JSON x GET "${j}" traps fingerLightning bolt guide)
if(x LESS 5)
  fail("the bolt should follow the drawn path: ${x} guide points")
endif()
read(flash_over j)
expect_json(j "false" traps fingerLightning active)
expect_json(j "false" traps fingerLightning pinned)
expect_json(j "0" shock on)
expect_screens(chair_current balls taser strip_stuck hammer_bolts finger_bolt)
