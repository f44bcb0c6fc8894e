# Readers of the game's catalogue, the property lists of a folder of its resources (the built
# resources when a run starts, the sources when the runs are registered), as text:
#   catalogue_category_keys(<text> <out>)   the category keys of "ItemCategories.plist", in order
#   plist_array(<text> <key> <file> <out>)  the entries of the array that follows <key> (the items of
#                                           a category in "items.plist"); fails, naming <file>, when
#                                           the key is not there
#   plist_dict(<text> <key> <out>)          the dictionary that follows <key>, without those nested in it
#   plist_value(<dict> <key> <out>)         the value of <key> in a dictionary's text
#   catalogue_item_ids(<text> <out> <refs>)  the item ids of "items.plist" in order, and those of
#                                           them that are references (a scene or a page, no item)
include_guard(GLOBAL)

function(catalogue_category_keys text out)
  string(REGEX MATCHALL "<key>key</key>[ \t\r\n]*<string>[^<]*" keys "${text}")
  list(TRANSFORM keys REPLACE ".*<string>" "")
  set(${out} "${keys}" PARENT_SCOPE)
endfunction()

# The text from <key> up to the end of the first array after it.
function(plist_array text key file out)
  string(FIND "${text}" "<key>${key}</key>" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} has no \"${key}\"")
  endif()
  string(SUBSTRING "${text}" ${at} -1 rest)
  string(FIND "${rest}" "</array>" end)
  string(SUBSTRING "${rest}" 0 ${end} rest)
  set(${out} "${rest}" PARENT_SCOPE)
endfunction()

# The text of the dictionary that follows <key> in <text>, without the dictionaries nested in
# it ("" when the key is not there).
function(plist_dict text key out)
  string(REGEX MATCH "<key>${key}</key>[ \t\r\n]*<dict>" head "${text}")
  set(body "")
  if(head)
    string(FIND "${text}" "${head}" at)
    string(LENGTH "${head}" n)
    math(EXPR at "${at} + ${n}")
    string(SUBSTRING "${text}" ${at} -1 rest)
    set(depth 1)
    while(depth GREATER 0)
      string(FIND "${rest}" "<dict>" open)
      string(FIND "${rest}" "</dict>" close)
      if(close EQUAL -1)
        break()
      endif()
      # The next tag: a nested <dict> (a level deeper) or the </dict> that ends one.
      if(open GREATER -1 AND open LESS close)
        set(tag ${open} 6 1)
      else()
        set(tag ${close} 7 -1)
      endif()
      list(GET tag 0 at)
      if(depth EQUAL 1)
        string(SUBSTRING "${rest}" 0 ${at} part)
        string(APPEND body "${part}")
      endif()
      list(GET tag 1 length)
      list(GET tag 2 step)
      math(EXPR depth "${depth} + ${step}")
      math(EXPR skip "${at} + ${length}")
      string(SUBSTRING "${rest}" ${skip} -1 rest)
    endwhile()
  endif()
  set(${out} "${body}" PARENT_SCOPE)
endfunction()

# The value of <key> in a dictionary's text: a string or number, TRUE or FALSE for <true/> and
# <false/>, "" when missing.
function(plist_value dict key out)
  set(value "")
  if(dict MATCHES "<key>${key}</key>[ \t\r\n]*<(string|integer|real)>([^<]*)<")
    set(value "${CMAKE_MATCH_2}")
  elseif(dict MATCHES "<key>${key}</key>[ \t\r\n]*<true/>")
    set(value TRUE)
  elseif(dict MATCHES "<key>${key}</key>[ \t\r\n]*<false/>")
    set(value FALSE)
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(catalogue_item_ids text out refs)
  string(REGEX MATCHALL "<key>itemID</key>[ \t\r\n]*<string>[^<]+</string>" records "${text}")
  list(TRANSFORM records REPLACE ".*<string>" "")
  list(TRANSFORM records REPLACE "</string>$" "")
  string(REGEX MATCHALL "<key>itemID</key>[ \t\r\n]*<string>[^<]+</string>[ \t\r\n]*<key>reference</key>"
         linked "${text}")
  list(TRANSFORM linked REPLACE ".*<key>itemID</key>[ \t\r\n]*<string>([^<]+)</string>.*" "\\1")
  set(${out} "${records}" PARENT_SCOPE)
  set(${refs} "${linked}" PARENT_SCOPE)
endfunction()
