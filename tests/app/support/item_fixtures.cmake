# The resource folder of the item fixtures (tests/items/data) over the built resources:
# the fixture catalogue, and the fixtures' sheet drawn by the resource build's own tool
# and registered with the doll's and the HUD's. Sets GRUMBO to the fixture program.
include(${SRC}/support/common.cmake)
set(GRUMBO ${GRUMBO_FIXTURES})
set(ITEMS ${SRC}/../items/data)
file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
file(COPY ${FIXTURE_CATALOGUE}/ElementsMorality.plist DESTINATION ${WORK}/res)
file(GLOB catalogue ${ITEMS}/catalogue/*.plist)
file(COPY ${catalogue} DESTINATION ${WORK}/res)
set(SVGSHEET ${RESOURCES}/../tools/svgsheet/svgsheet)
file(GLOB item_art ${ITEMS}/sheets/TestItems/*.svg)
execute_process(COMMAND ${SVGSHEET} sheet --name TestItems --out ${WORK}/res ${item_art} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "svgsheet could not draw the items' sheet (${rc})")
endif()
execute_process(COMMAND ${SVGSHEET} list --out ${WORK}/res/SpriteFrameFiles.xml ${SRC}/../../data/sheets/Grumbo
                        ${SRC}/../../data/sheets/HUD ${ITEMS}/sheets/TestItems RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "svgsheet could not list the sheets (${rc})")
endif()
