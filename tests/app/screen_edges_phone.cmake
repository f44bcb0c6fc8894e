# The screen's edges stay painted through every shake, wave and zoom on the phone (480 x 320, scale 1).
set(DEVICE phone)
include(${SRC}/support/screen_edges.cmake)
