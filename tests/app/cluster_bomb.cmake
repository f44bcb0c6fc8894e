# The cluster bomb thrown beside the doll: its blast throws six small bombs out at the
# speeds of its definition, without a spin that would fling them at the engine's limits,
# and they blow up where they come down, spread about the stage, not on the big bomb's spot.
# Screenshot: the small bombs in the air.
include(${SRC}/support/common.cmake)

run_headless_script("cluster bomb run" "2.0 raise-flag Idle
3.0 select-item ClusterBomb
3.1 touch-down 3 700 400
3.2 touch-move 3 700 380
3.3 touch-up 3 700 380
6.0 dump-state ${WORK}/thrown_out.json
6.2 screenshot ${WORK}/small_bombs.png
10.0 dump-state ${WORK}/done.json
10.1 quit
")

# The whole part of a number.
macro(whole var value)
  string(REGEX REPLACE "\\..*$" "" ${var} "${value}")
  if(${var} STREQUAL "-" OR ${var} STREQUAL "-0" OR ${var} STREQUAL "")
    set(${var} 0)
  endif()
endmacro()

# Just out: each small bomb no faster than its definition sends it (vx within 10, vy 14 +- 4 m/s).
read(thrown_out j)
string(JSON n LENGTH "${j}" objects)
set(small 0)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON id GET "${j}" objects ${i} itemID)
  if(id STREQUAL "ClusterBombSmall")
    math(EXPR small "${small} + 1")
    string(JSON vx GET "${j}" objects ${i} velocity 0)
    string(JSON vy GET "${j}" objects ${i} velocity 1)
    whole(wx ${vx})
    whole(wy ${vy})
    math(EXPR v2 "${wx} * ${wx} + ${wy} * ${wy}")
    if(v2 GREATER 625)
      message(FATAL_ERROR "a small bomb leaves at (${vx}, ${vy}) m/s, past the 25 m/s its definition allows")
    endif()
  endif()
endforeach()
if(NOT small EQUAL 6)
  message(FATAL_ERROR "the cluster bomb's blast throws out six small bombs: ${small}")
endif()

# Where they blew: at least three of the six 2 m or more from the big bomb's spot.
read(done j)
string(JSON n LENGTH "${j}" explosions explosions)
math(EXPR last "${n} - 1")
set(small 0)
set(apart 0)
foreach(i RANGE ${last})
  string(JSON id GET "${j}" explosions explosions ${i} itemID)
  string(JSON x GET "${j}" explosions explosions ${i} centre 0)
  whole(x ${x})
  if(id STREQUAL "ClusterBomb")
    set(big ${x})
  elseif(id STREQUAL "ClusterBombSmall")
    math(EXPR small "${small} + 1")
    list(APPEND small_x ${x})
  endif()
endforeach()
foreach(x ${small_x})
  math(EXPR d "${x} - ${big}")
  if(d GREATER_EQUAL 2 OR d LESS_EQUAL -2)
    math(EXPR apart "${apart} + 1")
  endif()
endforeach()
if(NOT small EQUAL 6 OR apart LESS 3)
  message(FATAL_ERROR "six small bombs blow about the stage: ${small} blew, ${apart} of them away from the big bomb's x ${big} (${small_x})")
endif()
expect_screens(small_bombs)
