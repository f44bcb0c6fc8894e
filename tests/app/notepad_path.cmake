# The shared touch path into the notepad (support/notepad_path.cmake) reaches an item on every
# device: the tab, Stuff, the page arrows of Stuff to the last category, its page arrows to its
# last item (bought first when it has a price), and that item's cell, which is chosen; a second
# choice goes back by the back arrow and reaches the first item of the first category.
cmake_policy(VERSION 3.20)
include(${SRC}/support/common.cmake)
include(${SRC}/support/notepad_path.cmake)
include(${SRC}/support/sweep_catalogue.cmake)

sweep_read_catalogue(${RESOURCES})
list(LENGTH sweep_categories n)
math(EXPR last_category "${n} - 1")
list(GET sweep_categories 0 key)
sweep_category_items(${key})
list(GET category_items 0 first)
list(GET sweep_categories ${last_category} key)
sweep_category_items(${key})
list(LENGTH category_items n)
math(EXPR last_item "${n} - 1")
list(GET category_items ${last_item} deep)

file(MAKE_DIRECTORY ${WORK}/data)
foreach(device phone phone-retina phone-4inch tablet)
  set(t 200)
  set(touch_id 1)
  set(script "2.0 raise-flag Idle\n")
  notepad_device(${device})
  notepad_choose(${last_category} ${last_item} ${item_locked_${deep}})
  math(EXPR t "${t} + 50")
  script_time(${t} at)
  string(APPEND script "${at} dump-state ${WORK}/${device}_deep.json\n")
  notepad_choose(0 0 FALSE)
  math(EXPR t "${t} + 50")
  script_time(${t} at)
  string(APPEND script "${at} dump-state ${WORK}/${device}_first.json\n${at} quit\n")
  file(WRITE ${WORK}/${device}.txt "${script}")
  # A first launch with the bucks and gold to buy either, the update offer already seen.
  file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>money</key><integer>100000</integer><key>coinsCount</key><integer>1000</integer>
<key>1.0_update_ad_key</key><integer>5</integer></dict></plist>
")
  run_grumbo(--headless --skip-logo --device ${device} --script ${WORK}/${device}.txt)
  expect_ok("the notepad's path on ${device}")
  foreach(check "deep;${deep}" "first;${first}")
    list(GET check 0 name)
    list(GET check 1 want)
    read(${device}_${name} j)
    string(JSON got GET "${j}" playField selectedItem)
    if(NOT got STREQUAL want)
      fail("on ${device} the notepad's path should choose ${want}: the stage holds '${got}'")
    endif()
  endforeach()
endforeach()
