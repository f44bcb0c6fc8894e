# Bad command lines and scripts stop the run with a reason; a corrupt save is set aside.
include(${SRC}/support/common.cmake)

file(WRITE ${WORK}/bad.txt "0.0 touch-down 1 10 10\n0.1 touch-move one 2 3\n")
run_grumbo(--headless --script ${WORK}/bad.txt)
if(GRUMBO_RC EQUAL 0 OR NOT GRUMBO_ERR MATCHES "line 2")
  message(FATAL_ERROR "a malformed line 2 must stop the run naming line 2: rc ${GRUMBO_RC}\n${GRUMBO_ERR}")
endif()

file(WRITE ${WORK}/bad2.txt "0.0 dance\n")
run_grumbo(--headless --script ${WORK}/bad2.txt)
if(GRUMBO_RC EQUAL 0 OR NOT GRUMBO_ERR MATCHES "line 1")
  message(FATAL_ERROR "an unknown verb must stop the run: rc ${GRUMBO_RC}\n${GRUMBO_ERR}")
endif()

run_grumbo(--headless --device watch)
if(GRUMBO_RC EQUAL 0)
  message(FATAL_ERROR "an unknown device must be refused")
endif()

file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<plist><dict><key>fonName</key>")
run_grumbo(--headless --frames 2 --dump-state ${WORK}/d.json)
expect_ok("run with a corrupt save")
file(GLOB aside ${WORK}/data/UserDefaults.plist.corrupt*)
if(NOT aside)
  message(FATAL_ERROR "the corrupt save was not kept aside")
endif()

file(WRITE ${WORK}/bad3.txt "0.0 quit\n0.0 date 2026-02-30 10:00\n")
run_grumbo(--headless --script ${WORK}/bad3.txt)
if(GRUMBO_RC EQUAL 0 OR NOT GRUMBO_ERR MATCHES "line 2")
  message(FATAL_ERROR "a date that is not in the calendar must stop the run: rc ${GRUMBO_RC}\n${GRUMBO_ERR}")
endif()
