# Helpers for the end-to-end runs: run_grumbo(<args>...) runs the program in WORK and
# leaves its exit code in GRUMBO_RC and its error output in GRUMBO_ERR (within GRUMBO_TIMEOUT s, 120 by default,
# times the build's TIMEOUT_SCALE);
# run_headless_script(<what> <lines>) runs a script headless from the loading scene and
# fails unless it succeeds; read(<name> <var>) reads the dump <name>.json;
# expect_screens(<name>...) checks that each <name>.png is a whole 4-inch screen; expect_json(<var> <want>
# <path>...) checks one value of a read dump.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# A long run may set GRUMBO_TIMEOUT (seconds of the release build) before it; the build's
# TIMEOUT_SCALE lengthens it where the game runs slower (the sanitizers).
if(NOT DEFINED GRUMBO_TIMEOUT)
  set(GRUMBO_TIMEOUT 120)
endif()
if(NOT TIMEOUT_SCALE)
  set(TIMEOUT_SCALE 1)
endif()
# Headless runs fill the pixels only of the frames their screenshots read (--draw-frames
# captured): the others are visited and drawn as always, into one pixel. A run that measures
# its frames sets GRUMBO_DRAW_ALL_FRAMES.
macro(run_grumbo)
  set(_draw)
  set(_args ${ARGN})
  list(FIND _args --headless _headless)
  if(NOT GRUMBO_DRAW_ALL_FRAMES AND _headless GREATER -1)
    set(_draw --draw-frames captured)
  endif()
  math(EXPR _timeout "${GRUMBO_TIMEOUT} * ${TIMEOUT_SCALE}")
  execute_process(COMMAND ${GRUMBO} --data-dir ${WORK}/data ${_draw} ${ARGN}
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE GRUMBO_RC OUTPUT_VARIABLE GRUMBO_OUT ERROR_VARIABLE GRUMBO_ERR
                  TIMEOUT ${_timeout})
endmacro()

macro(expect_ok what)
  if(NOT GRUMBO_RC EQUAL 0)
    message(FATAL_ERROR "${what}: exit ${GRUMBO_RC}\n${GRUMBO_ERR}")
  endif()
endmacro()

macro(fail what)
  message(FATAL_ERROR "${what}")
endmacro()

# The script <lines> as ${WORK}/run.txt, run headless from the loading scene; <what> names
# the run when it fails.
function(run_headless_script what lines)
  file(WRITE ${WORK}/run.txt "${lines}")
  run_grumbo(--headless --skip-logo --script ${WORK}/run.txt)
  expect_ok("${what}")
endfunction()

# The virtual display's launcher in VIRTUAL_DISPLAY (support/virtual_display.sh, then the screen's
# size, then the command), for the window runs; support/window_run.sh has made sure that Xvfb is
# there before the run starts, or skipped the run.
macro(require_virtual_display)
  find_program(XVFB Xvfb REQUIRED)
  set(VIRTUAL_DISPLAY bash ${SRC}/support/virtual_display.sh)
endmacro()

macro(read name var)
  file(READ ${WORK}/${name}.json ${var})
endmacro()

# without_real_time(<var>): the dump in <var> less what measures the machine rather than the game
# (the frames' real times), for comparing two runs' dumps.
function(without_real_time var)
  string(JSON stripped ERROR_VARIABLE none REMOVE "${${var}}" frameTimes)
  if(NOT none)
    set(${var} "${stripped}" PARENT_SCOPE)
  endif()
endfunction()

# Fails unless the value at the path (the further arguments) of the JSON text in the variable
# named <json> is <want> (booleans as true and false).
macro(expect_json json want)
  string(JSON got GET "${${json}}" ${ARGN})
  if(got STREQUAL "ON")
    set(got true)
  elseif(got STREQUAL "OFF")
    set(got false)
  endif()
  if(NOT "${got}" STREQUAL "${want}")
    list(JOIN ARGN "." path)
    fail("${json}: ${path} is '${got}', want '${want}'")
  endif()
endmacro()

# Fails the run with the message unless the condition (the further arguments) holds.
function(expect what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${what}")
  endif()
endfunction()

# The width and height of a PNG file, from its header.
function(png_size file out_w out_h)
  file(READ ${file} hdr OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${hdr} 0 8 w)
  string(SUBSTRING ${hdr} 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out_w} ${w} PARENT_SCOPE)
  set(${out_h} ${h} PARENT_SCOPE)
endfunction()

# The whole-point centre of a dumped rectangle [x, y, w, h].
function(rect_centre rect out_x out_y)
  foreach(i 0 1 2 3)
    string(JSON v${i} GET ${rect} ${i})
    string(REGEX REPLACE "\\..*" "" v${i} "${v${i}}")
  endforeach()
  math(EXPR x "${v0} + ${v2} / 2")
  math(EXPR y "${v1} + ${v3} / 2")
  set(${out_x} ${x} PARENT_SCOPE)
  set(${out_y} ${y} PARENT_SCOPE)
endfunction()

# Whether every part of the doll in the dump <json> is attached: TRUE or FALSE in <out>.
function(doll_whole json out)
  set(whole TRUE)
  foreach(i RANGE 0 5)
    string(JSON a GET ${json} character parts ${i} attached)
    if(NOT a)
      set(whole FALSE)
    endif()
  endforeach()
  set(${out} ${whole} PARENT_SCOPE)
endfunction()

# Each ${WORK}/<name>.png is a screenshot of the whole 1136 x 640 screen.
function(expect_screens)
  foreach(name ${ARGN})
    png_size(${WORK}/${name}.png w h)
    if(NOT w EQUAL 1136 OR NOT h EQUAL 640)
      message(FATAL_ERROR "${name}.png is ${w}x${h}, want 1136x640")
    endif()
  endforeach()
endfunction()

# The indices in the dump's registry of its objects of the class, in its order.
function(objects_of_class json cls out)
  set(found "")
  string(JSON len LENGTH "${json}" objects)
  if(len GREATER 0)
    math(EXPR last "${len} - 1")
    foreach(i RANGE ${last})
      string(JSON c GET "${json}" objects ${i} class)
      if(c STREQUAL cls)
        list(APPEND found ${i})
      endif()
    endforeach()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# How many objects of the class the dump's registry holds.
function(count_class json cls out)
  objects_of_class("${json}" ${cls} found)
  list(LENGTH found n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# The index in the dump's registry of its first object of the class (-1 when it holds none).
function(object_of_class json cls out)
  objects_of_class("${json}" ${cls} found)
  set(first -1)
  list(LENGTH found n)
  if(n GREATER 0)
    list(GET found 0 first)
  endif()
  set(${out} ${first} PARENT_SCOPE)
endfunction()
