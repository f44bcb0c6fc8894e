# The alerts written in text form carry their button captions clear of the round tick and cross,
# on every device: the slot machine's "Out of spins!" ("Later" and "Get spins"), reached by a pull
# of the lever with no spins left. Screenshots: the alert on each device.
include(${SRC}/support/common.cmake)
include(${SRC}/support/alert_captions.cmake)
include(${SRC}/support/saved_state.cmake)

# Each device, its content scale and where the lever's grip stands.
set(devices "phone 1 435 223" "phone-retina 2 870 447" "phone-4inch 2 995 447" "tablet 2 915 503")
foreach(d ${devices})
  string(REPLACE " " ";" d "${d}")
  list(GET d 0 device)
  list(GET d 1 s)
  list(GET d 2 x)
  list(GET d 3 y)
  math(EXPR y1 "${y} - 33 * ${s}")
  math(EXPR y2 "${y} - 98 * ${s}")
  math(EXPR y3 "${y} - 173 * ${s}")
  file(REMOVE_RECURSE ${WORK}/data)
  defaults_with("<key>slotsSpinsCount</key><integer>0</integer>\n")
  file(WRITE ${WORK}/run.txt "0.5 alert-answer 0
2.2 select-item SlotsGame
4.0 touch-down 1 ${x} ${y}
4.05 touch-move 1 ${x} ${y1}
4.1 touch-move 1 ${x} ${y2}
4.15 touch-move 1 ${x} ${y3}
4.2 touch-up 1 ${x} ${y3}
5.0 screenshot ${WORK}/spins_${device}.png
5.0 dump-state ${WORK}/spins_${device}.json
5.1 quit
")
  run_grumbo(--headless --skip-logo --device ${device} --script ${WORK}/run.txt)
  expect_ok("out of spins on the ${device}")
  read(spins_${device} j)
  expect_json(j "BuySpins" menu alerts 0 name)
  expect_captions_clear("${j}" "out of spins on the ${device}")
endforeach()
