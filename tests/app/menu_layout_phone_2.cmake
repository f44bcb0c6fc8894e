# The notepad's pages, run 2 of 4, keep their texts and pictures in place on the phone (480 x 320, scale 1).
set(DEVICE phone)
set(RUN 2)
set(RUNS 4)
include(${SRC}/support/menu_layout.cmake)
