# The menu fixtures (tests/ui/data) over the built resources, in ${WORK}/res: the fixture
# catalogue, and its sheets drawn by the resource build's own tool and registered with
# the game's sheets.
include(${SRC}/support/fixtures.cmake)
set(UI_DATA ${SRC}/../ui/data)
fixture_resources(${UI_DATA})
