# The notepad's pages, run 2 of 4, keep their texts and pictures in place on the tablet (1024 x 768).
set(DEVICE tablet)
set(RUN 2)
set(RUNS 4)
include(${SRC}/support/menu_layout.cmake)
