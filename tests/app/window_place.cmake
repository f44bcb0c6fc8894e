# The window on a 1280 x 800 virtual display (Xvfb) for every device: it opens whole on the
# display, centred, at the size of the device's screen; on an 800 x 480 display, too small
# for the 4-inch phone's 1136 x 640, it is scaled down to fit with the same aspect. Skipped
# without Xvfb.
include(${SRC}/support/common.cmake)
require_virtual_display()

function(expect_windows screen devices)
  string(REPLACE "x" ";" size ${screen})
  list(GET size 0 sw)
  list(GET size 1 sh)
  math(EXPR timeout "240 * ${TIMEOUT_SCALE}")
  execute_process(COMMAND ${VIRTUAL_DISPLAY} ${screen}x24 bash ${SRC}/support/window_place.sh ${GRUMBO}
                          ${WORK} ${devices}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${timeout})
  if(NOT rc EQUAL 0)
    fail("windows on ${screen}: exit ${rc}\n${out}\n${err}")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  foreach(entry ${ARGN})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 device)
    list(GET entry 1 ww)
    list(GET entry 2 wh)
    set(found "")
    foreach(line ${lines})
      if(line MATCHES "^${device} (-?[0-9]+) (-?[0-9]+) ([0-9]+) ([0-9]+)$")
        set(found ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
      endif()
    endforeach()
    if(NOT found)
      fail("${device} on ${screen}: no window\n${out}")
    endif()
    list(GET found 0 x)
    list(GET found 1 y)
    list(GET found 2 w)
    list(GET found 3 h)
    math(EXPR right "${x} + ${w}")
    math(EXPR bottom "${y} + ${h}")
    math(EXPR cx "2 * ${x} + ${w} - ${sw}")  # twice the offset from the display's centre
    math(EXPR cy "2 * ${y} + ${h} - ${sh}")
    if(NOT w EQUAL ww OR NOT h EQUAL wh OR x LESS 0 OR y LESS 0 OR right GREATER sw OR bottom GREATER sh
       OR cx GREATER 1 OR cx LESS -1 OR cy GREATER 1 OR cy LESS -1)
      fail("${device} on ${screen}: the window is ${w}x${h} at ${x},${y}; want ${ww}x${wh}, whole and centred")
    endif()
  endforeach()
endfunction()

expect_windows(1280x800 "phone-4inch;phone-retina;tablet" "phone-4inch|1136|640" "phone-retina|960|640"
               "tablet|1024|768")
# 1136 x 640 scaled by 800 / 1136: 800 x 450.
expect_windows(800x480 "phone-4inch" "phone-4inch|800|450")
