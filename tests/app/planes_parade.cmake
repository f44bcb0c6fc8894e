# The planes parade from end to end on the real catalogue: a tap sends three smoking planes on a
# straight line through it while the doll dances; a route released while they fly is dropped;
# once they are gone, a zigzag drawn in one go is flown as a smooth route (no turn above 10
# degrees). Screenshot: the formation over the doll.
include(${SRC}/support/seeded.cmake)

run_seeded("planes parade" "2.0 select-item INDPlanesParade
2.5 touch-down 1 568 320
2.6 touch-up 1 568 320
2.6 dump-state ${WORK}/tap.json
3.0 touch-down 2 200 200
3.1 touch-move 2 500 260
3.2 touch-up 2 500 260
3.2 dump-state ${WORK}/dropped.json
3.4 screenshot ${WORK}/planes_parade.png
6.0 dump-state ${WORK}/gone.json
6.5 touch-down 3 200 200
9.0 touch-move 3 300 400
9.0 touch-move 3 400 200
9.0 touch-move 3 500 400
9.0 touch-move 3 600 200
9.0 touch-move 3 700 400
9.1 dump-state ${WORK}/zigzag.json
9.2 touch-up 3 700 400
9.3 quit
")
read(tap j)
expect_json(j "true" planes parade flying)
expect_json(j "1" planes parade formations)
expect_json(j "0" planes parade collected)
read(dropped j)
expect_json(j "1" planes parade formations)
expect_json(j "0" planes parade collected)
read(gone j)
expect_json(j "false" planes parade flying)
read(zigzag j)
expect_json(j "true" planes parade flying)
expect_json(j "3" planes parade formations)
string(JSON turn GET "${j}" planes parade maxTurn)
if(turn GREATER 10.001 OR turn LESS 9.9)
  fail("the zigzag is flown with turns cut to 10 degrees: ${turn}")
endif()
string(JSON n GET "${j}" planes parade routeLength)
if(n LESS 100)
  fail("the route is extended beyond the field at both ends: ${n} points")
endif()
