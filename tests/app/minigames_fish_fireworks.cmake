# The stage mini-games as a player plays them on the 4-inch phone. Fish slapping: the doll
# stands welded at the left; a fast swing of the fish knocks it away off the screen; it falls
# back, lands and is welded again. The pause button raises the menu and pauses the engine;
# play resumes; going to the background with play on pauses it at once with the menu up, and
# coming back keeps it paused; quit, signed in to the game service, reports the best slap and
# brings the HUD back; the pause menu's scores button shows the game's board until Done.
# Fireworks, signed out: taps burst two rockets, the third miss ends the game on the star, which pays the score and keeps the best (no leaderboard button, nothing
# reported); restart from the star, pause, restart from the pause menu, pause, quit.
# Screenshots: the swing, the pause menu, the rockets, the game-over star.
include(${SRC}/support/common.cmake)

# ---- fish slapping, signed in -------------------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
file(WRITE ${WORK}/data/GameService.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>signedIn</key><true/><key>player</key><string>Tester</string></dict></plist>
")
set(fish "2.0 raise-flag Idle
2.0 select-item FishSlapping
6.0 dump-state ${WORK}/fish_stand.json
6.2 touch-down 1 700 300
6.3 touch-move 1 650 250
6.4 touch-move 1 500 200
6.45 touch-move 1 300 180
6.48 screenshot ${WORK}/fish_swing.png
6.5 touch-move 1 150 170
6.55 touch-move 1 80 170
6.6 touch-move 1 40 180
7.5 touch-up 1 40 180
8.0 dump-state ${WORK}/fish_away.json
16.0 dump-state ${WORK}/fish_back.json
16.1 touch-down 2 1076 60
16.2 touch-up 2 1076 60
17.0 dump-state ${WORK}/fish_paused.json
17.0 screenshot ${WORK}/fish_pause.png
17.1 touch-down 2 568 111
17.2 touch-up 2 568 111
17.9 dump-state ${WORK}/fish_played.json
18.0 background
18.5 foreground
18.6 dump-state ${WORK}/fish_inactive.json
19.0 touch-down 2 802 111
19.1 touch-up 2 802 111
20.5 dump-state ${WORK}/fish_quit.json
")
run_headless_script("fish slapping" "${fish}20.6 quit\n")
read(fish_stand j)
expect_json(j HXSpankGameController miniGame controller)
expect_json(j true miniGame fish welded)
expect_json(j hidden menu notepad state)
read(fish_away j)
string(JSON best GET ${j} miniGame fish best)
expect("a fast swing should knock the doll away: best ${best}" best GREATER 1000)
expect_json(j false miniGame fish welded)
expect_json(j 1 miniGame fish knockAways)
read(fish_back j)
expect_json(j true miniGame fish welded)
expect_json(j true miniGame fish collisions)
read(fish_paused j)
expect_json(j true miniGame menuUp)
expect_json(j true miniGame directorPaused)
expect_json(j false miniGame fish pauseButton)
read(fish_played j)
expect_json(j false miniGame menuUp)
expect_json(j false miniGame directorPaused)
read(fish_inactive j)
expect_json(j true miniGame menuUp)
expect_json(j true miniGame directorPaused)
read(fish_quit j)
string(JSON kind TYPE ${j} miniGame)
expect("quitting should end the game: ${kind}" kind STREQUAL "NULL")
expect_json(j closed menu notepad state)
expect_json(j ${best} gameService scores QLMWXFishSlapping)

# ---- signed in, the pause menu's scores button shows the board until Done ------------------
file(REMOVE_RECURSE ${WORK}/data)  # a first launch: nothing over the stage
file(WRITE ${WORK}/data/GameService.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>signedIn</key><true/><key>player</key><string>Tester</string>
<key>scores</key><dict><key>QLMWXFishSlapping</key><integer>4321</integer></dict></dict></plist>
")
run_headless_script("the fish game's scores" "0.5 alert-answer 0
2.0 raise-flag Idle
2.5 select-item FishSlapping
8.0 touch-down 2 1076 60
8.1 touch-up 2 1076 60
9.0 touch-down 2 334 111
9.1 touch-up 2 334 111
9.5 dump-state ${WORK}/fish_scores.json
9.6 alert-answer 0
10.0 dump-state ${WORK}/fish_scores_done.json
10.1 quit
")
read(fish_scores j)
expect_json(j Leaderboard systemAlert shown title)
string(JSON board GET ${j} systemAlert shown message)
expect("the board of the fish game with the player's best: ${board}" board MATCHES "QLMWXFishSlapping.*Tester: 4321")
read(fish_scores_done j)
string(JSON shown TYPE ${j} systemAlert shown)
expect("Done closes the board: ${shown}" shown STREQUAL "NULL")
expect_json(j true miniGame menuUp)

# ---- fireworks, signed out ------------------------------------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
set(fireworks "2.0 raise-flag Idle
2.0 select-item FireworksGame
5.3 screenshot ${WORK}/fireworks.png
5.32 touch-down 3 640 437
5.32 touch-down 4 748 414
5.35 touch-up 3 640 437
5.35 touch-up 4 748 414
6.0 dump-state ${WORK}/fw_burst.json
30 dump-state ${WORK}/fw_over.json
30 screenshot ${WORK}/fw_over.png
30.5 touch-down 1 291 114
30.6 touch-up 1 291 114
31.5 dump-state ${WORK}/fw_restart.json
32 touch-down 1 1076 60
32.1 touch-up 1 1076 60
33 dump-state ${WORK}/fw_paused.json
33.2 touch-down 1 568 111
33.3 touch-up 1 568 111
34 dump-state ${WORK}/fw_again.json
35 touch-down 1 1076 60
35.1 touch-up 1 1076 60
36 touch-down 1 802 111
36.1 touch-up 1 802 111
37.5 dump-state ${WORK}/fw_quit.json
")
file(WRITE ${WORK}/run.txt "${fireworks}37.6 quit\n")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("fireworks")
read(fw_burst j)
expect_json(j 2 miniGame fireworks score)
expect_json(j 2 miniGame fireworks waiting)
read(fw_over j)
expect_json(j true miniGame gameOver)
expect_json(j 3 miniGame fireworks misses)
expect_json(j 2 miniGame fireworks best)
expect_json(j false miniGame fireworks gameOverLeaderboard)
expect_json(j 2 playerState money)
string(JSON scores GET ${j} gameService scores)
expect("signed out, no score is reported: ${scores}" scores STREQUAL "{}")
read(fw_restart j)
expect_json(j false miniGame gameOver)
expect_json(j 0 miniGame fireworks misses)
expect_json(j 0 miniGame fireworks score)
read(fw_paused j)
expect_json(j true miniGame menuUp)
expect_json(j true miniGame directorPaused)
read(fw_again j)
expect_json(j false miniGame menuUp)
expect_json(j false miniGame directorPaused)
read(fw_quit j)
string(JSON kind TYPE ${j} miniGame)
expect("quitting should end the game: ${kind}" kind STREQUAL "NULL")
expect_json(j closed menu notepad state)

# ---- a score of one pays one buck, shown and saved ---------------------------------------
file(REMOVE_RECURSE ${WORK}/data)
file(WRITE ${WORK}/run.txt "2.0 raise-flag Idle
2.0 select-item FireworksGame
5.32 touch-down 3 640 437
5.35 touch-up 3 640 437
6.0 dump-state ${WORK}/fw_one.json
30 dump-state ${WORK}/fw_one_over.json
30.1 quit
")
run_grumbo(--headless --skip-logo --seed 3 --script ${WORK}/run.txt)
expect_ok("fireworks, one burst")
read(fw_one j)
expect_json(j 1 miniGame fireworks score)
read(fw_one_over j)
expect_json(j true miniGame gameOver)
expect_json(j 1 miniGame fireworks score)
expect_json(j 1 playerState money)
expect_json(j 1 economy menuLabels bucks)
file(READ ${WORK}/data/UserDefaults.plist saved)
expect("the buck is saved: ${saved}" saved MATCHES "<key>money</key>[ \t\r\n]*<integer>1</integer>")
