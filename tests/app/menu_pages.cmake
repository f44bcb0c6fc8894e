# The notepad's further pages on the menu fixtures (tests/ui/data), only by touches, on
# the 1136 x 640 phone screen (scale 2): decor buys and puts up a background; profile
# opens the wardrobe page (the banner hides), the bank and the More page, where each
# button's alert answered OK opens its address (network on; then off: "NoInternet");
# extra switches the voice and the sound off, shows the scrolling statistics and the
# achievement cards. A second run finds the switches off. A third run on a one-category
# catalogue ends its item list with the cross-promotion page, and the banner shown with
# the notepad opens the sibling's page.
include(${SRC}/support/common.cmake)
include(${SRC}/support/ui_fixtures.cmake)
include(${SRC}/support/alert_captions.cmake)
set(GRUMBO ${GRUMBO_FIXTURES})

# A fresh player with 10 bucks.
function(fresh_player)
  file(REMOVE_RECURSE ${WORK}/data)
  file(MAKE_DIRECTORY ${WORK}/data)
  file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>money</key><integer>10</integer></dict></plist>
")
endfunction()
fresh_player()

function(read_json name out)
  file(READ ${WORK}/${name}.json text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
# The value at a path of a dump (booleans read as ON and OFF).
function(expect_json name want)
  read_json(${name} j)
  string(JSON got ERROR_VARIABLE err GET ${j} ${ARGN})
  if(err OR NOT "${got}" STREQUAL "${want}")
    message(FATAL_ERROR "${name}: ${ARGN} is \"${got}\" ${err}, want \"${want}\"")
  endif()
endfunction()
function(expect_log line)
  string(FIND "${GRUMBO_ERR}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log should say \"${line}\":\n${GRUMBO_ERR}")
  endif()
endfunction()

# The More page's buttons (metres from the world centre times 30 points) and its close
# button; the alerts' OK button is read from a first short run.
set(rate "853 402")
set(gift "283 162")
set(collection "853 162")
set(facebook "283 402")
set(twitter "568 402")
set(tweet "568 162")
set(open_more "2.0 raise-flag Idle
2 touch-down 1 60 600
2.05 touch-up 1 60 600
2.8 touch-down 2 150 180
2.85 touch-up 2 150 180
3.4 touch-down 3 175 162
3.45 touch-up 3 175 162
4.2 touch-down 4 ${rate}
4.25 touch-up 4 ${rate}
")
file(WRITE ${WORK}/probe.txt "${open_more}5.2 dump-state ${WORK}/probe.json\n5.3 quit\n")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/probe.txt)
expect_ok("probe run")
read_json(probe j)
string(JSON name GET ${j} menu alerts 0 name)
string(JSON ok GET ${j} menu alerts 0 buttons ok)
rect_centre("${ok}" okx oky)
if(NOT name STREQUAL "RateMe")
  message(FATAL_ERROR "the rate button should show its alert, shown: ${name}")
endif()
fresh_player()

set(s "# decor, profile, more, extra
2.0 raise-flag Idle
1 network wifi
2 touch-down 1 60 600
2.05 touch-up 1 60 600
2.8 touch-down 2 333 445
2.85 touch-up 2 333 445
3.4 screenshot ${WORK}/decor.png
3.45 dump-state ${WORK}/decor.json
3.6 touch-down 3 333 445
3.65 touch-up 3 333 445
4.2 dump-state ${WORK}/decor_bought.json
4.4 touch-down 4 333 445
4.45 touch-up 4 333 445
5.4 dump-state ${WORK}/decor_chosen.json
5.45 screenshot ${WORK}/wallpaper.png
5.6 touch-down 5 60 600
5.65 touch-up 5 60 600
6.4 touch-down 6 69 608
6.45 touch-up 6 69 608
6.8 touch-down 7 150 180
6.85 touch-up 7 150 180
7.4 screenshot ${WORK}/profile.png
7.45 dump-state ${WORK}/profile.json
7.6 touch-down 8 348 308
7.65 touch-up 8 348 308
8.4 screenshot ${WORK}/wardrobe.png
8.45 dump-state ${WORK}/wardrobe.json
8.6 touch-down 9 69 608
8.65 touch-up 9 69 608
9 touch-down 10 154 422
9.05 touch-up 10 154 422
9.8 screenshot ${WORK}/bank.png
9.85 dump-state ${WORK}/bank.json
10 touch-down 11 1036 590
10.05 touch-up 11 1036 590
10.8 touch-down 12 175 162
10.85 touch-up 12 175 162
11.6 screenshot ${WORK}/more.png
11.65 dump-state ${WORK}/more.json
")
set(t 12)
set(id 20)
foreach(b rate gift collection facebook twitter tweet)
  math(EXPR t1 "${t} + 1")
  math(EXPR id2 "${id} + 1")
  string(APPEND s "${t} touch-down ${id} ${${b}}\n${t}.05 touch-up ${id} ${${b}}\n${t}.8 dump-state ${WORK}/alert_${b}.json\n")
  string(APPEND s "${t1} touch-down ${id2} ${okx} ${oky}\n${t1}.05 touch-up ${id2} ${okx} ${oky}\n${t1}.8 dump-state ${WORK}/answered_${b}.json\n")
  math(EXPR t "${t} + 2")
  math(EXPR id "${id} + 2")
endforeach()
# t = 24: network off, the social page's OK shows "NoInternet" (its lone OK button sits in the
# middle, 52 below the screen's centre).
string(APPEND s "24 network none
24.2 touch-down 40 ${facebook}
24.25 touch-up 40 ${facebook}
25 touch-down 41 ${okx} ${oky}
25.05 touch-up 41 ${okx} ${oky}
25.8 screenshot ${WORK}/nointernet.png
25.85 dump-state ${WORK}/nointernet.json
26 touch-down 42 568 230
26.05 touch-up 42 568 230
26.8 touch-down 43 1061 565
26.85 touch-up 43 1061 565
27.6 touch-down 44 69 608
27.65 touch-up 44 69 608
28 touch-down 45 333 180
28.05 touch-up 45 333 180
28.6 screenshot ${WORK}/extra.png
28.65 dump-state ${WORK}/extra.json
28.8 touch-down 46 151 181
28.85 touch-up 46 151 181
29.2 touch-down 47 347 276
29.25 touch-up 47 347 276
29.6 screenshot ${WORK}/extra_off.png
29.65 dump-state ${WORK}/extra_off.json
29.8 touch-down 48 346 482
29.85 touch-up 48 346 482
30.4 screenshot ${WORK}/statistics.png
30.45 dump-state ${WORK}/statistics.json
30.6 touch-down 49 150 200
30.7 touch-move 49 150 260
30.8 touch-move 49 150 320
30.9 touch-move 49 150 380
30.95 touch-up 49 150 380
31.6 screenshot ${WORK}/statistics_scrolled.png
31.8 touch-down 50 69 608
31.85 touch-up 50 69 608
32.2 touch-down 51 144 442
32.25 touch-up 51 144 442
33.2 screenshot ${WORK}/achievements.png
33.25 dump-state ${WORK}/achievements.json
33.4 touch-down 52 800 320
33.5 touch-move 52 700 320
33.6 touch-move 52 600 320
33.65 touch-up 52 600 320
34.6 screenshot ${WORK}/achievements_next.png
34.65 dump-state ${WORK}/achievements_next.json
34.8 touch-down 53 1046 562
34.85 touch-up 53 1046 562
35.6 dump-state ${WORK}/closed_pages.json
35.7 quit
")
file(WRITE ${WORK}/run.txt "${s}")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("pages run")
set(FIRST_ERR "${GRUMBO_ERR}")

expect_json(decor "HXFonWallpaper" menu notepad cells 1 itemID)
expect_json(decor "ON" menu notepad cells 1 locked)
expect_json(decor_bought "OFF" menu notepad cells 1 locked)
expect_json(decor_chosen "closed" menu notepad state)
expect_json(profile "Bank" menu notepad cells 0 key)
expect_json(profile "More" menu notepad cells 1 key)
expect_json(profile "Wardrobe" menu notepad cells 2 key)
expect_json(profile "ON" menuPages banner shown)
expect_json(wardrobe "wardrobe" menu notepad pageStack 2 kind)
expect_json(wardrobe "OFF" menuPages banner shown)
expect_json(more "" menuPages morePage highlighted)
foreach(b rate gift collection facebook twitter tweet)
  read_json(alert_${b} j)
  expect_captions_clear("${j}" "the ${b} button's alert")
  string(JSON n LENGTH ${j} menu alerts)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "the ${b} button should show one alert, shown ${n}")
  endif()
  read_json(answered_${b} j)
  string(JSON n LENGTH ${j} menu alerts)
  if(NOT n EQUAL 0)
    message(FATAL_ERROR "OK should close the ${b} button's alert, ${n} still shown")
  endif()
endforeach()
expect_json(alert_rate "RateMe" menu alerts 0 name)
expect_json(alert_gift "Gift" menu alerts 0 name)
expect_json(alert_collection "Collection" menu alerts 0 name)
expect_json(alert_facebook "Facebook" menu alerts 0 name)
expect_json(alert_twitter "Twitter" menu alerts 0 name)
expect_json(alert_tweet "Tweet" menu alerts 0 name)
expect_log("open URL: https://")
expect_log("web page: Like Us!")
expect_log("web page: Follow Us!")
expect_log("message sheet:")
string(REGEX MATCHALL "open URL: [^\n]*" opened "${FIRST_ERR}")
list(LENGTH opened n)
if(NOT n EQUAL 3)
  message(FATAL_ERROR "rate, gift and the maker's games should each open an address, once: ${opened}")
endif()
expect_json(nointernet "NoInternet" menu alerts 0 name)
read_json(nointernet j)
expect_captions_clear("${j}" "the no-network alert")
expect_json(extra "ON" menuPages toggles voice)
expect_json(extra_off "OFF" menuPages toggles voice)
expect_json(extra_off "OFF" menuPages toggles sound)
expect_json(extra_off "OFF" menuPages toggles playerSound)
expect_json(statistics "Total Games Played" menuPages statistics 0 0)
expect_json(statistics "Grumbo's Age" menuPages statistics 1 0)
expect_json(statistics "0 days" menuPages statistics 1 1)
expect_json(achievements "OFF" menuPages achievementsPage serviceButton)
expect_json(achievements_next "1" menuPages achievementsPage page)
read_json(closed_pages j)
string(JSON more ERROR_VARIABLE none GET ${j} menuPages achievementsPage)
if(NOT none)
  message(FATAL_ERROR "the close button should leave the achievements page")
endif()

# The next run: the switches are still off.
# The next launch first shows the other edition's advertisement: a probe on a copy of the
# player's folder finds its close button.
file(COPY ${WORK}/data/ DESTINATION ${WORK}/probe_data)
file(WRITE ${WORK}/probe2.txt "4.5 dump-state ${WORK}/probe2.json\n4.6 quit\n")
execute_process(COMMAND ${GRUMBO} --data-dir ${WORK}/probe_data --headless --skip-logo --resources ${WORK}/res
                        --script ${WORK}/probe2.txt WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
read_json(probe2 j)
string(JSON n LENGTH ${j} menu alerts)
set(close_ad "")
if(n GREATER 0)
  string(JSON cancel GET ${j} menu alerts 0 buttons cancel)
  rect_centre("${cancel}" cx cy)
  set(close_ad "4.5 touch-down 9 ${cx} ${cy}\n4.55 touch-up 9 ${cx} ${cy}\n")
endif()
file(WRITE ${WORK}/run2.txt "2.0 raise-flag Idle
${close_ad}5.2 touch-down 1 60 600
5.25 touch-up 1 60 600
6.2 touch-down 2 333 180
6.25 touch-up 2 333 180
6.8 screenshot ${WORK}/extra_next_run.png
6.85 dump-state ${WORK}/extra_next_run.json
6.9 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run2.txt)
expect_ok("second run")
expect_json(extra_next_run "OFF" menuPages toggles playerVoice)
expect_json(extra_next_run "OFF" menuPages toggles playerSound)
expect_json(extra_next_run "extra" menu notepad pageStack 1 kind)
expect_json(extra_next_run "HXFonWallpaper" userDefaults fonName)

# A one-category catalogue: its item list ends with the cross-promotion page.
file(REMOVE_RECURSE ${WORK}/res1)
file(COPY ${WORK}/res/ DESTINATION ${WORK}/res1)
file(GLOB single ${SRC}/../ui/data/single/*.plist)
# file(COPY) skips a file whose copy has the same time stamp, and a checkout can give the
# one-category catalogue the very time stamp of the catalogue it replaces: replace outright.
foreach(f ${single})
  get_filename_component(name ${f} NAME)
  file(REMOVE ${WORK}/res1/${name})
endforeach()
file(COPY ${single} DESTINATION ${WORK}/res1)
file(REMOVE_RECURSE ${WORK}/data)
file(WRITE ${WORK}/run3.txt "2.0 raise-flag Idle
2 touch-down 1 60 600
2.05 touch-up 1 60 600
2.8 screenshot ${WORK}/banner.png
2.85 dump-state ${WORK}/banner.json
3 touch-down 2 600 380
3.05 touch-up 2 600 380
3.4 touch-down 3 150 445
3.45 touch-up 3 150 445
4 touch-down 4 382 57
4.05 touch-up 4 382 57
4.6 touch-down 5 382 57
4.65 touch-up 5 382 57
6 screenshot ${WORK}/crosspromo.png
6.05 dump-state ${WORK}/crosspromo.json
6.2 touch-down 6 740 80
6.25 touch-up 6 740 80
6.6 dump-state ${WORK}/getitnow.json
6.8 touch-down 7 69 57
6.85 touch-up 7 69 57
7.6 dump-state ${WORK}/left_crosspromo.json
7.7 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res1 --script ${WORK}/run3.txt)
expect_ok("one-category run")
expect_json(banner "ON" menuPages banner shown)
expect_json(crosspromo "4" menuPages crossPromotion pictures)
expect_json(crosspromo "OFF" menuPages banner shown)
expect_json(crosspromo "items" menu notepad pageStack 1 kind)
expect_json(crosspromo "3" menu notepad pageStack 1 pages)
expect_json(left_crosspromo "ON" menuPages banner shown)
string(REGEX MATCHALL "open URL: [^\n]*" opened "${GRUMBO_ERR}")
list(LENGTH opened n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "the banner and the get-it-now button should each open the sibling's page: ${opened}")
endif()

expect_screens(decor wallpaper profile wardrobe bank more nointernet extra extra_off statistics statistics_scrolled
             achievements achievements_next extra_next_run banner crosspromo)
