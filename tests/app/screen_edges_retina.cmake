# The screen's edges stay painted through every shake, wave and zoom on the phone-retina (960 x 640, scale 2).
set(DEVICE phone-retina)
include(${SRC}/support/screen_edges.cmake)
