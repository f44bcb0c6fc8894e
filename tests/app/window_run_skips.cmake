# A window run that cannot have a virtual display is reported to CTest as skipped (exit 77),
# never as passed, and with GRUMBO_REQUIRE_WINDOW=1 (CI) as failed: support/window_run.sh on a
# PATH without Xvfb or xdotool.
include(${SRC}/support/common.cmake)
file(MAKE_DIRECTORY ${WORK}/bin)
foreach(require 0 1)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${WORK}/bin GRUMBO_REQUIRE_WINDOW=${require}
                          /bin/sh ${SRC}/support/window_run.sh /bin/true
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(require)
    expect("with GRUMBO_REQUIRE_WINDOW=1 a run without a display exits ${rc}, want 1: ${out}" rc EQUAL 1)
  else()
    expect("a run without a display exits ${rc}, want 77 (skipped): ${out}" rc EQUAL 77)
  endif()
  expect("the skipped run does not say what it lacks: ${out}" out MATCHES "Xvfb")
endforeach()
