# Another item chosen while a screen covers the stage, run 4 of 4: the item finishes leaving once the
# cover closes, and the Pistol chosen under it takes the next touch.
set(RUN 4)
set(RUNS 4)
include(${SRC}/support/change_under_cover.cmake)
