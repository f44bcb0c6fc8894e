# The resource folder of a fixture set, in ${WORK}/res: the built resources with the set's
# catalogue over them, its sheets and images drawn by the resource build's own tool, and
# the sheets registered with the game's. SVGSHEET names that tool for the script.
#
#   fixture_resources(<data folder> [MORALITY] [SHEETS <name>...] [IMAGES <svg>...]
#                     [GAME_SHEETS <name>...])
#
# MORALITY copies the fixture catalogue's ElementsMorality.plist too. SHEETS are the
# folders of <data folder>/sheets to draw (all of them when not given), IMAGES the
# pictures to draw on their own, GAME_SHEETS the game's sheets (data/sheets) listed beside
# the drawn ones (all of them when not given).
#
# fixture_catalogue(<folder> [MORALITY]) is its first half for a set without art: the built
# resources in ${WORK}/res with the property lists of <folder> over them.
set(SVGSHEET ${RESOURCES}/../tools/svgsheet/svgsheet)

function(fixture_catalogue folder)
  cmake_parse_arguments(FX "MORALITY" "" "" ${ARGN})
  file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
  if(FX_MORALITY)
    file(COPY ${FIXTURE_CATALOGUE}/ElementsMorality.plist DESTINATION ${WORK}/res)
  endif()
  file(GLOB catalogue ${folder}/*.plist)
  file(COPY ${catalogue} DESTINATION ${WORK}/res)
endfunction()

function(fixture_resources data)
  cmake_parse_arguments(FX "MORALITY" "" "SHEETS;IMAGES;GAME_SHEETS" ${ARGN})
  set(res ${WORK}/res)
  if(FX_MORALITY)
    fixture_catalogue(${data}/catalogue MORALITY)
  else()
    fixture_catalogue(${data}/catalogue)
  endif()

  if(FX_SHEETS)
    set(sheet_dirs "")
    foreach(name ${FX_SHEETS})
      list(APPEND sheet_dirs ${data}/sheets/${name})
    endforeach()
  else()
    file(GLOB sheet_dirs LIST_DIRECTORIES true ${data}/sheets/*)
  endif()
  foreach(dir ${sheet_dirs})
    get_filename_component(sheet ${dir} NAME)
    file(GLOB art ${dir}/*.svg)
    execute_process(COMMAND ${SVGSHEET} sheet --name ${sheet} --out ${res} ${art} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "svgsheet could not draw the sheet ${sheet} (${rc})")
    endif()
  endforeach()
  foreach(image ${FX_IMAGES})
    execute_process(COMMAND ${SVGSHEET} image --out ${res} ${image} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "svgsheet could not draw the image ${image} (${rc})")
    endif()
  endforeach()

  set(game ${SRC}/../../data/sheets)
  if(FX_GAME_SHEETS)
    set(game_dirs "")
    foreach(name ${FX_GAME_SHEETS})
      list(APPEND game_dirs ${game}/${name})
    endforeach()
  else()
    file(GLOB game_dirs LIST_DIRECTORIES true ${game}/*)
  endif()
  execute_process(COMMAND ${SVGSHEET} list --out ${res}/SpriteFrameFiles.xml ${game_dirs} ${sheet_dirs}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "svgsheet could not list the sheets (${rc})")
  endif()
endfunction()
