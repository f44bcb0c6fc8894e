# The notepad's pages, run 1 of 4, keep their texts and pictures in place on the 4-inch phone (1136 x 640).
set(DEVICE phone-4inch)
set(RUN 1)
set(RUNS 4)
include(${SRC}/support/menu_layout.cmake)
