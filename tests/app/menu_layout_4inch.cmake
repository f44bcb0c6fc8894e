# The notepad's pages keep their texts clear on the 4-inch phone (1136 x 640).
set(DEVICE phone-4inch)
include(${SRC}/support/menu_layout.cmake)
