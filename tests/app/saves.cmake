# The saved state at the end of a run: a save that fails makes the run fail; one that
# cannot be read is left alone; text that is not UTF-8 neither stops the dump nor the save; a save
# cut off gives way to its whole backup.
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

# A save cut off inside the bucks (500 read as 50) beside a whole last good save: the game starts
# from the backup copy, says so in one line, keeps the damaged file aside, and no save point of the
# run writes the damaged balance over the backup.
file(REMOVE_RECURSE ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)
set(whole "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>1.0_update_ad_key</key><integer>5</integer>
<key>money</key><integer>500</integer><key>version</key><string>1.0</string></dict></plist>
")
string(FIND "${whole}" "<integer>500" at)
math(EXPR at "${at} + 11")
string(SUBSTRING "${whole}" 0 ${at} cut)
file(WRITE ${WORK}/data/UserDefaults.plist.bak "${whole}")
file(WRITE ${WORK}/data/UserDefaults.plist "${cut}")
file(WRITE ${WORK}/cut.txt "2.0 background\n2.5 foreground\n3.0 dump-state ${WORK}/cut.json\n3.1 quit\n")
run_grumbo(--headless --skip-logo --script ${WORK}/cut.txt)
expect_ok("a run on a save cut off beside a whole backup")
read(cut j)
expect_json(j 500 economy menuLabels bucks)
string(REPLACE ";" "," err "${GRUMBO_ERR}")
string(REGEX MATCHALL "[^\n]*UserDefaults\\.plist[^\n]*" lines "${err}")
list(LENGTH lines n)
expect("one line tells that the run starts from the backup copy: ${lines}"
       n EQUAL 1 AND lines MATCHES "damaged.*starts.from.the.backup.copy")
file(READ ${WORK}/data/UserDefaults.plist.corrupt-1 aside)
expect("the damaged save is kept as it was" aside STREQUAL cut)
foreach(f UserDefaults.plist UserDefaults.plist.bak)
  file(READ ${WORK}/data/${f} saved)
  expect("${f} holds the 500 bucks after the run's save points" saved MATCHES "<integer>500</integer>")
endforeach()
