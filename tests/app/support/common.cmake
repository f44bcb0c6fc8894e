# Helpers for the end-to-end runs: run_grumbo(<args>...) runs the program in WORK and
# leaves its exit code in GRUMBO_RC and its error output in GRUMBO_ERR.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

macro(run_grumbo)
  execute_process(COMMAND ${GRUMBO} --data-dir ${WORK}/data ${ARGN}
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE GRUMBO_RC OUTPUT_VARIABLE GRUMBO_OUT ERROR_VARIABLE GRUMBO_ERR
                  TIMEOUT 120)
endmacro()

macro(expect_ok what)
  if(NOT GRUMBO_RC EQUAL 0)
    message(FATAL_ERROR "${what}: exit ${GRUMBO_RC}\n${GRUMBO_ERR}")
  endif()
endmacro()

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
