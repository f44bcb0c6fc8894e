# The bald eagle from end to end on the real catalogue: one touch sends the eagle in from the left
# at the doll's height; it seizes the head, carries the doll up and throws it at the edge, and
# the next pass comes from the right; leaving the item mid-pass lets that pass end and the eagle
# go with its item. Screenshot: the eagle carrying the doll.
include(${SRC}/support/seeded.cmake)

run_seeded("bald eagle" "2.0 raise-flag Idle
2.0 select-item BaldEagle
2.2 touch-down 1 600 400
2.3 touch-up 1 600 400
2.3 dump-state ${WORK}/first.json
2.55 dump-state ${WORK}/carried.json
2.55 screenshot ${WORK}/bald_eagle_carries.png
4.4 dump-state ${WORK}/second.json
4.5 select-item FireWorkGun
7.0 dump-state ${WORK}/left.json
7.1 quit
")
read(first j)
expect_json(j "true" eagle eagle fromLeft)
expect_json(j "true" eagle eagle flying)
read(carried j)
expect_json(j "1" eagle eagle catches)
read(second j)
expect_json(j "false" eagle eagle fromLeft)
string(JSON throws GET "${j}" eagle eagle throws)
if(throws LESS 1)
  fail("the doll carried off is thrown at the edge: ${throws} throws")
endif()
read(left j)
string(JSON eagle LENGTH "${j}" eagle)
if(NOT eagle EQUAL 0)
  fail("left mid-pass, the eagle ends its pass and goes with its item: ${eagle}")
endif()
