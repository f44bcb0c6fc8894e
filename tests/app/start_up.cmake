# The game starts on its own: the logo, the loading scene, the game scene; each stage
# as a player sees it; the player state carried from one run to the next; a save from
# a newer version loaded as far as it goes and kept whole; a killed run leaves a save
# that the next run reads.
include(${SRC}/support/common.cmake)

# ---- logo -> launch -> game on its own ---------------------------------------------
file(WRITE ${WORK}/stages.txt "1.5 screenshot ${WORK}/logo_letters.png
1.5 dump-state ${WORK}/logo.json
8.5 screenshot ${WORK}/logo_end.png
10.3 screenshot ${WORK}/launch.png
10.3 dump-state ${WORK}/launch.json
11.0 alert-answer 1
12.0 memory-warning
12.5 background
12.7 foreground
14.0 screenshot ${WORK}/game.png
14.0 dump-state ${WORK}/game.json
14.1 quit
")
run_grumbo(--headless --script ${WORK}/stages.txt)
expect_ok("the scripted start")
foreach(stage logo:HXOrvettiLogo launch:HXLaunchNode game:HXGameScene)
  string(REPLACE ":" ";" pair ${stage})
  list(GET pair 0 name)
  list(GET pair 1 want)
  file(READ ${WORK}/${name}.json dump)
  string(JSON scene GET ${dump} runningScene)
  if(NOT scene STREQUAL want)
    message(FATAL_ERROR "${name}: the running scene is ${scene}, want ${want}")
  endif()
endforeach()
expect_screens(logo_letters logo_end launch game)
file(READ ${WORK}/game.json dump)
string(JSON allowed GET ${dump} userDefaults notificationAvailible)
if(NOT allowed)
  message(FATAL_ERROR "answering OK to the permission alert must allow notifications")
endif()

# Without a script the run answers the permission alert itself and reaches the game.
file(REMOVE_RECURSE ${WORK}/data)
run_grumbo(--headless --frames 1500 --dump-state ${WORK}/alone.json)
expect_ok("the unattended start")
file(READ ${WORK}/alone.json dump)
string(JSON scene GET ${dump} runningScene)
string(JSON allowed GET ${dump} userDefaults notificationAvailible)
if(NOT scene STREQUAL "HXGameScene" OR allowed)
  message(FATAL_ERROR "after 1500 frames alone: scene ${scene}, notifications allowed ${allowed}")
endif()

# ---- the player state carries over -------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/away.txt "2.0 background\n2.2 foreground\n3.0 quit\n")
run_grumbo(--headless --skip-logo --script ${WORK}/away.txt --dump-state ${WORK}/first.json)
expect_ok("the first run")
file(READ ${WORK}/first.json first)
string(JSON first_launch GET ${first} userDefaults firstLaunchTime)
string(JSON launches GET ${first} userDefaults applicationLaunchesCount)
if(NOT launches EQUAL 2)
  message(FATAL_ERROR "a launch and a return from the background count 2, not ${launches}")
endif()
foreach(key version fonName slotsSpinsCount soundIsOn favorites gameRunHelp objectHelp)
  string(JSON type ERROR_VARIABLE missing TYPE ${first} userDefaults ${key})
  if(missing)
    message(FATAL_ERROR "the first launch did not register ${key}")
  endif()
endforeach()
run_grumbo(--headless --skip-logo --frames 300 --dump-state ${WORK}/second.json --screenshot ${WORK}/second.png)
expect_ok("the second run")
file(READ ${WORK}/second.json second)
string(JSON launches GET ${second} userDefaults applicationLaunchesCount)
string(JSON again GET ${second} userDefaults firstLaunchTime)
string(JSON ad GET ${second} userDefaults 1.0_update_ad_key)
if(NOT launches EQUAL 3 OR NOT again STREQUAL first_launch OR NOT ad EQUAL 2)
  message(FATAL_ERROR "the second run sees launches ${launches}, first launch ${again} (was ${first_launch}), "
                      "game scene openings ${ad}")
endif()
# The second opening of the game scene advertises the other edition, 2 s after it opened.
string(JSON popup ERROR_VARIABLE none GET ${second} playerState popUps 0)
if(NOT popup STREQUAL "BloodUpdateAd")
  message(FATAL_ERROR "the second opening should show the other edition's advertisement, shows '${popup}'")
endif()

# ---- a save of a newer version ------------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
  <key>version</key><string>7.2</string>
  <key>money</key><string>250</string>
  <key>coinsCount</key><integer>7</integer>
  <key>boughtItems</key><array><string>laserCat</string><integer>3</integer></array>
  <key>usedItems</key><string>not a list</string>
  <key>knocksOutCount</key><real>12.0</real>
  <key>notificationAvailible</key><false/>
  <key>hoverBoard</key><dict><key>colour</key><string>teal</string></dict>
</dict>
</plist>
")
run_grumbo(--headless --skip-logo --frames 120 --dump-state ${WORK}/newer.json)
expect_ok("the run on a newer save")
file(GLOB aside ${WORK}/data/UserDefaults.plist.corrupt*)
if(aside)
  message(FATAL_ERROR "a readable save of a newer version must not be set aside")
endif()
file(READ ${WORK}/newer.json dump)
string(JSON money GET ${dump} userDefaults money)
string(JSON coins GET ${dump} userDefaults coinsCount)
string(JSON previous GET ${dump} userDefaults previosKnockOutsCount)
if(NOT money EQUAL 250 OR NOT coins EQUAL 7 OR NOT previous EQUAL 12)
  message(FATAL_ERROR "the newer save read as money ${money}, gold ${coins}, knock-outs ${previous}")
endif()
file(READ ${WORK}/data/UserDefaults.plist saved)
foreach(kept "<key>hoverBoard</key>" "<string>teal</string>" "<string>laserCat</string>" "<integer>3</integer>")
  string(FIND "${saved}" "${kept}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the next write lost ${kept}:\n${saved}")
  endif()
endforeach()

# ---- killed at any moment -----------------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
foreach(after 0.4 0.9 1.7)
  file(WRITE ${WORK}/busy.txt "0.5 background\n0.6 foreground\n1.0 background\n1.1 foreground\n60 quit\n")
  execute_process(COMMAND timeout -s KILL ${after} ${GRUMBO} --data-dir ${WORK}/data --headless --skip-logo
                          --script ${WORK}/busy.txt
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  run_grumbo(--headless --skip-logo --frames 2)
  expect_ok("the run after a kill at ${after} s")
  file(GLOB aside ${WORK}/data/UserDefaults.plist.corrupt*)
  if(aside)
    message(FATAL_ERROR "a kill at ${after} s left a broken save")
  endif()
endforeach()
