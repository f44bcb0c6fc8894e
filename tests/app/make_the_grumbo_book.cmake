# The make-the-doll book as a player meets it, only by touches, headless on the 1136 x 640
# phone (scale 2): with 400 bucks the notepad's Games page sells the book for 150; a second
# tap opens it on its cover, whose stars twinkle; swipes turn the pages one at a time, and the
# page settled on plays its loop (the pattern's strokes drawn one by one) while a page left is
# put back and plays again from its start when the player comes back; the rice page pours;
# on the page that ties the doll its face shows whole beside the string round its neck; the
# close button goes back to the game.
include(${SRC}/support/common.cmake)
include(${SRC}/support/dump_checks.cmake)
include(${SRC}/support/pixels.cmake)
# A swipe from x0 to x1 across the page row: down at t (whole seconds), three moves, up 0.35 s later.
function(swipe t id x0 x1 out)
  math(EXPR a "(${x0} * 2 + ${x1}) / 3")
  math(EXPR b "(${x0} + ${x1} * 2) / 3")
  set(${out} "${${out}}${t} touch-down ${id} ${x0} 320\n${t}.1 touch-move ${id} ${a} 320\n${t}.2 touch-move ${id} ${b} 320\n${t}.3 touch-move ${id} ${x1} 320\n${t}.35 touch-up ${id} ${x1} 320\n" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<plist version=\"1.0\"><dict><key>money</key><integer>400</integer></dict></plist>\n")
# The notepad's places at scale 2 (the dump's menu.notepad gives them): the tab, the first and
# fourth cells of a page, the next-page arrow; Games is the first category of the fourth page.
set(s "0.5 alert-answer 0\n")
tap(3 1 60 600 s)       # the notepad
tap(4 2 150 445 s)      # Stuff
tap(5.5 3 381 59 s)     # next page, three times
tap(6.5 4 381 59 s)
tap(7.5 5 381 59 s)
tap(8.5 6 150 445 s)    # Games
string(APPEND s "9.8 dump-state ${WORK}/games.json\n")
tap(10 7 333 180 s)     # buys the book
string(APPEND s "10.8 dump-state ${WORK}/bought.json\n")
tap(11 8 333 180 s)     # opens it
string(APPEND s "13 screenshot ${WORK}/book_cover.png\n13 dump-state ${WORK}/cover.json\n")
swipe(14 9 800 450 s)     # to page 1
swipe(15 10 800 450 s)    # to page 2
string(APPEND s "17.6 screenshot ${WORK}/book_pattern.png\n17.6 dump-state ${WORK}/pattern.json\n")
swipe(18 11 450 800 s)    # back to page 1
string(APPEND s "19.2 dump-state ${WORK}/back.json\n")
swipe(20 12 800 450 s)    # page 2 again
string(APPEND s "21.2 dump-state ${WORK}/again.json\n")
swipe(22 13 800 450 s)    # to page 3
string(APPEND s "24 screenshot ${WORK}/book_rice.png\n24 dump-state ${WORK}/rice.json\n")
swipe(24 14 800 450 s)    # to page 4, the strings
string(APPEND s "26.8 screenshot ${WORK}/book_tied.png\n26.8 dump-state ${WORK}/tied.json\n")
tap(27 15 1046 562 s)     # the close button
string(APPEND s "28 dump-state ${WORK}/closed.json\n28.1 quit\n")
file(WRITE ${WORK}/run.txt "${s}")
run_grumbo(--headless --skip-logo --seed 2 --script ${WORK}/run.txt)
expect_ok("the book by touches")
expect_screens(book_cover book_pattern book_rice book_tied)

expect_json(games "MakeTheGrumboScene" menu notepad cells 3 itemID)
expect_json(games "ON" menu notepad cells 3 locked)
expect_json(games "150" menu notepad cells 3 price amount)
expect_json(bought "250" playerState money)
expect_json(bought "OFF" menu notepad cells 3 locked)

# The cover: twelve pages, the cover's twinkle is the loop running.
expect_json(cover "12" book pages)
expect_json(cover "0" book page)
expect_json(cover "0" book loopRunning 0)
expect_length(cover "1" book loopRunning)
# Page 2 plays its strokes: the first two are drawn whole by now, the fourth not yet.
expect_json(pattern "2" book page)
expect_json(pattern "2" book loopRunning 0)
expect_length(pattern "1" book loopRunning)
read(pattern j)
string(JSON full GET "${j}" book sprites 0 fullSize 0)
expect_json(pattern "${full}" book sprites 0 size 0)
string(JSON full GET "${j}" book sprites 1 fullSize 0)
expect_json(pattern "${full}" book sprites 1 size 0)
expect_json(pattern "0.0" book sprites 3 size 1)
# Back on page 1 the pattern is put back; on page 2 again its loop starts from the beginning.
expect_json(back "1" book page)
expect_json(back "1" book loopRunning 0)
expect_length(back "1" book loopRunning)
expect_json(again "2" book page)
expect_json(again "2" book loopRunning 0)
expect_json(again "0.0" book sprites 1 size 0)
expect_json(rice "3" book page)
expect_json(rice "3" book loopRunning 0)
# The strings' page: the knot at the neck leaves the doll's face to show. The page picture
# draws the face at (39, 27) of its 236 x 174 points (from the top left), 16 points round;
# the square inside it is the face's skin but for its eyes, cheeks and mouth.
expect_json(tied "4" book page)
read(tied j)
string(JSON px GET "${j}" book pageRect 0)
string(JSON py GET "${j}" book pageRect 1)
string(JSON pw GET "${j}" book pageRect 2)
string(JSON ph GET "${j}" book pageRect 3)
foreach(v px py pw ph)
  string(REGEX REPLACE "\\..*" "" ${v} "${${v}}")
endforeach()
math(EXPR half "${pw} * 11 / 236")  # 0.7 of the face's radius
math(EXPR fx "${px} + ${pw} * 39 / 236 - ${half}")
math(EXPR fy "${py} + ${ph} * (174 - 27) / 174 - ${half}")
math(EXPR side "${half} * 2")
probe_pixels(${WORK}/book_tied.png ${fx} ${fy} ${side} ${side} "217,163,95,18" skin)
math(EXPR share "${skin_count} * 100 / ${skin_pixels}")
expect("the doll's face on the strings' page: ${share} % of its square is skin" share GREATER_EQUAL 60)
# Closed: back on the game, the book gone.
expect_json(closed "HXGameScene" runningScene)
expect_type(closed "NULL" book)
