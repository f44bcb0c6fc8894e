# run_seeded(<what> <lines> [options]...): the script <lines> run headless with a fixed seed from a
# fresh data folder, so that two runs of the same lines play the same frames; fails unless it
# succeeds.
include(${SRC}/support/common.cmake)

function(run_seeded what lines)
  file(REMOVE_RECURSE ${WORK}/data)
  file(WRITE ${WORK}/run.txt "${lines}")
  run_grumbo(--headless --skip-logo --seed 51 --script ${WORK}/run.txt ${ARGN})
  expect_ok("${what}")
endfunction()
