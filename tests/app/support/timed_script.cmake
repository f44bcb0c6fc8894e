# Writing a script by its times in whole hundredths of a second (a number or a sum such as
# "${t} + 20"), into the caller's `script`:
#   script_at(<hundredths> <line>)   appends "<seconds> <line>"
#   script_tap(<hundredths> <x y>)   a tap at <x y> by the next touch id (the caller's `id`, counted
#                                    up), up 0.05 s after it went down
include_guard(GLOBAL)

macro(script_at hundredths what)
  math(EXPR _script_t "${hundredths}")
  math(EXPR _script_s "${_script_t} / 100")
  math(EXPR _script_c "${_script_t} % 100")
  if(_script_c LESS 10)
    set(_script_c "0${_script_c}")
  endif()
  string(APPEND script "${_script_s}.${_script_c} ${what}\n")
endmacro()

macro(script_tap hundredths where)
  math(EXPR id "${id} + 1")
  math(EXPR _script_down "${hundredths}")
  script_at(${_script_down} "touch-down ${id} ${where}")
  script_at("${_script_down} + 5" "touch-up ${id} ${where}")
endmacro()
