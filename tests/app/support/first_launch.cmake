# Scripted runs on the real catalogue, each a first launch on a fresh data folder (a second
# launch on one folder opens the "other edition" pop-up over the field): run_script(<name>
# <lines> [<option>...]) writes <name>.txt (the doll, on the stage from about 1.1 s, kept idle
# from 2.0 s) and runs it headless, with the options given (such as --seed N);
# run_free_script(...) does the same with a doll left to its own moves.
include(${SRC}/support/common.cmake)

macro(run_free_script name body)
  file(REMOVE_RECURSE ${WORK}/data)
  file(WRITE ${WORK}/${name}.txt "${body}")
  run_grumbo(--headless --skip-logo ${ARGN} --script ${WORK}/${name}.txt)
  expect_ok("${name} run")
endmacro()

macro(run_script name body)
  run_free_script(${name} "2.0 raise-flag Idle\n${body}" ${ARGN})
endmacro()
