# The resource folder of the item fixtures (tests/items/data) over the built resources:
# the fixture catalogue, and the fixtures' sheet drawn by the resource build's own tool
# and registered with the doll's and the HUD's. Sets GRUMBO to the fixture program.
include(${SRC}/support/common.cmake)
include(${SRC}/support/fixtures.cmake)
set(GRUMBO ${GRUMBO_FIXTURES})
set(ITEMS ${SRC}/../items/data)
fixture_resources(${ITEMS} MORALITY SHEETS TestItems GAME_SHEETS Grumbo HUD)
