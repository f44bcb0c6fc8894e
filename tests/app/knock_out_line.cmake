# The knock-out's cry: a hit that empties the doll's health makes it cry out as it goes
# down, over the line it was saying, and nothing of it is left for the waking 15 s later.
include(${SRC}/support/common.cmake)

# The first launch's greeting ends before 4.0 s: the doll is free to say the pain line.
run_headless_script("knock-out run" "2.0 raise-flag Idle
4.0 character say Pain
4.2 character damage 3000 Objects
4.3 dump-state ${WORK}/down.json
4.3 screenshot ${WORK}/down.png
19.6 dump-state ${WORK}/awake.json
19.7 quit
")
file(READ ${RESOURCES}/GrumboSpeech.plist speech)
read(down j)
string(JSON out GET "${j}" character knockedOut)
string(JSON line GET "${j}" characterLife linePlaying)
string(REGEX MATCH "<key>Dying</key>[ \t\r\n]*<array>([^<]|<string>[^<]*</string>)*</array>" dying "${speech}")
if(NOT out OR line STREQUAL "" OR NOT dying MATCHES "<string>${line}</string>")
  message(FATAL_ERROR "knocked out (${out}), the doll should be saying a line of \"Dying\": \"${line}\"")
endif()
read(awake j)
string(JSON out GET "${j}" character knockedOut)
string(JSON line GET "${j}" characterLife linePlaying)
string(JSON queued LENGTH "${j}" characterLife linesQueued)
if(out OR (NOT line STREQUAL "" AND dying MATCHES "<string>${line}</string>") OR NOT queued EQUAL 0)
  message(FATAL_ERROR "awake again (knocked out ${out}), no cry is left: line \"${line}\", ${queued} queued")
endif()
expect_screens(down)
