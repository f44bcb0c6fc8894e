# A script line that cannot act stops the run with its line number and exit code 2: a test whose
# script misspells an item, a key or a number fails instead of passing on a run that did less.
include(${SRC}/support/common.cmake)

# expect_stop(<line> <the script's lines before it> <options>...): <line> is the script's last line
# but one (a quit follows it); the run, a first launch, must stop at it with exit 2, naming its line
# number.
function(expect_stop line before)
  file(REMOVE_RECURSE ${WORK}/data)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks n)
  math(EXPR at "${n} + 1")
  file(WRITE ${WORK}/line.txt "${before}${line}\n9.0 quit\n")
  run_grumbo(--headless --skip-logo ${ARGN} --script ${WORK}/line.txt)
  if(NOT GRUMBO_RC EQUAL 2 OR NOT GRUMBO_ERR MATCHES "line ${at}[: ]")
    message(FATAL_ERROR "'${line}' must stop the run at line ${at} with exit 2: rc ${GRUMBO_RC}\n${GRUMBO_ERR}")
  endif()
endfunction()

# What the words alone decide: each is refused before the run starts.
foreach(line "2.0 character damage nan Fire" "2.0 character damage 1e308 Fire" "2.0 character mood 99"
             "2.0 character cold 1e308" "2.0 character thaw -5" "2.0 character action walk 1e308"
             "2.0 character action fly" "2.0 look overlay Burn 1e308" "2.0 look overlay Nothing"
             "2.0 key nosuchkey" "2.0 network satellite" "2.0 open nowhere" "0x10 shake")
  expect_stop("${line}" "0.0 shake\n")
endforeach()

# What the game decides at the line's time, with the doll on the stage from about 1.1 s (on a first
# launch the notification question is answered at 0.5 s).
set(up "0.5 alert-answer 0\n")
foreach(line "2.0 select-item NoSuchItem" "2.0 alert-answer 0" "2.0 open powerup-shop" "2.0 character break NoPart"
             "2.0 character cold -0.6 NoPart" "2.0 look set NoSuchLook" "2.0 text hello" "2.0 key backspace")
  expect_stop("${line}" "${up}")
endforeach()
# The question asked, the answer names a button it has not.
expect_stop("0.5 alert-answer 5" "0.2 shake\n")
# A choice before the stage is there.
expect_stop("0.1 select-item Buzzsaw" "")

# The same lines act where the game holds what they name.
file(REMOVE_RECURSE ${WORK}/data)
file(WRITE ${WORK}/act.txt "${up}2.0 select-item Buzzsaw\n2.0 character cold -0.6 GrumboLArm\n2.0 look set Barbeque 0
2.0 key left\n2.0 network wifi\n2.5 dump-state ${WORK}/act.json\n2.6 quit\n")
run_grumbo(--headless --skip-logo --script ${WORK}/act.txt)
expect_ok("lines that can act")
read(act js)
expect_json(js "Buzzsaw" playField selectedItem)
expect_json(js "Barbeque" looks currentKey)
