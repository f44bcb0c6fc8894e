# Filling only the frames a screenshot reads changes nothing a tester sees: the same script run
# with --draw-frames all and captured writes the same pictures, mid-run and at the end, and
# the same dump; the frames between are still drawn (the draw calls are counted alike).
include(${SRC}/support/common.cmake)

set(script "2.0 raise-flag Idle
2.2 screenshot SHOTS/stage.png
2.5 select-item Buzzsaw
2.7 touch-down 1 850 180
2.9 touch-move 1 700 180
3.3 touch-move 1 600 180
3.5 screenshot SHOTS/saw.png
3.6 touch-up 1 600 180
4.2 quit
")
foreach(mode all captured)
  file(MAKE_DIRECTORY ${WORK}/${mode})
  string(REPLACE "SHOTS" "${WORK}/${mode}" lines "${script}")
  file(WRITE ${WORK}/${mode}.txt "${lines}")
  file(REMOVE_RECURSE ${WORK}/data)
  set(GRUMBO_DRAW_ALL_FRAMES TRUE)  # the mode is this test's own choice
  run_grumbo(--headless --skip-logo --draw-frames ${mode} --script ${WORK}/${mode}.txt
             --screenshot ${WORK}/${mode}/end.png --dump-state ${WORK}/${mode}/end.json)
  expect_ok("the run with --draw-frames ${mode}")
endforeach()
foreach(shot stage saw end)
  file(SHA256 ${WORK}/all/${shot}.png a)
  file(SHA256 ${WORK}/captured/${shot}.png b)
  expect("${shot}.png differs between --draw-frames all and captured" a STREQUAL b)
endforeach()
file(READ ${WORK}/all/end.json all)
file(READ ${WORK}/captured/end.json captured)
string(REPLACE "${WORK}/all" "" all "${all}")
string(REPLACE "${WORK}/captured" "" captured "${captured}")
without_real_time(all)
without_real_time(captured)
string(JSON calls GET "${all}" director drawCalls)
expect("the run drew nothing: ${calls} draw calls" calls GREATER 0)
expect("the dumps differ between --draw-frames all and captured" all STREQUAL captured)

# A mode that is neither is refused.
run_grumbo(--headless --skip-logo --draw-frames some --frames 2)
expect("--draw-frames some was taken" NOT GRUMBO_RC EQUAL 0)
