# A sprite sheet whose frame has lost its place (the axe's rectangle written as a list, its size as
# words): the axe, chosen in the notepad and thrown, flies drawn from the stand-in picture, and one
# line names the sheet and the frame.
cmake_policy(VERSION 3.20)
include(${SRC}/support/common.cmake)
include(${SRC}/support/notepad_path.cmake)
include(${SRC}/support/sweep_catalogue.cmake)

file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
set(sheet ${WORK}/res/ColdWeapons@4Inch.plist)
file(READ ${sheet} text)
string(FIND "${text}" "<key>Axe.png</key>" at)
expect("the cold weapons' sheet has the axe's frame" NOT at EQUAL -1)
string(SUBSTRING "${text}" 0 ${at} head)
string(SUBSTRING "${text}" ${at} -1 axe)
string(FIND "${axe}" "</dict>" end)
string(SUBSTRING "${axe}" ${end} -1 tail)
string(SUBSTRING "${axe}" 0 ${end} axe)
string(REGEX REPLACE "(<key>textureRect</key>[ \t\n]*)<string>[^<]*</string>"
       "\\1<array><integer>589</integer><integer>223</integer></array>" axe "${axe}")
string(REGEX REPLACE "(<key>spriteSize</key>[ \t\n]*)<string>[^<]*</string>" "\\1<string>113 by 70</string>" axe "${axe}")
file(WRITE ${sheet} "${head}${axe}${tail}")

# The axe's cell in the notepad, bought with the bucks of the save.
sweep_read_catalogue(${RESOURCES})
set(category -1)
set(index 0)
foreach(key ${sweep_categories})
  sweep_category_items(${key})
  if("Axe" IN_LIST category_items)
    set(category ${index})
    break()
  endif()
  math(EXPR index "${index} + 1")
endforeach()
expect("the catalogue has the axe" category GREATER -1)

set(t 200)
set(touch_id 1)
set(script "2.0 raise-flag Idle\n")
notepad_device(phone-4inch)
notepad_choose(${category} ${item_index_Axe} ${item_locked_Axe})
# Aimed away from the doll and let go: the axe flies off to the left.
math(EXPR t "${t} + 60")
foreach(step "touch-down 90 300 300" "touch-move 90 250 280" "touch-move 90 200 260" "touch-up 90 200 260")
  script_time(${t} at)
  string(APPEND script "${at} ${step}\n")
  math(EXPR t "${t} + 10")
endforeach()
math(EXPR t "${t} + 5")
script_time(${t} at)
string(APPEND script "${at} screenshot ${WORK}/flying.png\n${at} dump-state ${WORK}/flying.json\n${at} quit\n")
file(WRITE ${WORK}/run.txt "${script}")

file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>money</key><integer>100000</integer>
<key>1.0_update_ad_key</key><integer>5</integer></dict></plist>
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("the axe of a broken sheet")

string(REPLACE ";" "," err "${GRUMBO_ERR}")
string(REGEX MATCHALL "[^\n]*Axe\\.png[^\n]*" lines "${err}")
list(LENGTH lines n)
expect("one line names the sheet and the axe's frame: ${lines}" n EQUAL 1 AND lines MATCHES "ColdWeapons@4Inch\\.plist")

read(flying j)
count_class("${j}" HXAxe axes)
expect("the thrown axe is on the field" axes EQUAL 1)
string(JSON len LENGTH "${j}" objects)
math(EXPR last "${len} - 1")
foreach(i RANGE ${last})
  string(JSON cls GET "${j}" objects ${i} class)
  if(cls STREQUAL "HXAxe")
    string(JSON x GET "${j}" objects ${i} nodes 0 0)
    string(JSON y GET "${j}" objects ${i} nodes 0 1)
  endif()
endforeach()
string(REGEX REPLACE "\\..*" "" x "${x}")
string(REGEX REPLACE "\\..*" "" y "${y}")
math(EXPR x0 "${x} - 60")
math(EXPR y0 "${y} - 60")
# The stand-in's sky and its dark outline, where the axe flies (the wall holds neither).
execute_process(COMMAND ${PNGPROBE} ${WORK}/flying.png ${x0} ${y0} 120 120 124,199,240,30 26,26,26,40
                OUTPUT_VARIABLE probe RESULT_VARIABLE rc)
expect("pngprobe: ${rc}" rc EQUAL 0)
string(JSON sky GET "${probe}" colours 0 count)
string(JSON outline GET "${probe}" colours 1 count)
expect("the thrown axe is drawn from the stand-in where it flies (${x}, ${y}): ${probe}" sky GREATER 200 AND outline GREATER 100)
