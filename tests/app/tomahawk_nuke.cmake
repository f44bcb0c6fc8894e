# The cruise missile and the nuclear bomb from end to end on the real catalogue: a path drawn
# high over the stage launches a missile from beyond the left edge that rides the dots and
# flies on until it leaves the screen; a path drawn to the doll locks the crosshair on it and
# the missile homes in and blows up on it ("CruiseMissile" reached). A tap drops the bomb:
# the cloud rises, six bones lie where the doll was, the world slows and comes back, and the
# bomb leaves. Screenshots: the path with the missile on it, the locked path, the flash, the
# cloud, the swaying cap.
include(${SRC}/support/common.cmake)

set(moves_high "")
foreach(k RANGE 1 16)
  math(EXPR x "300 + 30 * ${k}")
  math(EXPR ms "3000 + 20 * ${k}")
  string(REGEX REPLACE "(.)(...)$" "\\1.\\2" t ${ms})
  string(APPEND moves_high "${t} touch-move 1 ${x} 560\n")
endforeach()
# Down towards the standing doll's trunk (566, 159) from (100, 300): 28.71 and -8.69 points a step.
set(moves_doll "")
foreach(k RANGE 1 16)
  math(EXPR x "100 + (2871 * ${k}) / 100")
  math(EXPR y "300 - (869 * ${k}) / 100")
  math(EXPR ms "5000 + 20 * ${k}")
  string(REGEX REPLACE "(.)(...)$" "\\1.\\2" t ${ms})
  string(APPEND moves_doll "${t} touch-move 2 ${x} ${y}\n")
endforeach()
run_headless_script("tomahawk and nuke run" "2.0 raise-flag Idle
2.5 select-item Tomahawk
3.0 touch-down 1 300 560
${moves_high}3.34 touch-up 1 780 560
3.6 screenshot ${WORK}/tomahawk_path.png
3.45 dump-state ${WORK}/riding.json
3.95 dump-state ${WORK}/straight.json
4.6 dump-state ${WORK}/gone.json
5.0 touch-down 2 100 300
${moves_doll}5.34 touch-up 2 559 161
5.9 screenshot ${WORK}/tomahawk_target.png
5.4 dump-state ${WORK}/locked.json
7.5 dump-state ${WORK}/homed.json
8.0 select-item NuclearBomb
8.5 touch-down 3 420 450
8.52 touch-up 3 420 450
8.95 screenshot ${WORK}/nuke_flash.png
10.6 screenshot ${WORK}/nuke_cloud.png
10.6 dump-state ${WORK}/cloud.json
11.8 screenshot ${WORK}/nuke_sway.png
13.9 dump-state ${WORK}/fading.json
15.0 dump-state ${WORK}/after.json
15.1 quit
")


# The first missile rides its dots from beyond the left edge, then flies straight on.
read(riding j)
string(JSON n LENGTH "${j}" tomahawk missiles)
string(JSON state GET "${j}" tomahawk missiles 0 state)
string(JSON x GET "${j}" tomahawk missiles 0 position 0)
string(JSON dots GET "${j}" tomahawk path dots)
string(JSON smoke GET "${j}" tomahawk missiles 0 smokeParticles)
if(NOT n EQUAL 1 OR NOT state EQUAL 0 OR x GREATER 10 OR dots LESS 25 OR smoke LESS 1)
  message(FATAL_ERROR "the drawn path launches one missile riding the dots from the left: ${n} missiles, state ${state}, x ${x}, ${dots} dots, ${smoke} smoke")
endif()
read(straight j)
string(JSON state GET "${j}" tomahawk missiles 0 state)
string(JSON vx GET "${j}" tomahawk missiles 0 velocity 0)
if(NOT state EQUAL 1 OR vx LESS 55.9)
  message(FATAL_ERROR "past its last dot the missile flies straight on at 56 m/s: state ${state}, vx ${vx}")
endif()
read(gone j)
string(JSON n LENGTH "${j}" tomahawk missiles)
string(JSON booms GET "${j}" explosions count)
string(JSON dots GET "${j}" tomahawk path dots)
if(NOT n EQUAL 0 OR NOT booms EQUAL 1 OR NOT dots EQUAL 0)
  message(FATAL_ERROR "leaving the screen the missile blows up and its dots go: ${n} missiles, ${booms} blasts, ${dots} dots")
endif()

# The second path ends on the doll: the launch waits for the crosshair, the missile homes in.
read(locked j)
string(JSON n LENGTH "${j}" tomahawk missiles)
string(JSON dots GET "${j}" tomahawk path dots)
if(NOT n EQUAL 0 OR dots LESS 3)
  message(FATAL_ERROR "the locked path waits for the crosshair: ${n} missiles, ${dots} dots")
endif()
read(homed j)
string(JSON booms GET "${j}" explosions count)
string(JSON hurt GET "${j}" explosions explosions 1 hurtCharacter)
string(JSON reached GET "${j}" userDefaults reachedAchievements)
if(NOT booms EQUAL 2 OR NOT hurt OR NOT reached MATCHES "cruiseMissile")
  message(FATAL_ERROR "the homing missile blows up on the doll and the achievement is reached: ${booms} blasts, hurt ${hurt}, ${reached}")
endif()

# The bomb: cloud, bones, slow motion; then the doll is back, the bomb gone, full speed.
read(cloud j)
string(JSON phase GET "${j}" nuclearBomb bombs 0 phase)
string(JSON bones GET "${j}" nuclearBomb boneObjects)
string(JSON slow GET "${j}" nuclearBomb slowFactor)
string(JSON blocked GET "${j}" nuclearBomb nuclearExplosion)
if(NOT phase STREQUAL "exploded" OR NOT bones EQUAL 6 OR NOT slow LESS 0.3 OR NOT slow GREATER 0.05 OR NOT blocked)
  message(FATAL_ERROR "the cloud stands over six bones in slow motion: phase ${phase}, ${bones} bones, slow ${slow}, touches blocked ${blocked}")
endif()
read(fading j)
string(JSON phase GET "${j}" nuclearBomb bombs 0 phase)
string(JSON bones GET "${j}" nuclearBomb boneObjects)
string(JSON slow GET "${j}" nuclearBomb slowFactor)
if(NOT phase STREQUAL "fading" OR NOT bones EQUAL 0 OR NOT slow EQUAL 1)
  message(FATAL_ERROR "at 4.5 s the cloud fades, the bones go, full speed: phase ${phase}, ${bones} bones, slow ${slow}")
endif()
read(after j)
string(JSON n LENGTH "${j}" nuclearBomb bombs)
string(JSON blocked GET "${j}" nuclearBomb nuclearExplosion)
string(JSON trunk GET "${j}" character parts 5 position 1)
if(NOT n EQUAL 0 OR blocked OR trunk GREATER 15)
  message(FATAL_ERROR "the bomb leaves and the doll is back on the stage: ${n} bombs, blocked ${blocked}, trunk y ${trunk}")
endif()
expect_screens(tomahawk_path tomahawk_target nuke_flash nuke_cloud nuke_sway)
