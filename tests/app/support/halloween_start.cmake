# The start of the Halloween pack's runs: the common helpers and a saved state with 1000 bucks
# and the update offer already seen, so that nothing covers the stage.
include(${SRC}/support/bucks_start.cmake)
