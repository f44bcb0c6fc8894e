# The plasma grenade by touches: dropped by the doll it rolls to him and clings, counts
# down 1.2 s with smoke and a flash of its light, and bursts with its plasma rings and a
# shock wave that hurts him. Screenshots of the flash and the rings.
include(${SRC}/support/bucks_start.cmake)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item PlasmaGrenade
2.2 touch-down 1 700 500
2.25 touch-move 1 555 420
2.3 touch-up 1 555 420
3.6 dump-state ${WORK}/clung.json
4.4 screenshot ${WORK}/plasma_flash.png
4.85 screenshot ${WORK}/plasma_rings.png
5.05 dump-state ${WORK}/burst.json
5.1 quit
")
run_grumbo(--headless --skip-logo --seed 2 --script ${WORK}/run.txt)
expect_ok("plasma grenade run")
read(clung j)
expect_json(j true blasts plasmaGrenade1 clung)
expect_json(j true blasts plasmaGrenade1 countdown)
expect_json(j false blasts plasmaGrenade1 exploded)
read(burst j)
expect_json(j PlasmaGrenade explosions explosions 0 itemID)
expect_json(j true explosions explosions 0 hurtCharacter)
expect_screens(plasma_flash plasma_rings)
