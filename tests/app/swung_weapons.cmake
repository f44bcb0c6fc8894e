# The swung weapons and the boomerang from end to end on the real catalogue: a finger makes
# a mace and swings it round and round into the doll (whooshes, strikes, trails); the same
# with the nunchaku; a swiped boomerang flies off, is pulled back, shows its flight time
# and is gone after 10 s. Screenshots: the mace's trails, the nunchaku, a boomerang.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)

# Lines of a finger going round a circle (centre, radius in surface points) from a time
# in hundredths of a second, 24 moves a turn, one every 0.02 s.
set(cos24 1000 966 866 707 500 259 0 -259 -500 -707 -866 -966 -1000 -966 -866 -707 -500 -259 0 259 500 707 866 966)
function(circle out touch cx cy r start turns)
  set(lines "")
  math(EXPR n "${turns} * 24")
  foreach(i RANGE ${n})
    math(EXPR c "${i} % 24")
    math(EXPR s "(${i} + 18) % 24")
    list(GET cos24 ${c} cv)
    list(GET cos24 ${s} sv)
    math(EXPR x "${cx} + ${r} * ${cv} / 1000")
    math(EXPR y "${cy} + ${r} * ${sv} / 1000")
    math(EXPR t "${start} + 2 * ${i}")
    math(EXPR sec "${t} / 100")
    math(EXPR cs "${t} % 100")
    if(cs LESS 10)
      set(cs "0${cs}")
    endif()
    string(APPEND lines "${sec}.${cs} touch-move ${touch} ${x} ${y}\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# ---- the mace swung round into the doll ---------------------------------------------------
circle(mace_moves 1 360 420 70 320 4)
run_script(mace "3.0 select-item Mace
3.1 touch-down 1 430 420
${mace_moves}4.64 screenshot ${WORK}/mace_trails.png
5.2 dump-state ${WORK}/mace.json
5.3 touch-up 1 430 420
5.4 quit
")
read(mace jm)
string(JSON n LENGTH "${jm}" swungWeapons)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "one mace should be on the field: ${n}")
endif()
string(JSON class GET "${jm}" swungWeapons 0 class)
string(JSON held GET "${jm}" swungWeapons 0 held)
string(JSON whooshes GET "${jm}" swungWeapons 0 whooshes)
string(JSON strikes GET "${jm}" swungWeapons 0 strikes)
string(JSON tails LENGTH "${jm}" swungWeapons 0 tails)
string(JSON health GET "${jm}" character health)
if(NOT class STREQUAL "HXMace" OR NOT held OR whooshes LESS 2 OR strikes LESS 1 OR NOT tails EQUAL 3)
  message(FATAL_ERROR "the mace swung round: held, whooshing and striking the doll with three trails; got ${class}, held ${held}, ${whooshes} whooshes, ${strikes} strikes, ${tails} trails")
endif()
if(NOT health LESS 2100)
  message(FATAL_ERROR "the mace's strikes should hurt the doll: health ${health}")
endif()

# ---- the nunchaku swung round into the doll ---------------------------------------------
circle(nunchaku_moves 2 360 420 70 320 4)
run_script(nunchaku "3.0 select-item Nunchaku
3.1 touch-down 2 430 420
${nunchaku_moves}4.4 screenshot ${WORK}/nunchaku.png
5.2 dump-state ${WORK}/nunchaku.json
5.4 quit
")
read(nunchaku jn)
string(JSON class GET "${jn}" swungWeapons 0 class)
string(JSON whooshes GET "${jn}" swungWeapons 0 whooshes)
string(JSON strikes GET "${jn}" swungWeapons 0 strikes)
string(JSON links LENGTH "${jn}" swungWeapons 0 bodies)
string(JSON shown GET "${jn}" swungWeapons 0 tails 4 visible)
if(NOT class STREQUAL "HXNunchaki" OR whooshes LESS 1 OR strikes LESS 1 OR NOT links EQUAL 5 OR NOT shown)
  message(FATAL_ERROR "the nunchaku swung round: whooshing and striking, the swung stick's trails shown; got ${class}, ${whooshes} whooshes, ${strikes} strikes, ${links} bodies, trail shown ${shown}")
endif()

# ---- a boomerang swiped away comes back, then goes after 10 s ----------------------------
run_script(boomerang "3.0 select-item Boomerang
3.2 touch-down 3 300 500
3.22 touch-move 3 260 510
3.24 touch-move 3 220 520
3.26 touch-up 3 220 520
3.27 screenshot ${WORK}/boomerang.png
5.2 dump-state ${WORK}/boomerang_2s.json
14.0 dump-state ${WORK}/boomerang_gone.json
14.1 quit
")
read(boomerang_2s j2)
read(boomerang_gone j3)
string(JSON n LENGTH "${j2}" boomerangs)
string(JSON t GET "${j2}" boomerangs 0 flyTime)
if(NOT n EQUAL 1 OR NOT t MATCHES "^(1\\.9|2\\.0)")
  message(FATAL_ERROR "one boomerang 2 s into its flight: ${n}, flight time ${t}")
endif()
string(JSON x GET "${j2}" boomerangs 0 position 0)
string(JSON y GET "${j2}" boomerangs 0 position 1)
if(x LESS -20 OR x GREATER 60 OR y LESS -20 OR y GREATER 45)
  message(FATAL_ERROR "the boomerang should be pulled back toward the screen: at ${x}, ${y}")
endif()
string(JSON n LENGTH "${j3}" boomerangs)
if(NOT n EQUAL 0)
  message(FATAL_ERROR "the boomerang should be gone after 10 s off screen: ${n} left")
endif()

expect_screens(mace_trails nunchaku boomerang)
