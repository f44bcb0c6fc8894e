# The blood the doll bleeds, on the game's own catalogue: the player's green chosen, the scythe's
# cuts leave green cut wounds; with the blood power-up chosen from the fan by touches (the
# developer option --fill-progression-slots, every help alert already seen), the same cuts bleed
# the power-up's red while the green is kept for its end. Screenshots: the green cuts, the red.
include(${SRC}/support/common.cmake)

# The saved state of a player who has seen every power-up's help alert.
function(save)
  file(REMOVE_RECURSE ${WORK}/data)
  file(MAKE_DIRECTORY ${WORK}/data)
  set(seen "")
  foreach(name PowerUpFire PowerUpMoney PowerUpXP PowerUpBee PowerUpVexmora PowerUpImmortality)
    string(APPEND seen "<key>${name}</key><integer>1</integer>")
  endforeach()
  file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict>${seen}</dict></plist>
")
endfunction()

# The scythe chosen at t0 (ms), held 0.2 s later and swept <n> times fast through the doll, into <out>.
function(scythe_sweeps out t0 n)
  math(EXPR t "${t0} + 600")
  set(lines "")
  math(EXPR last "${n} - 1")
  foreach(sweep RANGE ${last})
    math(EXPR odd "${sweep} % 2")
    foreach(k RANGE 9)
      if(odd)
        math(EXPR x "900 - 65 * ${k}")
        set(y 240)
      else()
        math(EXPR x "250 + 65 * ${k}")
        set(y 200)
      endif()
      math(EXPR tt "${t} + 17 * ${k}")
      string(REGEX REPLACE "(...)$" ".\\1" ts "${tt}")
      string(APPEND lines "${ts} touch-move 1 ${x} ${y}\n")
    endforeach()
    math(EXPR t "${t} + 770")
  endforeach()
  math(EXPR down "${t0} + 200")
  string(REGEX REPLACE "(...)$" ".\\1" start "${t0}")
  string(REGEX REPLACE "(...)$" ".\\1" down "${down}")
  set(${out} "${start} select-item Scythe\n${down} touch-down 1 250 200\n${lines}" PARENT_SCOPE)
endfunction()

# The cut wounds of a dump: sets <prefix>_n and <prefix>_color (r;g;b of the last).
function(cut_wounds json prefix)
  set(n 0)
  set(color "")
  foreach(part GrumboBody GrumboHead GrumboLArm GrumboRArm GrumboLLeg GrumboRLeg)
    string(JSON marks LENGTH "${json}" marks parts ${part})
    if(marks EQUAL 0)
      continue()
    endif()
    math(EXPR last "${marks} - 1")
    foreach(i RANGE ${last})
      string(JSON kind GET "${json}" marks parts ${part} ${i} kind)
      if(kind STREQUAL "cutWound")
        math(EXPR n "${n} + 1")
        string(JSON r GET "${json}" marks parts ${part} ${i} color 0)
        string(JSON g GET "${json}" marks parts ${part} ${i} color 1)
        string(JSON b GET "${json}" marks parts ${part} ${i} color 2)
        set(color "${r};${g};${b}")
      endif()
    endforeach()
  endforeach()
  set(${prefix}_n ${n} PARENT_SCOPE)
  set(${prefix}_color "${color}" PARENT_SCOPE)
endfunction()

# ---- the player's green ------------------------------------------------------------------------
save()
scythe_sweeps(cuts 3000 3)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle\n2.0 character blood Green\n${cuts}5.6 screenshot ${WORK}/green.png\n5.6 dump-state ${WORK}/green.json\n5.7 quit\n")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("the green run")
read(green j)
cut_wounds("${j}" w)
list(GET w_color 0 r)
list(GET w_color 1 g)
expect("the scythe's cuts bleed the player's green: ${w_n} cut wounds, colour ${w_color}" w_n GREATER 0 AND g GREATER r)

# ---- the blood power-up over it ------------------------------------------------------------------
save()
scythe_sweeps(cuts 7000 3)  # the power-up runs from about 6 s
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle\n2.0 character blood Green
2.0 touch-down 2 64 64\n2.05 touch-up 2 64 64\n3.2 touch-down 2 242 64\n3.25 touch-up 2 242 64
${cuts}10.6 screenshot ${WORK}/red.png\n10.6 dump-state ${WORK}/red.json\n10.7 quit\n")
run_grumbo(--headless --skip-logo --seed 3 --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("the blood power-up run")
read(red j)
string(JSON type GET "${j}" progression slots powerUpManager type)
string(JSON kept GET "${j}" progression slots powerUpManager powerUp keptBloodType)
cut_wounds("${j}" w)
list(GET w_color 0 r)
list(GET w_color 1 g)
expect("the blood power-up (type ${type}) bleeds red over the kept ${kept}: ${w_n} cut wounds, colour ${w_color}"
       type EQUAL 5 AND kept STREQUAL "Green" AND w_n GREATER 0 AND r GREATER g)
expect_screens(green red)
