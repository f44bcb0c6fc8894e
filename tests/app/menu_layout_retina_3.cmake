# The notepad's pages, run 3 of 4, keep their texts and pictures in place on the retina phone (960 x 640).
set(DEVICE phone-retina)
set(RUN 3)
set(RUNS 4)
include(${SRC}/support/menu_layout.cmake)
