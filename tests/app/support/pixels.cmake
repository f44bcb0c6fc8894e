# What a screenshot shows, read with pngprobe (tests/app/probe/): probe_pixels(<png> <x> <y> <w>
# <h> <r,g,b,tolerance> <prefix>) counts the pixels of the rectangle (pixels, origin bottom-left,
# as the scripts' positions) within the tolerance of the colour, and sets <prefix>_count, the
# rectangle's <prefix>_pixels and the box the matching pixels fill: <prefix>_x, _y, _w, _h
# (all 0 when none matches). PROBE_OUTSIDE, when set, lists discs "x,y,r" whose pixels are
# left out of the rectangle.
function(probe_pixels png x y w h colour prefix)
  set(discs "")
  foreach(disc ${PROBE_OUTSIDE})
    list(APPEND discs --outside ${disc})
  endforeach()
  execute_process(COMMAND ${PNGPROBE} ${discs} ${png} ${x} ${y} ${w} ${h} ${colour}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pngprobe ${png} ${x} ${y} ${w} ${h} ${colour}: exit ${rc}\n${err}")
  endif()
  string(JSON pixels GET "${out}" pixels)
  string(JSON count GET "${out}" colours 0 count)
  set(${prefix}_pixels ${pixels} PARENT_SCOPE)
  set(${prefix}_count ${count} PARENT_SCOPE)
  set(i 0)
  foreach(part x y w h)
    string(JSON v GET "${out}" colours 0 box ${i})
    set(${prefix}_${part} ${v} PARENT_SCOPE)
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

# A position of the dump in metres as whole points of the screen (30 a metre at scale 2).
function(screen_points metres out)
  string(REGEX MATCH "^(-?)([0-9]+)\\.?([0-9]*)" v "${metres}")
  set(frac "${CMAKE_MATCH_3}00")
  string(SUBSTRING "${frac}" 0 2 frac)
  math(EXPR r "${CMAKE_MATCH_1}(${CMAKE_MATCH_2} * 100 + 1${frac} - 100) * 30 / 100")
  set(${out} ${r} PARENT_SCOPE)
endfunction()
