# The notepad's road to an item on the menu fixtures (tests/ui/data), only by touches:
# the tab, "Stuff", a category, the next and previous page arrows, an item; the notepad
# closes with the item's controller installed, a touch on the stage uses it, and the
# recycle bin (one touch opens it, the next one empties the stage). Then the empty decor
# page and the odd entries' page, whose unknown controller class changes nothing.
include(${SRC}/support/common.cmake)
include(${SRC}/support/ui_fixtures.cmake)
set(GRUMBO ${GRUMBO_FIXTURES})

file(WRITE ${WORK}/run.txt "# tab, Stuff, a category, page arrows, an item
2.0 raise-flag Idle
2 touch-down 1 60 600
2.05 touch-up 1 60 600
3 screenshot ${WORK}/main.png
3.05 dump-state ${WORK}/main.json
3.2 touch-down 2 150 445
3.25 touch-up 2 150 445
3.8 screenshot ${WORK}/stuff.png
3.85 dump-state ${WORK}/stuff.json
4 touch-down 3 150 445
4.05 touch-up 3 150 445
4.6 screenshot ${WORK}/items.png
4.65 dump-state ${WORK}/items.json
4.8 touch-down 4 382 57
4.85 touch-up 4 382 57
5.3 screenshot ${WORK}/items2.png
5.35 dump-state ${WORK}/items2.json
5.5 touch-down 5 69 57
5.55 touch-up 5 69 57
6 touch-down 6 150 445
6.05 touch-up 6 150 445
6.8 dump-state ${WORK}/selected.json
7 touch-down 7 800 350
7.05 touch-up 7 800 350
8 dump-state ${WORK}/used.json
8.2 touch-down 8 1110 30
8.25 touch-up 8 1110 30
8.5 screenshot ${WORK}/bin_open.png
8.55 dump-state ${WORK}/bin_open.json
8.6 touch-down 9 1110 30
8.65 touch-up 9 1110 30
9.4 dump-state ${WORK}/emptied.json
9.6 touch-down 10 60 600
9.65 touch-up 10 60 600
10.4 touch-down 11 69 608
10.45 touch-up 11 69 608
10.8 touch-down 12 69 608
10.85 touch-up 12 69 608
11.2 touch-down 13 333 445
11.25 touch-up 13 333 445
11.8 screenshot ${WORK}/decor.png
11.85 dump-state ${WORK}/decor.json
12 touch-down 14 69 608
12.05 touch-up 14 69 608
12.4 touch-down 15 150 445
12.45 touch-up 15 150 445
12.8 touch-down 16 333 445
12.85 touch-up 16 333 445
13.4 screenshot ${WORK}/oddities.png
13.45 dump-state ${WORK}/oddities.json
13.6 touch-down 17 150 180
13.65 touch-up 17 150 180
14.4 dump-state ${WORK}/unknown.json
14.5 quit
")
run_grumbo(--headless --skip-logo --resources ${WORK}/res --script ${WORK}/run.txt)
expect_ok("notepad run")

function(read_json name out)
  file(READ ${WORK}/${name}.json text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
# The notepad's state, its page stack as kind:page words, and its cells' ids or keys.
function(notepad_summary json out_state out_stack out_cells)
  string(JSON state GET ${json} menu notepad state)
  string(JSON n LENGTH ${json} menu notepad pageStack)
  set(stack "")
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON kind GET ${json} menu notepad pageStack ${i} kind)
    string(JSON page GET ${json} menu notepad pageStack ${i} page)
    list(APPEND stack "${kind}:${page}")
  endforeach()
  string(JSON n LENGTH ${json} menu notepad cells)
  set(cells "")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON id ERROR_VARIABLE none GET ${json} menu notepad cells ${i} itemID)
      if(none)
        string(JSON id GET ${json} menu notepad cells ${i} key)
      endif()
      list(APPEND cells "${id}")
    endforeach()
  endif()
  set(${out_state} "${state}" PARENT_SCOPE)
  set(${out_stack} "${stack}" PARENT_SCOPE)
  set(${out_cells} "${cells}" PARENT_SCOPE)
endfunction()
function(expect_page name want_state want_stack want_cells)
  read_json(${name} j)
  notepad_summary("${j}" state stack cells)
  if(NOT state STREQUAL want_state OR NOT "${stack}" STREQUAL "${want_stack}" OR NOT "${cells}" STREQUAL "${want_cells}")
    message(FATAL_ERROR "${name}: notepad ${state} [${stack}] cells [${cells}], want ${want_state} [${want_stack}] [${want_cells}]")
  endif()
endfunction()

expect_page(main open "main:0" "Stuff;Decor;Profile;Extra")
expect_page(stuff open "main:0;stuff:0" "TestTools;TestOddities")
# The entry hidden until a future day leaves its slot empty.
expect_page(items open "main:0;stuff:0;items:0" "TestCrate;TestAnvil;TestSafe")
expect_page(items2 open "main:0;stuff:0;items:1" "TestPrize")
expect_page(selected closed "main:0;stuff:0;items:0" "TestCrate;TestAnvil;TestSafe")
expect_page(decor open "main:0;decor:0" "HXFonBox;HXFonWallpaper")
# An entry without icon or representation has no cell; a bad "hideBefore" shows the item.
expect_page(oddities open "main:0;stuff:0;items:0" "TestNoIcon;TestBadDate;TestUnknown")

read_json(items j)
string(JSON next GET ${j} menu notepad nextPageButton)
string(JSON prev GET ${j} menu notepad previousPageButton)
string(JSON dots GET ${j} menu notepad dots)
if(NOT next OR prev OR NOT dots EQUAL 2)
  message(FATAL_ERROR "first of two pages: next arrow ${next}, previous ${prev}, ${dots} dots")
endif()
read_json(selected j)
string(JSON controller GET ${j} playField controller)
string(JSON item GET ${j} playField selectedItem)
if(NOT controller STREQUAL "HXObjectCreateController" OR NOT item STREQUAL "TestCrate")
  message(FATAL_ERROR "the crate's tap should install its controller: ${item} ${controller}")
endif()
read_json(used j)
string(JSON n LENGTH ${j} objects)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "a touch on the stage should make one crate, the field holds ${n} objects")
endif()
read_json(bin_open j)
string(JSON open GET ${j} menu recycle open)
string(JSON n LENGTH ${j} objects)
if(NOT open OR NOT n EQUAL 1)
  message(FATAL_ERROR "the first touch on the bin opens it and clears nothing: open ${open}, ${n} objects")
endif()
read_json(emptied j)
string(JSON open GET ${j} menu recycle open)
string(JSON n LENGTH ${j} objects)
if(open OR NOT n EQUAL 0)
  message(FATAL_ERROR "the second touch empties the stage and the bin wobbles shut: open ${open}, ${n} objects")
endif()
read_json(unknown j)
string(JSON state GET ${j} menu notepad state)
if(NOT state STREQUAL "closed")
  message(FATAL_ERROR "choosing the item of an unknown class still closes the notepad: ${state}")
endif()
foreach(line "TestNoIcon: no icon" "TestBadDate: \"hideBefore\"" "TestUnknown names the controller class")
  string(FIND "${GRUMBO_ERR}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log should say \"${line}\":\n${GRUMBO_ERR}")
  endif()
endforeach()
expect_screens(main stuff items items2 decor oddities bin_open)
