# Biting jaws and false teeth from end to end on the real catalogue: a pair put on the floor
# hops, leaps at the doll after 2 s, welds on and bites once a second; a finger holding it
# stops the biting (a second run of the same seed touches it where the first found it); the
# teeth bite without exploding; a pair of the fixture data that explodes 3 s after each weld
# blows up. Screenshot: the jaws on the doll.
include(${SRC}/support/seeded.cmake)

set(place "2.0 raise-flag Idle
1.5 select-item Jaws
2.0 touch-down 1 120 70
2.05 touch-up 1 120 70
")
run_seeded("jaws run" "${place}
2.2 dump-state ${WORK}/free.json
7.5 dump-state ${WORK}/biting.json
7.6 screenshot ${WORK}/jaws.png
9.5 dump-state ${WORK}/later.json
9.6 quit
")

read(free j)
string(JSON n LENGTH "${j}" biters)
string(JSON item GET "${j}" biters 0 itemID)
string(JSON clung GET "${j}" biters 0 clung)
if(NOT n EQUAL 1 OR NOT item STREQUAL "Jaws" OR clung)
  fail("a touch on the floor puts one free pair of jaws there: ${n} pairs, ${item}, clung ${clung}")
endif()
read(biting j)
string(JSON clung GET "${j}" biters 0 clung)
string(JSON part GET "${j}" biters 0 bittenPart)
string(JSON leaps GET "${j}" biters 0 leaps)
string(JSON bites1 GET "${j}" biters 0 bites)
string(JSON health1 GET "${j}" character health)
string(JSON clings ERROR_VARIABLE none GET "${j}" progression messages Jaws_Cling)
if(NOT clung OR part STREQUAL "body" OR part STREQUAL "" OR leaps LESS 1 OR bites1 LESS 1 OR NOT clings GREATER 0)
  fail("the jaws leapt at a limb or the head and bite it: clung ${clung}, part ${part}, ${leaps} leaps, ${bites1} bites, ${clings} Jaws_Cling reports")
endif()
read(later j)
string(JSON bites2 GET "${j}" biters 0 bites)
string(JSON health2 GET "${j}" character health)
math(EXPR more "${bites2} - ${bites1}")
if(more LESS 1 OR more GREATER 3 OR NOT health2 LESS health1)
  fail("the jaws bite about once a second: ${more} bites in 2 s, health ${health1} then ${health2}")
endif()

# The same run, with a finger on the jaws where they were at 7.5 s.
read(biting j)
string(JSON x GET "${j}" biters 0 position 0)
string(JSON y GET "${j}" biters 0 position 1)
string(REGEX REPLACE "\\..*" "" xi "${x}")
string(REGEX REPLACE "\\..*" "" yi "${y}")
run_seeded("jaws held" "${place}
2.2 dump-state ${WORK}/free2.json
7.5 dump-state ${WORK}/before.json
7.5 touch-down 5 ${xi} ${yi}
7.6 dump-state ${WORK}/held.json
9.5 dump-state ${WORK}/stillheld.json
9.6 quit
")
read(held j)
string(JSON held GET "${j}" biters 0 held)
string(JSON b1 GET "${j}" biters 0 bites)
read(stillheld j)
string(JSON b2 GET "${j}" biters 0 bites)
read(before j)
string(JSON bx GET "${j}" biters 0 position 0)
if(NOT held OR NOT b1 EQUAL b2)
  fail("a finger holding the jaws stops the biting: held ${held}, ${b1} then ${b2} bites (jaws at ${bx}, touched at ${xi})")
endif()

# The false teeth bite and never explode.
run_seeded("teeth run" "2.0 raise-flag Idle
1.5 select-item FakeTeeth
2.0 touch-down 1 820 70
2.05 touch-up 1 820 70
9.0 dump-state ${WORK}/teeth.json
9.1 quit
")
read(teeth j)
string(JSON cls GET "${j}" biters 0 class)
string(JSON flipped GET "${j}" biters 0 flipped)
string(JSON bites GET "${j}" biters 0 bites)
string(JSON part GET "${j}" biters 0 bittenPart)
string(JSON booms ERROR_VARIABLE none GET "${j}" explosions count)
if(NOT booms)
  set(booms 0)  # no explosion section: nothing exploded
endif()
if(NOT cls STREQUAL "HXFalseTeeth" OR NOT flipped OR bites LESS 1 OR part STREQUAL "body" OR NOT booms EQUAL 0)
  fail("teeth right of the doll face left, bite a limb or the head and never explode: ${cls}, flipped ${flipped}, ${bites} bites on ${part}, ${booms} explosions")
endif()

# The fixture's exploding pair: the real catalogue with one more definition and controller.
file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
# Each fragment goes in after the first "<dict>" (or "<array>") following its marker.
foreach(splice "ItemsDefinition.plist;JawsBombDefinition.xml;<plist;<dict>"
               "ControllersDescription.plist;JawsBombController.xml;<plist;<dict>"
               "items.plist;JawsBombItem.xml;<key>Creatures</key>;<array>")
  list(GET splice 0 plist)
  list(GET splice 1 fragment)
  list(GET splice 2 marker)
  list(GET splice 3 opening)
  file(READ ${WORK}/res/${plist} text)
  file(READ ${SRC}/data/biters/${fragment} entry)
  string(FIND "${text}" "${marker}" at)
  string(SUBSTRING "${text}" ${at} -1 rest)
  string(FIND "${rest}" "${opening}" off)
  string(LENGTH "${opening}" len)
  math(EXPR at "${at} + ${off} + ${len}")
  string(SUBSTRING "${text}" 0 ${at} head)
  string(SUBSTRING "${text}" ${at} -1 tail)
  file(WRITE ${WORK}/res/${plist} "${head}\n${entry}${tail}")
endforeach()
set(dumps "")
foreach(t RANGE 20 90 2)
  string(APPEND dumps "${t}.0e-1 dump-state ${WORK}/bomb${t}.json\n")
endforeach()
run_seeded("exploding jaws" "2.0 raise-flag Idle
1.5 select-item JawsBomb
2.0 touch-down 1 120 70
2.05 touch-up 1 120 70
${dumps}9.2 quit
" --resources ${WORK}/res)
# The first dump with the pair clung, and the first without it.
set(welded "")
set(gone "")
foreach(t RANGE 20 90 2)
  read(bomb${t} j)
  string(JSON n LENGTH "${j}" biters)
  if(n EQUAL 0 AND welded AND NOT gone)
    set(gone ${t})
    string(JSON booms GET "${j}" explosions count)
    string(JSON reported GET "${j}" progression messages JawsBomb_ClingExplosion)
  elseif(n EQUAL 1 AND NOT welded)
    string(JSON clung GET "${j}" biters 0 clung)
    string(JSON delay GET "${j}" biters 0 explodeAfterBiteDelay)
    if(clung)
      set(welded ${t})
    endif()
  endif()
endforeach()
if(NOT welded OR NOT gone)
  fail("the exploding pair welded on (at ${welded} tenths) and went (at ${gone} tenths)")
endif()
math(EXPR after "${gone} - ${welded}")
if(after LESS 29 OR after GREATER 32 OR NOT delay EQUAL 3 OR NOT booms EQUAL 1 OR NOT reported EQUAL 1)
  fail("3 s after its weld the pair blew up: ${after} tenths, delay ${delay}, ${booms} explosions, reported ${reported}")
endif()
expect_screens(jaws)
