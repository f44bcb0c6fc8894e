# The gas chamber from end to end on the real catalogue: chosen, it slides in over the
# standing doll and drops flat; a tap opens the hatch and another shuts it; a finger circling
# the valve counter-clockwise opens the gas, which fills the box and poisons the doll; a tap
# while the gas flows leaves the hatch shut; another item sends chamber and valve away and
# the doll's stinky gas is cleared. Screenshots: the slide, the open hatch, the gas.
include(${SRC}/support/common.cmake)
include(${SRC}/support/circles.cmake)

set(script "2.0 raise-flag Idle
2.5 select-item GasChamber
2.8 screenshot ${WORK}/chamber_slide.png
4.8 dump-state ${WORK}/landed.json
5.0 touch-down 1 360 330
5.05 touch-up 1 360 330
5.6 dump-state ${WORK}/opened.json
5.6 screenshot ${WORK}/chamber_open.png
5.8 touch-down 1 360 330
5.85 touch-up 1 360 330
6.4 dump-state ${WORK}/closed.json
")
# The valve rests 0.25 m left of (world width - 3, 0.6 world height): about (1040, 384).
circle_lines(script 2 1040 384 60 0 20 72 7000 17)
string(APPEND script "7.75 dump-state ${WORK}/gassed.json
7.75 screenshot ${WORK}/chamber_gas.png
7.8 touch-down 3 360 330
7.85 touch-up 3 360 330
8.2 dump-state ${WORK}/tapped.json
11.5 select-item Buzzsaw
11.7 dump-state ${WORK}/leaving.json
13.0 dump-state ${WORK}/gone.json
13.1 quit
")
file(WRITE ${WORK}/run.txt "${script}")
# Seed 3: the doll stands still under the chamber (other seeds may have it tumble out first).
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("gas chamber run")

read(landed landed)
string(JSON inside GET ${landed} traps gasChamber grumboInside)
string(JSON sliding GET ${landed} traps gasChamber sliding)
string(JSON angle GET ${landed} traps gasChamber rotation)
if(NOT inside OR sliding OR NOT angle EQUAL 0)
  fail("the chamber should rest flat over the doll: inside ${inside}, sliding ${sliding}, rotation ${angle}")
endif()
read(opened opened)
read(closed closed)
string(JSON o GET ${opened} traps gasChamber coverOpen)
string(JSON c GET ${closed} traps gasChamber coverOpen)
if(NOT o OR c)
  fail("a tap opens the hatch and the next shuts it: ${o}, ${c}")
endif()
read(gassed gassed)
string(JSON gas GET ${gassed} traps gasChamber gasOn)
string(JSON amount GET ${gassed} traps gasChamber gasAmount)
string(JSON valve GET ${gassed} traps valve rotation)
string(JSON hits GET ${gassed} traps gasChamber gasHits)
string(JSON particles GET ${gassed} traps gasChamber gasParticles)
if(NOT gas OR amount LESS 0.4 OR valve GREATER -600 OR hits LESS 1 OR particles LESS 10)
  fail("two turns counter-clockwise open the gas onto the doll: on ${gas}, amount ${amount}, valve ${valve}, hits ${hits}, particles ${particles}")
endif()
read(tapped tapped)
string(JSON t GET ${tapped} traps gasChamber coverOpen)
if(t)
  fail("a tap while the gas flows leaves the hatch shut")
endif()
read(leaving leaving)
string(JSON l GET ${leaving} traps gasChamber leaving)
string(JSON gasLeft GET ${leaving} traps gasChamber gasParticles)
if(NOT l OR NOT gasLeft EQUAL 0)
  fail("another item sends the chamber away with its gas removed at once: leaving ${l}, particles ${gasLeft}")
endif()
read(gone gone)
string(JSON n LENGTH ${gone} traps)
if(NOT n EQUAL 0)
  fail("chamber and valve are gone after their slide-out: ${n} entries")
endif()
expect_screens(chamber_slide chamber_open chamber_gas)
