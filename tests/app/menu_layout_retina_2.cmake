# The notepad's pages, run 2 of 4, keep their texts and pictures in place on the retina phone (960 x 640).
set(DEVICE phone-retina)
set(RUN 2)
set(RUNS 4)
include(${SRC}/support/menu_layout.cmake)
