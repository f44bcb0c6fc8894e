# The notepad by touches, the way a player reaches an item: the tab, "Stuff", the category's cell
# (its Stuff page by the page arrows), the item's page by the page arrows, the item's cell. The
# notepad keeps its pages between openings, so each choice starts from the page the previous one
# left; a locked cell is tapped twice (the first tap buys the item, the second chooses it).
#
# The places come from the notepad's own layout: its page is laid out in units of half the content
# scale, 466 x 640 of them, and hangs open from the top of the screen; the tab sits at the top-left
# corner. The taps are script lines gathered in `script`, at times kept in hundredths of a second in
# `t`; every tap is a new finger, numbered from `touch_id` on.
#
#   notepad_device(<device>)         phone, phone-retina, phone-4inch or tablet
#   notepad_open_tab()               the tap on the tab that opens the notepad (notepad_choose
#                                    taps it first unless `notepad_open` is TRUE)
#   notepad_choose(<category> <item> <locked>)
#                                    the taps from wherever the notepad was left to the cell of the
#                                    <item>-th item (from 0) of the <category>-th category (from 0 in
#                                    "ItemCategories.plist"); <locked> TRUE taps the cell once more;
#                                    the choice shuts the notepad (set `notepad_open` TRUE where a
#                                    page opened over it leaves it open)
#   notepad_before_choice            (hook) a macro run just before the tap that chooses the item
#   script_time(<hundredths> <out>)  the time as the script writes it ("3.05")

# The content scale and the screen of each device.
set(NOTEPAD_DEVICE_phone 1 480 320)
set(NOTEPAD_DEVICE_phone-retina 2 960 640)
set(NOTEPAD_DEVICE_phone-4inch 2 1136 640)
set(NOTEPAD_DEVICE_tablet 2 1024 768)

# Where the notepad's fingers rest: four cells a page, the page arrows, the back arrow.
set(NOTEPAD_CELLS "150 445" "333 445" "150 180" "333 180")
set(NOTEPAD_NEXT_PAGE 382 57)
set(NOTEPAD_PREVIOUS_PAGE 69 57)
set(NOTEPAD_BACK 69 608)
# How long a tap waits for what it does: the tab's opening (a bounce of half a second), a page.
set(NOTEPAD_OPENING 75)
set(NOTEPAD_PAGE_TURN 30)
set(NOTEPAD_BUYING 40)

if(NOT DEFINED t)
  set(t 200)
endif()
if(NOT DEFINED touch_id)
  set(touch_id 1)
endif()
if(NOT DEFINED script)
  set(script "")
endif()

function(script_time hundredths out)
  math(EXPR whole "${hundredths} / 100")
  math(EXPR part "${hundredths} % 100 + 100")
  string(SUBSTRING "${part}" 1 2 part)
  set(${out} "${whole}.${part}" PARENT_SCOPE)
endfunction()

macro(notepad_device device)
  if(NOT DEFINED NOTEPAD_DEVICE_${device})
    message(FATAL_ERROR "no notepad layout for the device ${device}")
  endif()
  list(GET NOTEPAD_DEVICE_${device} 0 notepad_s)
  list(GET NOTEPAD_DEVICE_${device} 1 notepad_w)
  list(GET NOTEPAD_DEVICE_${device} 2 notepad_h)
  math(EXPR notepad_top "${notepad_h} - 320 * ${notepad_s}")
  # The notepad starts closed on its main page.
  set(notepad_depth 1)
  set(notepad_stuff_page 0)
  set(notepad_category -1)
  set(notepad_page 0)
  set(notepad_open FALSE)
endmacro()

# A tap at a point of the screen in tenths of a point, then <wait> hundredths.
macro(notepad_tap_tenths x10 y10 wait)
  math(EXPR notepad_xw "${x10} / 10")
  math(EXPR notepad_xf "${x10} % 10")
  math(EXPR notepad_yw "${y10} / 10")
  math(EXPR notepad_yf "${y10} % 10")
  script_time(${t} notepad_down)
  math(EXPR t "${t} + 5")
  script_time(${t} notepad_up)
  string(APPEND script "${notepad_down} touch-down ${touch_id} ${notepad_xw}.${notepad_xf} ${notepad_yw}.${notepad_yf}\n"
                       "${notepad_up} touch-up ${touch_id} ${notepad_xw}.${notepad_xf} ${notepad_yw}.${notepad_yf}\n")
  math(EXPR touch_id "${touch_id} + 1")
  math(EXPR t "${t} + ${wait} - 5")
endmacro()

# A tap at a point of the open page in layout units.
macro(notepad_tap ux uy wait)
  math(EXPR notepad_x10 "${ux} * 5 * ${notepad_s}")
  math(EXPR notepad_y10 "${uy} * 5 * ${notepad_s} + ${notepad_top} * 10")
  notepad_tap_tenths(${notepad_x10} ${notepad_y10} ${wait})
endmacro()

macro(notepad_tap_cell index wait)
  math(EXPR notepad_slot "${index} % 4")
  list(GET NOTEPAD_CELLS ${notepad_slot} notepad_cell)
  separate_arguments(notepad_cell)
  notepad_tap(${notepad_cell} ${wait})
endmacro()

# Turns the shown page from <page variable>'s page to <to> by the arrows.
macro(notepad_turn_to page_var to)
  while(${page_var} LESS ${to})
    notepad_tap(${NOTEPAD_NEXT_PAGE} ${NOTEPAD_PAGE_TURN})
    math(EXPR ${page_var} "${${page_var}} + 1")
  endwhile()
  while(${page_var} GREATER ${to})
    notepad_tap(${NOTEPAD_PREVIOUS_PAGE} ${NOTEPAD_PAGE_TURN})
    math(EXPR ${page_var} "${${page_var}} - 1")
  endwhile()
endmacro()

macro(notepad_before_choice)
endmacro()

# The tab opens the notepad on the page it was left on.
macro(notepad_open_tab)
  math(EXPR notepad_x10 "365 * ${notepad_s}")
  math(EXPR notepad_y10 "(${notepad_h} - 8 * ${notepad_s}) * 10")
  notepad_tap_tenths(${notepad_x10} ${notepad_y10} ${NOTEPAD_OPENING})
  set(notepad_open TRUE)
endmacro()

macro(notepad_choose category item locked)
  if(NOT notepad_open)
    notepad_open_tab()
  endif()
  set(notepad_open FALSE)
  if(notepad_depth EQUAL 3 AND NOT notepad_category EQUAL ${category})
    notepad_tap(${NOTEPAD_BACK} ${NOTEPAD_PAGE_TURN})
    set(notepad_depth 2)
  endif()
  if(notepad_depth EQUAL 1)
    notepad_tap_cell(0 ${NOTEPAD_PAGE_TURN})  # Stuff
    set(notepad_depth 2)
  endif()
  if(notepad_depth EQUAL 2)
    math(EXPR notepad_want "${category} / 4")
    notepad_turn_to(notepad_stuff_page ${notepad_want})
    notepad_tap_cell(${category} ${NOTEPAD_PAGE_TURN})
    set(notepad_depth 3)
    set(notepad_category ${category})
    set(notepad_page 0)
  endif()
  math(EXPR notepad_want "${item} / 4")
  notepad_turn_to(notepad_page ${notepad_want})
  if(${locked})
    notepad_tap_cell(${item} ${NOTEPAD_BUYING})
  endif()
  notepad_before_choice()
  notepad_tap_cell(${item} ${NOTEPAD_PAGE_TURN})
endmacro()
