# The screen's edges stay painted through every shake, wave and zoom on the phone-4inch (1136 x 640, scale 2).
set(DEVICE phone-4inch)
include(${SRC}/support/screen_edges.cmake)
