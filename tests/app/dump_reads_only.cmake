# Writing a state dump only reads the game: one run with dumps taken on the loading scene, in the
# fade to the stage and in play (the progression layer's slots filled, as where a dump once
# changed the mission in the first slot and stalled the progress queue), and the same run without
# them, end in the same state.
include(${SRC}/support/common.cmake)

set(play "2.0 raise-flag Idle
2.5 select-item Buzzsaw
2.6 touch-down 1 850 180
2.8 touch-move 1 720 180
3.1 touch-move 1 610 175
3.4 touch-move 1 592 185
4.4 touch-up 1 560 180
4.5 quit
")
foreach(run plain dumped)
  file(REMOVE_RECURSE ${WORK}/data)
  if(run STREQUAL "dumped")
    set(lines "1.0 dump-state ${WORK}/loading.json\n1.6 dump-state ${WORK}/fade.json\n3.0 dump-state ${WORK}/saw.json\n")
  else()
    set(lines "")
  endif()
  file(WRITE ${WORK}/${run}.txt "${lines}${play}")
  run_grumbo(--headless --skip-logo --fill-progression-slots --script ${WORK}/${run}.txt
             --dump-state ${WORK}/${run}.json)
  expect_ok("the ${run} run")
endforeach()
read(loading js)
expect_json(js "HXLaunchNode" runningScene)
read(plain plain)
read(dumped dumped)
without_real_time(plain)
without_real_time(dumped)
string(JSON handed GET "${plain}" progressQueue handedOut)
if(handed LESS 1)
  fail("the run was to hand the progress queue's animations out (${handed})")
endif()
if(NOT plain STREQUAL dumped)
  # The sections that differ, and those only one of the runs has (a section made by a dump).
  foreach(pair "plain;dumped" "dumped;plain")
    list(GET pair 0 this)
    list(GET pair 1 other)
    foreach(i RANGE 0 200)
      string(JSON key ERROR_VARIABLE none MEMBER "${${this}}" ${i})
      if(none)
        break()
      endif()
      string(JSON a GET "${${this}}" ${key})
      string(JSON b ERROR_VARIABLE missing GET "${${other}}" ${key})
      if(missing)
        list(APPEND changed "${key} (only in the ${this} run)")
      elseif(NOT a STREQUAL b)
        list(APPEND changed ${key})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES changed)
  fail("the dumps changed the run; the sections that differ at its end: ${changed}")
endif()
