# A tap on the camera while the stage fades in from the loading scene (from about 1.1 s to 1.55 s
# of a first launch with --skip-logo) opens the photo screen once the stage is in: it shows the
# photo of the stage, and its close button (top right of the 1136 x 640 screen) takes the player
# back, after which a tap there is a tap on the stage.
include(${SRC}/support/seeded.cmake)
include(${SRC}/support/pixels.cmake)

run_seeded("a camera tap during the fade-in" "1.2 dump-state ${WORK}/fading.json
1.4 touch-down 1 568 42
1.45 touch-up 1 568 42
2.5 dump-state ${WORK}/photo.json
2.5 screenshot ${WORK}/photo.png
3.0 touch-down 2 1064 568
3.05 touch-up 2 1064 568
4.0 dump-state ${WORK}/back.json
4.5 touch-down 3 1064 568
4.55 touch-up 3 1064 568
5.5 dump-state ${WORK}/stage.json
5.6 quit
")
read(fading j)
expect_json(j "QKTransitionFade" runningScene)
read(photo j)
expect_json(j "true" photo screenShown)
expect_json(j "2" director scenesInStack)
# The photo's wallpaper, left of the picture on the wall, is no blank white.
probe_pixels(${WORK}/photo.png 220 360 140 140 255,255,255,8 blank)
math(EXPR half "${blank_pixels} / 2")
if(blank_count GREATER half)
  fail("the photo screen should show the photo of the stage: ${blank_count} of ${blank_pixels} pixels blank")
endif()
foreach(d back stage)
  read(${d} j)
  expect_json(j "HXGameScene" runningScene)
  expect_json(j "1" director scenesInStack)
endforeach()
