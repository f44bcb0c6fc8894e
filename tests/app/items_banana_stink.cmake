# The banana bomb, the holy grenade's words, the stink bomb and the two launchers from end to
# end on the real catalogue: the big banana puffs its cigar and bursts into small bananas;
# the doll says its holy-grenade line; the stink bomb's fuse burns down and its gas reaches
# the doll; the M202 fires rockets and the grenade gun grenades. Screenshots: the smoking
# banana, the stink bomb's burning fuse and its gas.
include(${SRC}/support/common.cmake)

run_headless_script("banana and stink bomb run" "2.0 raise-flag Idle
3.0 select-item HolyGrenade
3.1 touch-down 2 90 400
3.2 touch-move 2 90 380
3.3 touch-up 2 90 380
9.0 dump-state ${WORK}/holy.json
11.0 select-item BananaBomb
11.1 touch-down 1 300 400
11.2 touch-move 1 300 380
11.3 touch-up 1 300 380
13.3 screenshot ${WORK}/banana.png
13.35 dump-state ${WORK}/banana.json
21.5 dump-state ${WORK}/banana_after.json
20.0 select-item StinkBomb
20.1 touch-down 3 330 250
20.2 touch-move 3 335 245
20.3 touch-up 3 335 245
21.3 screenshot ${WORK}/fuse.png
25.0 screenshot ${WORK}/stink.png
27.5 dump-state ${WORK}/stink.json
28.0 select-item M202
28.1 touch-down 4 850 420
31.9 dump-state ${WORK}/m202.json
32.0 touch-up 4 850 420
32.5 select-item GrenadeGun
32.6 touch-down 5 850 420
36.4 dump-state ${WORK}/grenades.json
36.5 touch-up 5 850 420
36.6 quit
")

read(banana j)
string(JSON n LENGTH "${j}" explosives bananaBombs)
string(JSON puffs GET "${j}" explosives bananaBombs 0 puffs)
string(JSON cycles GET "${j}" explosives bananaBombs 0 puffCycles)
if(NOT n EQUAL 1 OR puffs LESS 2 OR NOT cycles EQUAL 2)
  message(FATAL_ERROR "the big banana smokes its second puff: ${n} bananas, ${puffs} puffs, ${cycles} cycles")
endif()
read(banana_after j)
string(JSON booms GET "${j}" explosions count)
if(booms LESS 7)
  message(FATAL_ERROR "the big banana burst at six seconds and its five small ones went off (with the holy grenade): ${booms} explosions")
endif()
read(holy j)
string(JSON spoken GET "${j}" character spoken)
if(NOT spoken MATCHES "HolyGrenade")
  message(FATAL_ERROR "the holy grenade's blast makes the doll say its line: ${spoken}")
endif()
read(stink j)
string(JSON smoking GET "${j}" explosives stinkBombs 0 smoking)
# The doll's gas and poison drain by themselves: the bomb's count of particles breathed stays.
string(JSON breathed GET "${j}" explosives stinkBombs 0 breathed)
if(NOT smoking OR NOT breathed GREATER 0)
  message(FATAL_ERROR "the stink bomb's gas reaches the doll: smoking ${smoking}, particles breathed ${breathed}")
endif()
read(stink j)
string(JSON booms_before GET "${j}" explosions count)
read(m202 j)
string(JSON booms_m202 GET "${j}" explosions count)
read(grenades j)
string(JSON booms_gun GET "${j}" explosions count)
if(NOT booms_m202 GREATER booms_before)
  message(FATAL_ERROR "the M202's rockets blow where they hit: ${booms_before} explosions before, ${booms_m202} after")
endif()
if(NOT booms_gun GREATER booms_m202)
  message(FATAL_ERROR "the grenade gun's grenades go off: ${booms_m202} explosions before, ${booms_gun} after")
endif()
expect_screens(banana fuse stink)
