# The notepad's pages keep their texts clear on the retina phone (960 x 640).
set(DEVICE phone-retina)
include(${SRC}/support/menu_layout.cmake)
