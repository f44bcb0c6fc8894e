# The notepad's pages keep their texts clear on the tablet (1024 x 768).
set(DEVICE tablet)
include(${SRC}/support/menu_layout.cmake)
