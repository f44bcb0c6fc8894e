# The patriotism balls from end to end on the real catalogue: the doll is knocked out, a touch
# opens the light; the ring of three balls comes down, spreads, and the balls dive one by one
# into the trunk; at the end the doll wakes. Screenshot: the balls hovering under the light.
include(${SRC}/support/seeded.cmake)

run_seeded("patriotism balls" "2.0 raise-flag Idle
1.2 character damage 2200 Objects
2.0 select-item Patriotizm
2.2 touch-down 1 568 400
2.3 touch-up 1 568 400
5.9 dump-state ${WORK}/hover.json
5.9 screenshot ${WORK}/patriotism_hover.png
8.5 dump-state ${WORK}/end.json
8.6 quit
")
read(hover j)
expect_json(j "3" patriotism show waiting)
expect_json(j "true" character knockedOut)
read(end j)
expect_json(j "3" patriotism show sent)
expect_json(j "true" patriotism show woke)
expect_json(j "false" character knockedOut)
