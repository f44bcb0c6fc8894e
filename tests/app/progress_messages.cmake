# What data-driven objects report into the progression layer, headless on the item
# fixtures: a rock thrown at the doll's head is made, joins the registry, hits and pays,
# and its hit earns experience; a dart sticks in the trunk; a bomb dropped beside the doll
# explodes, blasts and pays. Each report reaches the empty slots and shows in the dump's
# "progression" log.
include(${SRC}/support/item_fixtures.cmake)

file(WRITE ${WORK}/run.txt "# a rock at the head, a dart at the trunk, then a bomb beside the doll
3.0 select-item TestRock
3.20 touch-down 1 150 270
3.22 touch-move 1 250 270
3.24 touch-move 1 350 270
3.26 touch-move 1 450 270
3.28 touch-move 1 550 270
3.29 touch-up 1 550 270
4.0 select-item TestDart
4.20 touch-down 2 150 170
4.22 touch-move 2 250 170
4.24 touch-move 2 350 170
4.26 touch-move 2 450 170
4.28 touch-move 2 550 170
4.29 touch-up 2 550 170
5.0 dump-state ${WORK}/thrown.json
5.5 select-item TestBomb
5.6 touch-down 3 400 300
5.65 touch-up 3 400 300
8.2 dump-state ${WORK}/after.json
8.3 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("progress messages run")

# The count of a mission message in a dump (0 when it was never posted).
function(message_count json name out)
  string(JSON n ERROR_VARIABLE err GET ${json} progression messages ${name})
  if(err)
    set(n 0)
  endif()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

read(thrown j)
foreach(m TestRock_Select TestRock_Create TestRock_Added TestRock_HitGrumbo TestRock_Money TestRock_GrumboHit
          TestDart_Create TestDart_HitGrumbo)
  message_count("${j}" ${m} n)
  if(n LESS 1)
    fail("the thrown rock and dart should post ${m}")
  endif()
endforeach()
string(JSON xp GET ${j} progression counts "addExperience:atPosition:")
string(JSON money GET ${j} progression counts "applyMoney:atPosition:")
if(xp LESS 2 OR money LESS 2)
  fail("each paying hit reports its bucks and experience at the hit: ${money} and ${xp}")
endif()
# The rock's hit: 2 bucks, and 30 damage at 0.0047 experience a point, at the hit.
string(JSON n LENGTH ${j} progression recent)
math(EXPR last "${n} - 1")
set(found "")
foreach(i RANGE ${last})
  string(JSON op GET ${j} progression recent ${i} operation)
  if(op STREQUAL "addExperience:atPosition:")
    string(JSON found GET ${j} progression recent ${i} xp)
    break()
  endif()
endforeach()
if(NOT found MATCHES "^0\\.14[01]")
  fail("the rock's 30 damage should earn 0.141 experience: ${found}")
endif()

read(after j)
foreach(m TestBomb_Create TestBomb_Explosion TestBomb_Explode TestBomb_Money)
  message_count("${j}" ${m} n)
  if(NOT n EQUAL 1)
    fail("the bomb should post ${m} once: ${n}")
  endif()
endforeach()
