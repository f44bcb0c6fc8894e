# The missions with the developer option --fill-progression-slots, headless. The save holds
# three missions of the game's list: "Knokout" (3 knock-outs, one counted), "StarsAndStripes"
# (choose the M202) and "KnockOutMany" (5 knock-outs), all three recently given. Choosing the M202 completes the item
# mission and two knock-outs the knock-out one: each is replaced in its own slot while the
# third slot keeps its mission and counts on. A second run on the same data folder brings
# back the three missions with their progress. Without the option the slots stay empty.
include(${SRC}/support/common.cmake)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist [=[<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>kHXMissionManagerMissionsUserDefaultsKey</key>
	<array>
		<dict>
			<key>MissionKey</key><string>Knokout</string>
			<key>MissionClass</key><string>HXMissionValue</string>
			<key>MessageName</key><string>KnockOut</string>
			<key>TargetCount</key><integer>3</integer>
			<key>CurrentCount</key><real>1</real>
			<key>ExperienceType</key><string>100</string>
			<key>UserDescription</key><string>Knock out Grumbo %.0f times</string>
		</dict>
		<dict>
			<key>MissionKey</key><string>StarsAndStripes</string>
			<key>MessageName</key><string>M202_Select</string>
			<key>ExperienceType</key><string>100</string>
			<key>UserDescription</key><string>Choose the #M202</string>
		</dict>
		<dict>
			<key>MissionKey</key><string>KnockOutMany</string>
			<key>MissionClass</key><string>HXMissionValue</string>
			<key>MessageName</key><string>KnockOut</string>
			<key>TargetCount</key><integer>5</integer>
			<key>ExperienceType</key><string>100</string>
			<key>UserDescription</key><string>Knock out Grumbo %.0f times</string>
		</dict>
	</array>
	<key>mission_history</key>
	<array><string>Knokout</string><string>StarsAndStripes</string><string>KnockOutMany</string></array>
</dict>
</plist>
]=])

file(WRITE ${WORK}/run.txt "2.0 select-item M202
3.0 dump-state ${WORK}/chosen.json
4.5 character damage 3000 Objects
21.5 character damage 3000 Objects
23.0 dump-state ${WORK}/done.json
23.1 quit
")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("the first run with the progression slots filled")

# The key and the progress of the mission in a slot of a dump.
function(mission json slot)
  string(JSON k GET "${json}" progression slots missionsManager missions ${slot} key)
  string(JSON p ERROR_VARIABLE none GET "${json}" progression slots missionsManager missions ${slot} progress)
  set(key "${k}" PARENT_SCOPE)
  set(progress "${p}" PARENT_SCOPE)
endfunction()

read(chosen j)
mission("${j}" 0)
if(NOT key STREQUAL "Knokout" OR NOT progress EQUAL 1)
  fail("the knock-out mission waits with one of three: ${key} ${progress}")
endif()
mission("${j}" 1)
set(itemReplacement ${key})
if(key STREQUAL "StarsAndStripes" OR key STREQUAL "")
  fail("choosing the M202 completes the item mission, replaced in the second slot: ${key}")
endif()
mission("${j}" 2)
if(NOT key STREQUAL "KnockOutMany")
  fail("the third slot keeps its mission: ${key}")
endif()

read(done j)
mission("${j}" 0)
set(knockOutReplacement ${key})
if(key STREQUAL "Knokout" OR key STREQUAL "")
  fail("the second knock-out completes the knock-out mission, replaced in the first slot: ${key}")
endif()
mission("${j}" 1)
if(NOT key STREQUAL itemReplacement)
  fail("the item mission's replacement stays in its slot: ${key} (was ${itemReplacement})")
endif()
mission("${j}" 2)
if(NOT key STREQUAL "KnockOutMany" OR NOT progress EQUAL 2)
  fail("the third mission counts both knock-outs: ${key} ${progress}")
endif()
string(JSON completed GET ${j} userDefaults MissionsCompleteCount)
if(NOT completed EQUAL 2)
  fail("two missions completed: ${completed}")
endif()

# The next run on the same data: the same three missions, with their progress.
file(WRITE ${WORK}/run.txt "1.0 dump-state ${WORK}/again.json
1.1 quit
")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("the second run with the progression slots filled")
read(again j)
foreach(pair "0;${knockOutReplacement}" "1;${itemReplacement}" "2;KnockOutMany")
  list(GET pair 0 slot)
  list(GET pair 1 want)
  mission("${j}" ${slot})
  if(NOT key STREQUAL want)
    fail("slot ${slot} comes back with ${want}: ${key}")
  endif()
endforeach()
if(NOT progress EQUAL 2)
  fail("the third mission comes back with its two knock-outs: ${progress}")
endif()

# Without the option the game leaves the slots empty.
run_grumbo(--headless --skip-logo --script ${WORK}/run.txt)
expect_ok("a run without the option")
read(again j)
string(JSON slot TYPE ${j} progression slots missionsManager)
if(NOT slot STREQUAL "NULL")
  fail("without the option the mission slot stays empty: ${slot}")
endif()
