# The power-up fan with the developer option --fill-progression-slots on the 4-inch screen:
#   save_power_up_help_seen()            a fresh data folder whose save has seen every power-up's
#                                        help alert, so that a choice from the fan starts at once
#   power_up_choice(<out> <id> <x>)      the script lines of touch <id> that open the fan by the
#                                        lightning button at 2.0 s and choose the power-up at <x> at 3.2 s
#   power_up_get(<out> <json> <path>...) the value at <path> of the dump's power-up manager
#                                        (progression slots powerUpManager), "" when it is not there
include(${SRC}/support/common.cmake)

function(save_power_up_help_seen)
  file(REMOVE_RECURSE ${WORK}/data)
  file(MAKE_DIRECTORY ${WORK}/data)
  set(seen "")
  foreach(name PowerUpFire PowerUpMoney PowerUpXP PowerUpBee PowerUpVexmora PowerUpImmortality)
    string(APPEND seen "<key>${name}</key><integer>1</integer>")
  endforeach()
  file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict>${seen}</dict></plist>
")
endfunction()

function(power_up_choice out id x)
  set(${out} "2.0 touch-down ${id} 64 64
2.05 touch-up ${id} 64 64
3.2 touch-down ${id} ${x} 64
3.25 touch-up ${id} ${x} 64
" PARENT_SCOPE)
endfunction()

function(power_up_get out json)
  string(JSON v ERROR_VARIABLE none GET "${json}" progression slots powerUpManager ${ARGN})
  set(${out} "${v}" PARENT_SCOPE)
endfunction()
