# The notepad's pages keep their texts clear on the phone (480 x 320, scale 1).
set(DEVICE phone)
include(${SRC}/support/menu_layout.cmake)
