# The screen's edges stay painted through every shake, wave and zoom on the tablet (1024 x 768, scale 2).
set(DEVICE tablet)
include(${SRC}/support/screen_edges.cmake)
