# A hint says what is true of the item and the moment, on the 4-inch phone with the game's own
# catalogue: the hint to pull the notepad down does not come once the player has opened it; the
# hint for a knocked-out doll waits until he is knocked out; the C4's hint tells to turn the
# finger (it has no button); the snowball's, the snowflake's and the candle's tell to swipe or
# tap them at the doll, and a snowflake stuck in him tells nothing of firing; the hint that hits
# earn bucks points at no slot machine; the fish slapping's hints speak of no combo.
include(${SRC}/support/common.cmake)
include(${SRC}/support/saved_state.cmake)
include(${SRC}/support/dump_checks.cmake)

# start_up_counts(<counts>): a save whose start-up hints were shown so often (eight counts).
function(start_up_counts)
  set(entries "<key>gameRunHelp</key><array>")
  foreach(c ${ARGN})
    string(APPEND entries "<integer>${c}</integer>")
  endforeach()
  defaults_with("${entries}</array>\n<key>reachedAchievements</key><array><string>com.grumbo.achievement.firstKnockOut</string></array>\n")
endfunction()

# expect_hint(<name> <matching> <not matching> <what>): the hint on show in the dump matches the
# first expression and not the second.
function(expect_hint name yes no what)
  read(${name} j)
  string(JSON shown GET "${j}" help bubble visible)
  string(JSON text GET "${j}" help bubble text)
  if(NOT shown OR NOT text MATCHES "${yes}" OR text MATCHES "${no}")
    fail("${name}: ${what}: '${text}' (shown ${shown})")
  endif()
endfunction()

# ---- the notepad opened before its hint is due ---------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
set(s "2.0 raise-flag Idle\n")
tap(3 1 60 600 s)   # the tab: the notepad comes down
tap(4 2 800 300 s)  # the stage: it goes up
string(APPEND s "7.0 dump-state ${WORK}/opened.json\n7.1 quit\n")
run_headless_script("the notepad opened" "${s}")
expect_json(opened "closed" menu notepad state)
expect_hint(opened "." "notepad down" "the player has opened the notepad: its hint has nothing to tell")

# ---- the knocked-out doll's hint --------------------------------------------------------------
# Only that hint is still to show.
file(REMOVE_RECURSE ${WORK}/data)
start_up_counts(2 2 2 2 2 0 2 0)
run_headless_script("the knocked-out hint" "2.0 raise-flag Idle
8.0 dump-state ${WORK}/awake.json
8.5 character damage 3000 Objects
10.0 dump-state ${WORK}/knocked_out.json
10.1 quit
")
expect_json(awake "OFF" character knockedOut)
expect_json(awake "OFF" help bubble visible)
expect_json(knocked_out "ON" character knockedOut)
expect_hint(knocked_out "^Knocked Grumbo out" "^$" "the knocked-out doll's hint")

# ---- the hint that hits earn bucks ------------------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
start_up_counts(2 2 0 2 2 2 2 0)
run_headless_script("the bucks hint" "2.0 raise-flag Idle
8.0 dump-state ${WORK}/bucks.json
8.1 quit
")
expect_hint(bucks "earns you bucks" "^$" "the hint that hits earn bucks")
read(bucks j)
string(JSON arrow TYPE "${j}" help bubble arrow)
if(NOT arrow STREQUAL "NULL")
  string(JSON arrow GET "${j}" help bubble arrow)
  fail("the hint that hits earn bucks points its arrow at the slot machine's button: ${arrow}")
endif()

# ---- the C4, and a snowflake stuck in the doll ------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
run_headless_script("the C4 and the snowflake" "2.0 raise-flag Idle
2.0 select-item C4
2.5 dump-state ${WORK}/c4.json
3.0 select-item SnowFlake
3.5 touch-down 1 200 300
3.55 touch-move 1 260 300
3.6 touch-move 1 330 305
3.65 touch-up 1 380 305
4.5 dump-state ${WORK}/stuck.json
4.6 quit
")
expect_json(c4 "C4TimerHelp" help lastKey)
expect_hint(c4 "turn" "[Bb]utton" "the C4's timer is set by turning the finger")
expect_json(stuck "WeaponInsertedHelp" help lastKey)
expect_hint(stuck "." "[Ff]ire" "a snowflake stuck in the doll fires nothing")

# ---- the thrown Christmas items -----------------------------------------------------------------
foreach(item Snowball SnowFlake Candle)
  file(REMOVE_RECURSE ${WORK}/data)
  run_headless_script("the ${item}" "2.0 raise-flag Idle
2.0 select-item ${item}
2.5 dump-state ${WORK}/${item}.json
2.6 quit
")
  expect_json(${item} "ColdWeaponTrajectoryHelp" help lastKey)
  expect_hint(${item} "[Ss]wipe.*tap" "[Dd]rag" "the ${item} is swiped or tapped at the doll")
endforeach()

# ---- the fish slapping's hints --------------------------------------------------------------------
# Only the third of them is still to show.
file(REMOVE_RECURSE ${WORK}/data)
defaults_with("<key>GrumboSpankHelp</key><array><integer>4</integer><integer>4</integer><integer>0</integer><integer>4</integer></array>\n")
run_headless_script("the fish slapping" "2.0 raise-flag Idle
2.0 select-item FishSlapping
7.5 dump-state ${WORK}/slapping.json
7.6 quit
")
expect_json(slapping "HXSpankGameController" miniGame controller)
expect_hint(slapping "." "[Cc]ombo" "the fish slapping counts no combo")
