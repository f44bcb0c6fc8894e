# The blood the doll bleeds, on the game's own catalogue: the player's green chosen, the scythe's
# cuts leave green cut wounds; with the blood power-up chosen from the fan by touches (the
# developer option --fill-progression-slots, every help alert already seen), the same cuts bleed
# the power-up's red while the green is kept for its end. Screenshots: the green cuts, the red.
include(${SRC}/support/powerup_fan.cmake)
include(${SRC}/support/scythe.cmake)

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
save_power_up_help_seen()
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
save_power_up_help_seen()
scythe_sweeps(cuts 7000 3)  # the power-up runs from about 6 s
power_up_choice(blood 2 242)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle\n2.0 character blood Green\n${blood}${cuts}10.6 screenshot ${WORK}/red.png\n10.6 dump-state ${WORK}/red.json\n10.7 quit\n")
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
