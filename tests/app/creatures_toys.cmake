# The wind-up toys from end to end on the real catalogue. A cymbal monkey put on the floor
# hops, clashes its cymbals (one clash every 0.81 s, the eyes switching side), strikes its
# pose before the blast, explodes and leaves a head that a finger can drag (a second run of
# the same seed touches it where the first found it). A nesting doll waits, starts its tune,
# shakes and jumps, and bursts into smaller dolls down to the last, which sends its waves. A
# tap places a poison frog that no touch picks up and that goes with the next item.
# Screenshots: a clash, a doll bursting, the waves, the frog.
include(${SRC}/support/seeded.cmake)

set(monkey "2.0 raise-flag Idle
1.5 select-item MonkeyBomb
2.0 touch-down 1 200 140
2.05 touch-up 1 200 140
")
run_seeded("monkey run" "${monkey}
3.9 dump-state ${WORK}/hopping.json
4.48 screenshot ${WORK}/clash.png
7.75 dump-state ${WORK}/pose.json
9.0 dump-state ${WORK}/blast.json
9.1 quit
")
read(hopping j)
string(JSON hops GET "${j}" toys monkeys 0 hops)
string(JSON clashes GET "${j}" toys monkeys 0 clashes)
string(JSON side GET "${j}" toys monkeys 0 eyesSide)
if(hops LESS 1 OR NOT clashes EQUAL 2 OR NOT side STREQUAL "right")
  fail("the monkey hops and clashes twice in 1.9 s, looking left then right: ${hops} hops, ${clashes} clashes, eyes ${side}")
endif()
read(pose j)
string(JSON posed GET "${j}" toys monkeys 0 preExplosionPose)
string(JSON exploded GET "${j}" toys monkeys 0 exploded)
if(NOT posed OR exploded)
  fail("0.4 s before its 6 s fuse ends the monkey stands in its pose: pose ${posed}, exploded ${exploded}")
endif()
read(blast j)
string(JSON monkeys LENGTH "${j}" toys monkeys)
string(JSON heads LENGTH "${j}" toys monkeyHeads)
string(JSON booms GET "${j}" explosions count)
string(JSON counter ERROR_VARIABLE none GET "${j}" statistics monkeyBombsExploded)
if(NOT monkeys EQUAL 0 OR NOT heads EQUAL 1 OR NOT booms EQUAL 1)
  fail("the monkey explodes once and leaves one flying head: ${monkeys} monkeys, ${heads} heads, ${booms} explosions")
endif()
string(JSON xi GET "${j}" toys monkeyHeads 0 points 0)
string(JSON yi GET "${j}" toys monkeyHeads 0 points 1)

# The same run with a finger on the head where the first run found it.
run_seeded("monkey head held" "${monkey}
9.0 touch-down 5 ${xi} ${yi}
9.2 dump-state ${WORK}/held.json
9.3 quit
")
read(held j)
string(JSON held GET "${j}" toys monkeyHeads 0 held)
if(NOT held)
  fail("a finger picks up the flying head at ${xi} ${yi}: held ${held}")
endif()

# A nesting doll left of the doll: it waits, plays its tune, dances and bursts down the chain.
set(dumps "")
foreach(t RANGE 30 290 5)
  string(APPEND dumps "${t}.0e-1 dump-state ${WORK}/dolls${t}.json\n")
endforeach()
run_seeded("nesting dolls" "2.0 raise-flag Idle
1.5 select-item Matreshka
2.0 touch-down 1 300 140
2.05 touch-up 1 300 140
2.5 dump-state ${WORK}/waiting.json
${dumps}7.0 screenshot ${WORK}/burst.png
26.0 screenshot ${WORK}/waves.png
29.2 quit
")
read(waiting j)
string(JSON number GET "${j}" toys nestingDolls 0 number)
string(JSON shakes GET "${j}" toys nestingDolls 0 shakes)
string(JSON music GET "${j}" toys musicPlays)
if(NOT number EQUAL 1 OR NOT shakes EQUAL 0 OR music)
  fail("doll 1 waits at first: number ${number}, ${shakes} shakes, music ${music}")
endif()
read(dolls30 j)
string(JSON shakes GET "${j}" toys nestingDolls 0 shakes)
string(JSON music GET "${j}" toys musicPlays)
if(NOT shakes GREATER 0 OR NOT music)
  fail("after 0.7 s doll 1 starts its tune and shakes: ${shakes} shakes, music ${music}")
endif()
set(seen "")
set(jumped 0)
set(lastPlays "")
foreach(t RANGE 30 290 5)
  read(dolls${t} j)
  string(JSON n LENGTH "${j}" toys nestingDolls)
  if(n GREATER 0)
    string(JSON number GET "${j}" toys nestingDolls 0 number)
    string(JSON jumps GET "${j}" toys nestingDolls 0 jumps)
    list(APPEND seen ${number})
    if(jumps GREATER 0)
      set(jumped 1)
    endif()
  endif()
  string(JSON lastPlays GET "${j}" toys musicPlays)
endforeach()
list(REMOVE_DUPLICATES seen)
list(LENGTH seen kinds)
if(NOT kinds EQUAL 10 OR NOT jumped)
  fail("the dolls burst one into the next down to number 10 and jump: seen ${seen}")
endif()
if(lastPlays)
  fail("the tune stops when the last doll has gone")
endif()

# The frog: a tap places it, a touch on it places another instead of picking it up, and the next item takes it away.
run_seeded("frog" "2.0 raise-flag Idle
1.5 select-item PoisonousFrog
2.0 touch-down 1 260 100
2.05 touch-up 1 260 100
2.2 touch-down 2 300 110
2.3 dump-state ${WORK}/frog.json
2.35 touch-up 2 300 110
2.4 screenshot ${WORK}/frog.png
2.6 select-item Jaws
2.8 dump-state ${WORK}/switched.json
2.9 quit
")
read(frog j)
string(JSON frogs LENGTH "${j}" toys frogs)
string(JSON dragged ERROR_VARIABLE none GET "${j}" toys frogs 1 onStage)
if(NOT frogs EQUAL 2 OR NOT dragged)
  fail("each tap places a frog, a touch on one places the next instead of picking it up: ${frogs} frogs")
endif()
read(switched j)
string(JSON frogs LENGTH "${j}" toys frogs)
if(NOT frogs EQUAL 0)
  fail("the next item takes the frog away: ${frogs} frogs")
endif()
