# Scripted runs on the real catalogue, each a first launch on a fresh data folder (a second
# launch on one folder opens the "other edition" pop-up over the field): run_script(<name>
# <lines> [<option>...]) writes <name>.txt (the doll kept idle from 0.5 s) and runs it headless,
# with the options given (such as --seed N).
include(${SRC}/support/common.cmake)

macro(run_script name body)
  file(REMOVE_RECURSE ${WORK}/data)
  file(WRITE ${WORK}/${name}.txt "0.5 raise-flag Idle\n${body}")
  run_grumbo(--headless --skip-logo ${ARGN} --script ${WORK}/${name}.txt)
  expect_ok("${name} run")
endmacro()
