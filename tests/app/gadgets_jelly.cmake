# The jelly, as a player does it: a tap on the doll would take him, so the tap goes just under
# his trunk, between his legs; the jelly is set down over him (its centre kept 6 m up, by his
# trunk), feels his trunk and traps him whole; choosing TNT keeps the jelly and the doll in it.
# Screenshot of the doll trapped in the jelly.
include(${SRC}/support/common.cmake)

run_headless_script("the jelly" "2.0 raise-flag Idle
3.0 select-item Jelly
3.2 touch-down 1 565 99
3.3 touch-up 1 565 99
3.35 dump-state ${WORK}/placed.json
4.5 screenshot ${WORK}/jellied.png
4.5 dump-state ${WORK}/captured.json
4.6 select-item TNT
4.8 touch-down 2 330 250
4.9 touch-move 2 330 260
5.0 touch-up 2 330 260
6.5 dump-state ${WORK}/armed.json
6.6 quit
")
expect_screens(jellied)
read(placed j)
string(JSON x GET ${j} sticky jelly center 0)
string(JSON taken GET ${j} character takenByUser)
expect("the tap under his trunk sets the jelly down over him, not taking him: centre x ${x}, taken ${taken}"
       x GREATER 18 AND x LESS 20 AND NOT taken)
read(captured j)
string(JSON state GET ${j} sticky jelly state)
string(JSON welds GET ${j} sticky jelly weldCount)
expect("he is trapped whole: state ${state}, ${welds} welds" state EQUAL 3 AND welds EQUAL 6)
read(armed j)
string(JSON state GET ${j} sticky jelly state)
string(JSON welds GET ${j} sticky jelly weldCount)
expect("choosing TNT keeps the jelly, with him in it: state ${state}, ${welds} welds" state EQUAL 3 AND welds EQUAL 6)
