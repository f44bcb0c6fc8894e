# Experience with the developer option --fill-progression-slots, headless on the 4-inch
# screen (content scale 2). The save holds level 1 with 200 of its 250 XP, two stars, 5000
# bucks, 400 gold, five stars spent on upgrades and three missions (a 300 XP one that a
# chill completes). A blow earns the rest of level 1: the bar plays its level-up in five
# phases and hands the star over; a tap on the bar opens the level screen, where a mission
# is skipped for 1000 bucks, the upgrades are reset for 300 gold (five stars fly back) and
# the chill completes the 300 XP mission with eight sparks. With 250 gold the reset takes
# nothing.
include(${SRC}/support/common.cmake)

function(save gold)
  set(grades "<key>Pistol</key><integer>4</integer><key>Mine</key><integer>3</integer>")
  if(ARGC GREATER 1)
    set(grades "${ARGV1}")
  endif()
  file(MAKE_DIRECTORY ${WORK}/data)
  file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
	<key>money</key><integer>5000</integer>
	<key>coinsCount</key><integer>${gold}</integer>
	<key>ItemGrades</key><dict>${grades}</dict>
	<key>kHXExperienceManagerLevelUserDefaultsKey</key><real>1</real>
	<key>kHXExperienceManagerXPUserDefaultsKey</key><real>200</real>
	<key>kHXExperienceManagerSkillPointsUserDefaultsKey</key><real>2</real>
	<key>beginner_missions</key><array/>
	<key>kHXMissionManagerMissionsUserDefaultsKey</key>
	<array>
		<dict><key>MissionKey</key><string>ChillGrumbo</string><key>MissionClass</key><string>HXMission</string>
			<key>MessageName</key><string>Grumbo_cold</string><key>ExperienceType</key><string>300</string>
			<key>UserDescription</key><string>Give Grumbo a chill</string></dict>
		<dict><key>MissionKey</key><string>PostPhoto</string><key>MissionClass</key><string>HXMission</string>
			<key>MessageName</key><string>PostPhoto</string><key>ExperienceType</key><string>100</string>
			<key>UserDescription</key><string>Post a photo of Grumbo</string></dict>
		<dict><key>MissionKey</key><string>Miracle</string><key>MissionClass</key><string>HXMission</string>
			<key>MessageName</key><string>NeverPosted</string><key>ExperienceType</key><string>200</string>
			<key>UserDescription</key><string>Wait for a miracle</string></dict>
	</array>
</dict>
</plist>
")
endfunction()

# A value of the progression section of a dump.
function(get out json)
  string(JSON v ERROR_VARIABLE none GET "${json}" progression ${ARGN})
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# ---- the level-up, the level screen closed ----
save(400)
set(s "2.0 character damage 12000 Blunt\n")
foreach(shot fill:2.7 charge:3.7 pop:4.45 star:5.5 count:7.4 held:8.8 done:9.4 open:13.6)
  string(REPLACE ":" ";" pair ${shot})
  list(GET pair 0 name)
  list(GET pair 1 t)
  string(APPEND s "${t} screenshot ${WORK}/${name}.png\n${t} dump-state ${WORK}/${name}.json\n")
endforeach()
string(APPEND s "12.6 touch-down 1 720 36\n12.65 touch-up 1 720 36\n13.7 quit\n")
file(WRITE ${WORK}/run.txt "${s}")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("the level-up run")

foreach(check "fill;1;1" "charge;2;1" "pop;3;2" "star;4;2" "count;5;2" "held;5;2" "done;0;2")
  list(GET check 0 name)
  list(GET check 1 phase)
  list(GET check 2 shown)
  read(${name} j)
  get(p "${j}" experienceBar levelUpPhase)
  get(level "${j}" experienceBar levelText)
  expect("${name}: the level-up is in phase ${phase}: ${p}" p EQUAL phase)
  expect("${name}: the badge shows level ${shown}: ${level}" level STREQUAL shown)
endforeach()
read(fill j)
get(level "${j}" slots experienceManager level)
get(points "${j}" slots experienceManager skillPoints)
expect("the blow completes level 1 at once: level ${level}, ${points} stars" level EQUAL 2 AND points EQUAL 3)
get(star "${j}" experienceBar starText)
expect("the counter waits for the star: ${star}" star STREQUAL "2")
read(star j)
get(shown "${j}" experienceBar starCounterShown)
expect("the star counter slides in for the star" shown)
read(count j)
get(star "${j}" experienceBar starText)
expect("the counter shows the new stars: ${star}" star STREQUAL "3")
read(held j)
string(JSON queued GET "${j}" progressQueue queued)
expect("the level-up holds the queue a second after the count: ${queued}" queued MATCHES "HXNewLevelAnimation")
read(done j)
string(JSON queued GET "${j}" progressQueue queued)
get(shown "${j}" experienceBar starCounterShown)
expect("then the counter slides away and the queue goes on: ${queued}" NOT queued MATCHES "HXNewLevelAnimation" AND NOT shown)
read(open j)
get(active "${j}" levelScreen active)
get(docked "${j}" levelScreen barDocked)
get(text "${j}" levelScreen experienceText)
expect("a tap on the bar opens the level screen with the bar docked: ${active} ${docked}" active AND docked)
expect("the level screen shows the XP of level 2: ${text}" text STREQUAL "XP: 256/550")

# ---- the level screen: skip, reset, a completed mission ----
save(400)
file(WRITE ${WORK}/run.txt "2.0 touch-down 1 720 36
2.05 touch-up 1 720 36
3.0 screenshot ${WORK}/screen.png
3.0 touch-down 1 879 150
3.05 touch-up 1 879 150
4.0 screenshot ${WORK}/skip_alert.png
4.5 touch-down 1 688 230
4.55 touch-up 1 688 230
4.75 screenshot ${WORK}/skipping.png
5.5 dump-state ${WORK}/skipped.json
5.6 touch-down 1 843 420
5.65 touch-up 1 843 420
7.0 touch-down 1 688 230
7.05 touch-up 1 688 230
7.5 screenshot ${WORK}/refund.png
7.5 dump-state ${WORK}/refund.json
9.0 dump-state ${WORK}/refunded.json
9.5 character cold -1
12.3 screenshot ${WORK}/completed.png
14.0 dump-state ${WORK}/completed.json
14.1 quit
")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("the level screen run")
read(skipped j)
string(JSON bucks GET "${j}" playerState money)
get(key "${j}" levelScreen missions 1 key)
get(skips "${j}" slots missionsManager skipsCount)
expect("the skip costs 1000 bucks and replaces the mission: ${bucks} ${key} ${skips}"
       bucks EQUAL 4000 AND NOT key STREQUAL "PostPhoto" AND skips EQUAL 1)
read(refund j)
string(JSON gold GET "${j}" playerState coins)
get(spent "${j}" slots itemGradeManager gradesCount)
get(points "${j}" slots experienceManager skillPoints)
get(toAdd "${j}" experienceBar starsToAdd)
get(star "${j}" experienceBar starText)
expect("the reset costs 300 gold and hands the five stars back: ${gold} ${spent} ${points}" gold EQUAL 100 AND spent EQUAL 0 AND points EQUAL 7)
expect("the counter counts the refund up: ${star} with ${toAdd} to come" toAdd GREATER 0 AND star LESS 7)
read(refunded j)
get(star "${j}" experienceBar starText)
get(launched "${j}" experienceBar refundStarsLaunched)
expect("five stars flew and the counter shows the total: ${launched} ${star}" launched EQUAL 5 AND star STREQUAL "7")
read(completed j)
get(sparks "${j}" levelScreen sparks)
get(key "${j}" levelScreen missions 0 key)
get(level "${j}" slots experienceManager level)
expect("the completed 300 XP mission sends eight sparks and is replaced: ${sparks} ${key}" sparks EQUAL 8 AND NOT key STREQUAL "ChillGrumbo")
expect("its award completes level 1: ${level}" level EQUAL 2)

# ---- too little gold: the reset takes nothing ----
save(250)
file(WRITE ${WORK}/run.txt "2.0 touch-down 1 720 36
2.05 touch-up 1 720 36
3.0 touch-down 1 843 420
3.05 touch-up 1 843 420
4.5 touch-down 1 688 230
4.55 touch-up 1 688 230
5.5 dump-state ${WORK}/poor.json
5.6 quit
")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("the run with too little gold")
read(poor j)
string(JSON gold GET "${j}" playerState coins)
get(spent "${j}" slots itemGradeManager gradesCount)
get(points "${j}" slots experienceManager skillPoints)
expect("with 250 gold the grades, the stars and the gold stay: ${gold} ${spent} ${points}" gold EQUAL 250 AND spent EQUAL 5 AND points EQUAL 2)

# ---- nothing upgraded: the reset button only sounds "no money" and asks nothing ----
save(400 "")
file(WRITE ${WORK}/run.txt "2.0 touch-down 1 720 36
2.05 touch-up 1 720 36
3.0 touch-down 1 843 420
3.05 touch-up 1 843 420
4.0 dump-state ${WORK}/unspent.json
4.1 quit
")
run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/run.txt)
expect_ok("the run with nothing upgraded")
read(unspent j)
string(JSON count ERROR_VARIABLE none LENGTH "${j}" menu alerts)
set(names "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${j}" menu alerts ${i} name)
    list(APPEND names ${name})
  endforeach()
endif()
list(FIND names "ResetStars" reset)
string(JSON gold GET "${j}" playerState coins)
expect("with no star spent the reset offers nothing: alerts [${names}], ${gold} gold" reset EQUAL -1 AND gold EQUAL 400)
