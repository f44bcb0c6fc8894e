# The menu fixtures (tests/ui/data) over the built resources, in ${WORK}/res: the fixture
# catalogue, and its sheets drawn by the resource build's own tool and registered with
# the game's sheets.
set(UI_DATA ${SRC}/../ui/data)
file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
file(GLOB ui_catalogue ${UI_DATA}/catalogue/*.plist)
file(COPY ${ui_catalogue} DESTINATION ${WORK}/res)
set(SVGSHEET ${RESOURCES}/../tools/svgsheet/svgsheet)
file(GLOB ui_sheets LIST_DIRECTORIES true ${UI_DATA}/sheets/*)
foreach(dir ${ui_sheets})
  get_filename_component(sheet ${dir} NAME)
  file(GLOB art ${dir}/*.svg)
  execute_process(COMMAND ${SVGSHEET} sheet --name ${sheet} --out ${WORK}/res ${art} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "svgsheet could not draw the sheet ${sheet} (${rc})")
  endif()
endforeach()
file(GLOB game_sheets LIST_DIRECTORIES true ${SRC}/../../data/sheets/*)
execute_process(COMMAND ${SVGSHEET} list --out ${WORK}/res/SpriteFrameFiles.xml ${game_sheets} ${ui_sheets}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "svgsheet could not list the sheets (${rc})")
endif()
