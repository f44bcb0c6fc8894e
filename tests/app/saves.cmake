# The saved state at the end of a run: a save that fails makes the run fail; one that
# cannot be read is left alone; text that is not UTF-8 neither stops the dump nor the save.
include(${SRC}/support/common.cmake)

file(WRITE ${WORK}/file "not a folder")
math(EXPR timeout "120 * ${TIMEOUT_SCALE}")
execute_process(COMMAND ${GRUMBO} --data-dir ${WORK}/file/data --headless --frames 2
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT ${timeout})
if(rc EQUAL 0)
  message(FATAL_ERROR "a run whose final save failed must not exit 0\n${err}")
endif()

file(MAKE_DIRECTORY ${WORK}/data/UserDefaults.plist)
file(WRITE ${WORK}/data/UserDefaults.plist/inside "the player's")
run_grumbo(--headless --frames 2)
if(NOT GRUMBO_ERR MATCHES "cannot be read" OR NOT EXISTS ${WORK}/data/UserDefaults.plist/inside)
  message(FATAL_ERROR "an unreadable save must be left alone and said so: rc ${GRUMBO_RC}\n${GRUMBO_ERR}")
endif()
file(GLOB aside ${WORK}/data/UserDefaults.plist.*)
if(aside OR GRUMBO_RC EQUAL 0)
  message(FATAL_ERROR "an unreadable save is neither moved nor replaced, and the run says it did not save: ${aside}")
endif()
file(REMOVE_RECURSE ${WORK}/data)

file(MAKE_DIRECTORY ${WORK}/data)
string(ASCII 255 ff)
file(WRITE ${WORK}/data/UserDefaults.plist
     "<plist><dict><key>name${ff}</key><string>a${ff}b</string><key>bucks</key><integer>5</integer></dict></plist>")
run_grumbo(--headless --frames 2 --dump-state ${WORK}/d.json)
expect_ok("a save with text that is not UTF-8")
file(READ ${WORK}/d.json dump)
string(JSON bucks ERROR_VARIABLE json_error GET "${dump}" userDefaults bucks)
if(json_error OR NOT bucks EQUAL 5)
  message(FATAL_ERROR "the dump must be whole JSON: ${json_error}\n${dump}")
endif()
file(READ ${WORK}/data/UserDefaults.plist saved)
if(NOT saved MATCHES "DOCTYPE plist")
  message(FATAL_ERROR "the end-of-run save did not happen:\n${saved}")
endif()
